#pragma once

#include <QApplication>

#include <vector>

class TForm;
class QWindow;

// The program's application object: it owns the forms, knows which of them last held the focus,
// and keeps their stacking order, bottom first.
class TApplication {
  public:
    TApplication(int &argc, char **argv);
    ~TApplication();

    // Creates a form owned by the application; the first one created is the main form.
    template <class Form> void CreateForm(Form *&reference) { reference = new Form(); }

    // Shows the main form and runs the message loop until the main form is closed.
    int Run();
    void ShowMainForm();
    void Terminate();

    TForm *MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }

    void AddForm(TForm *form);
    void RemoveForm(TForm *form);
    void FormShown(TForm *form);
    void FormHidden(TForm *form);

  private:
    void FocusWindowChanged(QWindow *window);
    void BringToTop(TForm *form);

    QApplication qt_;
    std::vector<TForm *> forms_;
    std::vector<TForm *> stacking_;
    TForm *focused_ = nullptr;
    bool terminating_ = false;
};

extern TApplication *Application;

// The platform's default title: the executable's name without folder, cut at its first dot,
// capitalised.
QString DefaultTitle(const QString &executable);
