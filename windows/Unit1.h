#pragma once

#include "board/board.h"
#include "board/words.h"
#include "platform/buttons.h"
#include "platform/form.h"
#include "platform/panel.h"
#include "windows/piece_picture.h"

// The game window: the board, the arrows that step the little man, and the way to the others.
class TForm1 : public TForm {
  public:
    TForm1();

    // In creation order, which is the tab order and the stacking order, later over earlier.
    TBitBtn BitBtn1;
    TBitBtn BitBtn2;
    TBitBtn BitBtn3;
    TBitBtn BitBtn4;
    TPanel Panel6;
    TPanel Panel7;
    TButton Button1;
    PiecePicture OleContainer2;
    PiecePicture OleContainer3;
    PiecePicture OleContainer1;
    PiecePicture OleContainer4;
    PiecePicture OleContainer5;
    PiecePicture OleContainer6;
    TButton Button2;
    TButton Button3;

    void FormActivate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();

  private:
    Board board_;
    BoardWords words_;
};

extern TForm1 *Form1;
