#pragma once

#include "platform/activation.h"
#include "platform/focus_sink.h"

#include <memory>
#include <string>
#include <vector>

class ApplicationPeer;
class TForm;

// The program's application object: it owns the forms and decides, through its activation
// policy, which focus changes activate them.
class TApplication final : public FocusSink {
  public:
    // The program takes no arguments: only its own path is given to the toolkit.
    explicit TApplication(const char *programPath);
    ~TApplication();

    // Creates a form owned by the application; the first one created is the main form.
    template <class Form> void CreateForm(Form *&reference) { reference = new Form(); }

    // Shows the main form and runs the message loop until the main form is closed.
    int Run();
    // The first activation lays out the main form before its first frame is painted.
    void ShowMainForm();
    void Terminate();

    TForm *MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }

    // From the forms.
    int AddForm(TForm *form);
    void RemoveForm(TForm *form);
    void FormShown(TForm &form);
    // The form that must take the focus from the one hiding, if any.
    TForm *FormHiding(TForm &form);
    // The player minimised the main form, and brought it back: the others go and come with it,
    // and once the window system has settled the restore, the focus goes back where it was.
    void MainMinimised();
    void MainRestored();
    void MainSettled();

    void FocusEntered(TForm *form) override;

  private:
    TForm *FormWithId(int id) const;

    std::unique_ptr<ApplicationPeer> peer_;
    std::vector<TForm *> forms_;
    int nextId_ = 0;
    ActivationPolicy policy_;
};

extern TApplication *Application;

// The platform's default title: the executable's name without folder, cut at its first dot,
// its first letter capital and the rest small (ASCII letters; others keep their case).
std::string DefaultTitle(const std::string &executable);
