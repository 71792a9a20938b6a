#include "platform/application.h"

#include "platform/backend.h"
#include "platform/form.h"

#include <algorithm>
#include <cctype>

TApplication *Application = nullptr;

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
    while (!forms_.empty())
        delete forms_.back();
    peer_.reset();
    Application = nullptr;
}

int TApplication::Run() {
    ShowMainForm();
    return peer_->Run();
}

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

TForm *TApplication::FormHiding(TForm &form) {
    const int next = policy_.Hiding(form.Id());
    const auto found = std::find_if(forms_.begin(), forms_.end(),
                                    [next](const TForm *form) { return form->Id() == next; });
    return found == forms_.end() ? nullptr : *found;
}

// The form's activation routine runs before the focus goes on in it, as the window system's
// activation comes before its focus.
void TApplication::FocusEntered(TForm *form) {
    if (policy_.FocusEntered(form ? form->Id() : ActivationPolicy::NoForm))
        form->Activate();
    if (form)
        form->TakeFocus();
}
