#pragma once

#include "platform/buttons.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/ole_container.h"

// The rules window: six lines, each beside inert copies of the game window's controls.
class TForm3 : public TForm {
  public:
    TForm3();

    // In creation order, which is the tab order and the stacking order, later over earlier.
    TLabel Label7;
    TLabel Label8;
    TLabel Label1;
    TLabel Label4;
    TLabel Label2;
    TLabel Label3;
    TButton Button1;
    TButton Button2;
    TBitBtn BitBtn1;
    TBitBtn BitBtn2;
    TBitBtn BitBtn3;
    TBitBtn BitBtn4;
    TOleContainer OleContainer6;
    TOleContainer OleContainer2;
    TOleContainer OleContainer3;
    TOleContainer OleContainer1;
    TOleContainer OleContainer4;
    TOleContainer OleContainer5;

    void Button1Click();
};

extern TForm3 *Form3;
