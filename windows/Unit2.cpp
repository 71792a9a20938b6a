/*
 * Fills the information window with labels from the maker constants and closes it by hiding.
 */
#include "windows/Unit2.h"

#include "art/art.h"
#include "windows/maker.h"

TForm2 *Form2 = nullptr;

namespace {

// Fields not named in these initialisers keep the defaults of TFont.
const TFont Small{.Color = clMaroon};
const TFont Name{.Height = -13, .Color = clRed, .Bold = true, .Italic = true};
const TFont Large{.Height = -24, .Color = clRed};

} // namespace

TForm2::TForm2()
    : TForm("Инфушка", {384, 317, 286, 222}, clBtnFace, art::icon_info),
      Label7(*this, {8, 8}, maker::MadeWith, Small), Label1(*this, {8, 32}, "Автор", Small),
      Label3(*this, {48, 32}, std::string(" ") + maker::Author, Name),
      Label8(*this, {8, 56}, maker::Notice, Small), Label6(*this, {8, 80}, maker::Email, Large),
      Label2(*this, {8, 112}, maker::Website, Large),
      Button1(*this, {64, 152, 137, 25}, "МОЛОДЦА !!!") {
    Button1.OnClick = [this] { Button1Click(); };
}

void TForm2::Button1Click() {
    // Hiding leaves the form in existence, so Form2 stays usable and the game window can show it
    // again.
    Hide();
}
