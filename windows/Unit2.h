#pragma once

#include "platform/buttons.h"
#include "platform/form.h"
#include "platform/label.h"

// The information window: who made the program and how to reach them.
class TForm2 : public TForm {
  public:
    TForm2();

    // In creation order, which is the tab order and the stacking order, later over earlier.
    TLabel Label7;
    TLabel Label1;
    TLabel Label3;
    TLabel Label8;
    TLabel Label6;
    TLabel Label2;
    TButton Button1;

    void Button1Click();
};

extern TForm2 *Form2;
