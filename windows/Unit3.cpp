/*
 * Lays out the rules window, where text lines sit beside sample arrows and pictures. The pictures
 * are plain TOleContainer controls, not PiecePicture, so they are no pieces for a board to move.
 */
#include "windows/Unit3.h"

#include "art/art.h"

TForm3 *Form3 = nullptr;

namespace {

const TFont Red{.Color = clRed};
const TFont Maroon{.Color = clMaroon};

} // namespace

// The items are created in the order 2, 3, 1, 4, 5 but read 1 to 5 on screen, because their left
// edges run 128, 160, 192, 224, 256. The arrows are 41 wide and 40 apart, so each overlaps the one
// before by a pixel.
TForm3::TForm3()
    : TForm("ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!", {358, 341, 433, 273}, clWhite, art::icon_rules),
      Label7(*this, {128, 8}, "Всё вообще предельно просто!", Red),
      Label8(*this, {8, 32}, "Вам нужно управлять человечком", Maroon),
      Label1(*this, {8, 56}, "с помощью стрелочек,", Maroon),
      Label4(*this, {8, 104}, "и собирать все вещи.", Maroon),
      Label2(*this, {8, 152}, "Когда соберйте все веши нажмите кнопку Заново", Maroon),
      Label3(*this, {8, 200}, "Теперь жми кнопку Спасыба", Maroon),
      Button1(*this, {168, 200, 137, 25}, "СПАСЫБА"), Button2(*this, {272, 152, 145, 25}, "ЗАНОВО"),
      BitBtn1(*this, {128, 56, 41, 41}, art::arrow_up, "Вверх"),
      BitBtn2(*this, {168, 56, 41, 41}, art::arrow_right, "Вправо"),
      BitBtn3(*this, {208, 56, 41, 41}, art::arrow_down, "Вниз"),
      BitBtn4(*this, {248, 56, 41, 41}, art::arrow_left, "Влево"),
      OleContainer6(*this, {190, 22, 25, 25}, art::figure, "Человечек"),
      OleContainer2(*this, {160, 104, 25, 25}, art::item2, "Звезда"),
      OleContainer3(*this, {192, 104, 25, 25}, art::item3, "Цветной квадрат"),
      OleContainer1(*this, {128, 104, 25, 25}, art::item1, "Кулон"),
      OleContainer4(*this, {224, 104, 25, 25}, art::item4, "Буква Ё"),
      OleContainer5(*this, {256, 104, 25, 25}, art::item5, "Корона") {
    // Of all the controls here, this button alone is given a handler.
    Button1.OnClick = [this] { Button1Click(); };
}

void TForm3::Button1Click() {
    Hide();
}
