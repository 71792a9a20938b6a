#include "windows/Unit1.h"

#include "art/art.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1()
    : TForm(QStringLiteral("Тюпалка"), {291, 244, 560, 467}, clWhite, art::icon_game),
      BitBtn1(this, {448, 56, 49, 49}, art::arrow_up, QStringLiteral("Вверх")),
      BitBtn2(this, {496, 104, 49, 49}, art::arrow_right, QStringLiteral("Вправо")),
      BitBtn3(this, {448, 152, 51, 49}, art::arrow_down, QStringLiteral("Вниз")),
      BitBtn4(this, {400, 104, 49, 49}, art::arrow_left, QStringLiteral("Влево")),
      Panel6(this, {0, 378, 378, 17}, clNavy, QStringLiteral("Нижний край поля")),
      Panel7(this, {378, 0, 17, 395}, clNavy, QStringLiteral("Правый край поля")),
      Button1(this, {400, 304, 145, 25}, QStringLiteral("ЗАНОВО")),
      OleContainer2(this, {0, 0, 25, 25}, art::item2, QStringLiteral("Звезда")),
      OleContainer3(this, {0, 25, 25, 25}, art::item3, QStringLiteral("Цветной квадрат")),
      OleContainer1(this, {0, 50, 25, 25}, art::item1, QStringLiteral("Кулон")),
      OleContainer4(this, {0, 100, 25, 25}, art::item4, QStringLiteral("Буква Ё")),
      OleContainer5(this, {0, 75, 25, 25}, art::item5, QStringLiteral("Корона")),
      OleContainer6(this, {350, 350, 25, 25}, art::figure, QStringLiteral("Человечек")),
      Button2(this, {400, 336, 145, 25}, QStringLiteral("ИНФОРМАЦИЯ ОБ.....")),
      Button3(this, {400, 368, 145, 25}, QStringLiteral("ПРАВИЛА")),
      board_(OleContainer6,
             {&OleContainer1, &OleContainer2, &OleContainer3, &OleContainer4, &OleContainer5}) {
    OnActivate = [this] { FormActivate(); };
    connect(&BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(&BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(&BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(&BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(&Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(&Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(&Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
}

void TForm1::FormActivate() {
    board_.LayOutBoard();
}

void TForm1::BitBtn1Click() {
    board_.StepFigure(Direction::Up);
}

void TForm1::BitBtn2Click() {
    board_.StepFigure(Direction::Right);
}

void TForm1::BitBtn3Click() {
    board_.StepFigure(Direction::Down);
}

void TForm1::BitBtn4Click() {
    board_.StepFigure(Direction::Left);
}

void TForm1::Button1Click() {
    Activate();
}

void TForm1::Button2Click() {
    Form2->setVisible(true);
}

void TForm1::Button3Click() {
    Form3->setVisible(true);
}
