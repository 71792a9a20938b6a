/*
 * Keeps the list of living forms and turns the toolkit's reports of focus, hiding and minimising
 * into calls on forms and their peers. The policy decides in ids, which FormWithId turns back into
 * forms; NoForm belongs to none and gives null, meaning nothing to do.
 */
#include "platform/application.h"

#include "platform/backend.h"
#include "platform/form.h"

#include <algorithm>
#include <cctype>

TApplication *Application = nullptr;

// "/games/myGame.v2.exe" gives "Mygame". Bytes from 0x80 up stay as they are, so a multi-byte
// UTF-8 letter is not broken.
std::string DefaultTitle(const std::string &executable) {
    const std::size_t folder = executable.find_last_of("/\\");
    std::string name = executable.substr(folder == std::string::npos ? 0 : folder + 1);
    name = name.substr(0, name.find('.'));
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto letter = static_cast<unsigned char>(name[i]);
        if (letter < 0x80)
            name[i] = char(i == 0 ? std::toupper(letter) : std::tolower(letter));
    }
    return name;
}

TApplication::TApplication(const char *programPath) {
    Application = this;
    peer_ = NewApplicationPeer(*this, DefaultTitle(programPath), programPath);
}

TApplication::~TApplication() {
    policy_.Terminating();
    // The loop relies on each deleted form leaving the list through RemoveForm. The main form,
    // first in the list, goes last.
    while (!forms_.empty())
        delete forms_.back();
    peer_.reset();
    Application = nullptr;
}

int TApplication::Run() {
    ShowMainForm();
    return peer_->Run();
}

// Needs a form created beforehand, as MainForm() is null without one.
void TApplication::ShowMainForm() {
    TForm *main = MainForm();
    policy_.MainShowing(main->Id());
    main->Activate();
    main->Show();
}

void TApplication::Terminate() {
    policy_.Terminating();
    peer_->Quit();
}

int TApplication::AddForm(TForm *form) {
    forms_.push_back(form);
    return nextId_++;
}

void TApplication::RemoveForm(TForm *form) {
    std::erase(forms_, form);
    policy_.Destroyed(form->Id());
}

void TApplication::FormShown(TForm &form) {
    policy_.Shown(form.Id());
}

TForm *TApplication::FormWithId(int id) const {
    const auto found = std::find_if(forms_.begin(), forms_.end(),
                                    [id](const TForm *form) { return form->Id() == id; });
    return found == forms_.end() ? nullptr : *found;
}

TForm *TApplication::FormHiding(TForm &form) {
    return FormWithId(policy_.Hiding(form.Id()));
}

// The ids need no null check while RemoveForm takes a destroyed form off both the list and the
// policy.
void TApplication::MainMinimised() {
    for (const int id : policy_.Minimising(MainForm()->Id()))
        PeerOf(*FormWithId(id)).Withdraw();
}

void TApplication::MainRestored() {
    for (const int id : policy_.Restored())
        PeerOf(*FormWithId(id)).ComeBack();
}

void TApplication::MainSettled() {
    if (TForm *focus = FormWithId(policy_.Settled()))
        PeerOf(*focus).Activate();
}

// The form's activation routine runs before the focus goes on in it, as the window system's
// activation comes before its focus.
void TApplication::FocusEntered(TForm *form) {
    const int id = form ? form->Id() : ActivationPolicy::NoForm;
    const bool activates = policy_.FocusEntered(id);
    // While the focus is due back in form 0, its entering form 1 activates form 0 again, and form
    // 1 gets neither Activate nor TakeFocus.
    if (TForm *instead = FormWithId(policy_.FocusReturnsTo(id))) {
        PeerOf(*instead).Activate();
        return;
    }
    // True only for a shown form, so the pointer is not null here.
    if (activates)
        form->Activate();
    if (form)
        form->TakeFocus();
}
