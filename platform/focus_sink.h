#pragma once

class TForm;

// Where a backend reports the focus moves of the window system.
class FocusSink {
  public:
    // The focus entered one of the program's forms, or left the program (nullptr).
    virtual void FocusEntered(TForm *form) = 0;

  protected:
    ~FocusSink() = default;
};
