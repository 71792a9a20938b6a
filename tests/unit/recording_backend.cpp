#include "recording_backend.h"

#include "platform/backend.h"
#include "platform/component.h"

std::vector<std::string> &BackendCalls() {
    static std::vector<std::string> calls;
    return calls;
}

bool &FocusOnShow() {
    static bool reports = false;
    return reports;
}

namespace {

void Record(const std::string &call) {
    BackendCalls().push_back(call);
}

// Where the focus moves are reported: given to the application's peer only.
FocusSink *focusSink = nullptr;

class RecordingControl : public ControlPeer {
  public:
    explicit RecordingControl(const TControl &control) : name_(control.AccessibleName()) {}
    void MoveTo(TPoint) override {}
    void SetVisible(bool) override {}
    void SetFocus() override { Record("Focus " + name_); }

  private:
    std::string name_;
};

class RecordingForm : public FormPeer {
  public:
    RecordingForm(TForm &form, const FormLook &look) : form_(form), caption_(look.Caption) {
        Record((look.Main ? "Make main " : "Make ") + caption_);
    }
    void Show() override {
        Record("Show " + caption_);
        if (FocusOnShow())
            focusSink->FocusEntered(&form_);
    }
    void Activate() override { Record("Activate " + caption_); }
    void Hide() override { Record("Hide " + caption_); }

  private:
    TForm &form_;
    std::string caption_;
};

class RecordingApplication : public ApplicationPeer {
  public:
    int Run() override { return 0; }
    void Quit() override { Record("Quit"); }
};

} // namespace

std::unique_ptr<ApplicationPeer> NewApplicationPeer(FocusSink &focus, const std::string &,
                                                    const char *) {
    focusSink = &focus;
    return std::make_unique<RecordingApplication>();
}

std::unique_ptr<FormPeer> NewFormPeer(TForm &form, const FormLook &look) {
    return std::make_unique<RecordingForm>(form, look);
}

std::unique_ptr<ControlPeer> NewButtonPeer(TControl &button, FormPeer &, TRect, const std::string &,
                                           const RgbaImage *) {
    return std::make_unique<RecordingControl>(button);
}

std::unique_ptr<ControlPeer> NewPanelPeer(TControl &panel, FormPeer &, TRect, TColor) {
    return std::make_unique<RecordingControl>(panel);
}

std::unique_ptr<ControlPeer> NewLabelPeer(TControl &label, FormPeer &, TPoint, const std::string &,
                                          const TFont &) {
    return std::make_unique<RecordingControl>(label);
}

std::unique_ptr<ControlPeer> NewPicturePeer(TControl &picture, FormPeer &, TRect,
                                            const RgbaImage &) {
    return std::make_unique<RecordingControl>(picture);
}
