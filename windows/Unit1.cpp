/*
 * Builds the game window and turns its events into changes on the board. An arrow click steps the
 * figure through words_, and whatever that call returns goes to Announce. Activation takes the
 * same path but lays the board out anew, so coming back from another window also deals a round.
 */
#include "windows/Unit1.h"

#include "art/art.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

TForm1 *Form1 = nullptr;

// Members are built in the order the header declares them, not the order listed here, so the
// pictures must stay declared before board_, and board_ before words_. The names given to words_
// follow the same order as its pictures, 1 to 5, which differs from the creation order.
TForm1::TForm1()
    : TForm("Тюпалка", {291, 244, 560, 467}, clWhite, art::icon_game),
      BitBtn1(*this, {448, 56, 49, 49}, art::arrow_up, "Вверх"),
      BitBtn2(*this, {496, 104, 49, 49}, art::arrow_right, "Вправо"),
      BitBtn3(*this, {448, 152, 51, 49}, art::arrow_down, "Вниз"),
      BitBtn4(*this, {400, 104, 49, 49}, art::arrow_left, "Влево"),
      Panel6(*this, {0, 378, 378, 17}, clNavy, "Нижний край поля"),
      Panel7(*this, {378, 0, 17, 395}, clNavy, "Правый край поля"),
      Button1(*this, {400, 304, 145, 25}, "ЗАНОВО"),
      OleContainer2(*this, {0, 0, 25, 25}, art::item2, "Звезда"),
      OleContainer3(*this, {0, 25, 25, 25}, art::item3, "Цветной квадрат"),
      OleContainer1(*this, {0, 50, 25, 25}, art::item1, "Кулон"),
      OleContainer4(*this, {0, 100, 25, 25}, art::item4, "Буква Ё"),
      OleContainer5(*this, {0, 75, 25, 25}, art::item5, "Корона"),
      OleContainer6(*this, {350, 350, 25, 25}, art::figure, "Человечек"),
      Button2(*this, {400, 336, 145, 25}, "ИНФОРМАЦИЯ ОБ....."),
      Button3(*this, {400, 368, 145, 25}, "ПРАВИЛА"),
      board_(OleContainer6,
             {&OleContainer1, &OleContainer2, &OleContainer3, &OleContainer4, &OleContainer5}),
      words_(board_, OleContainer6,
             {&OleContainer1, &OleContainer2, &OleContainer3, &OleContainer4, &OleContainer5},
             {OleContainer1.AccessibleName(), OleContainer2.AccessibleName(),
              OleContainer3.AccessibleName(), OleContainer4.AccessibleName(),
              OleContainer5.AccessibleName()}) {
    // The handlers capture this, so the form must stay at one address while they can run.
    OnActivate = [this] { FormActivate(); };
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.OnClick = [this] { BitBtn2Click(); };
    BitBtn3.OnClick = [this] { BitBtn3Click(); };
    BitBtn4.OnClick = [this] { BitBtn4Click(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button3.OnClick = [this] { Button3Click(); };
}

void TForm1::FormActivate() {
    Announce(words_.LayOutBoard());
}

void TForm1::BitBtn1Click() {
    // From 350, 350 a step up leads to 350, 325: one cell is 25 pixels.
    Announce(words_.StepFigure(Direction::Up));
}

void TForm1::BitBtn2Click() {
    // At left 350 the figure stays put: its cell ends at 375, just before the panel at 378.
    Announce(words_.StepFigure(Direction::Right));
}

void TForm1::BitBtn3Click() {
    Announce(words_.StepFigure(Direction::Down));
}

void TForm1::BitBtn4Click() {
    Announce(words_.StepFigure(Direction::Left));
}

// «ЗАНОВО» deals through the form's own activation, so a restart is exactly a new lay-out.
void TForm1::Button1Click() {
    Activate();
}

void TForm1::Button2Click() {
    // Form2 must already be created here, as nothing checks the pointer.
    Form2->Show();
}

void TForm1::Button3Click() {
    Form3->Show();
}
