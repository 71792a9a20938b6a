/*
 * Stands in for a window system: the factory functions hand the layer peers that note what they
 * are told instead of drawing. Calls whose order matters go into one shared log, other state into
 * each peer's own record, which SeenOf exposes. The Report functions carry events the other way,
 * from a test into the layer. The log, the focus switch and the focus sink are shared by the whole
 * process, so a test must reset the first two, and the application peer must exist before a form
 * reports focus.
 */
#include "recording_backend.h"

#include "platform/backend.h"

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

// Serves every kind of control. Of the calls it receives only SetFocus reaches the log; moves,
// visibility and descriptions show up in the record alone.
class RecordingControl : public ControlPeer {
  public:
    RecordingControl(TControl &control, FormPeer &window, TRect bounds)
        : control_(control), window_(window) {
        seen.Bounds = bounds;
    }
    void MoveTo(TPoint position) override {
        seen.Bounds.Left = position.X;
        seen.Bounds.Top = position.Y;
    }
    void SetVisible(bool visible) override { seen.Visible = visible; }
    void SetFocus() override;
    void SetDescription(const std::string &description) override { seen.Description = description; }
    void ReportClick() { control_.Click(); }

    SeenControl seen;

  private:
    TControl &control_;
    FormPeer &window_;
};

class RecordingForm : public FormPeer {
  public:
    RecordingForm(TForm &form, const FormLook &look) : form_(form), caption_(look.Caption) {
        seen.OuterBounds = look.OuterBounds;
        Record((look.Main ? "Make main " : "Make ") + caption_);
    }
    void Show() override {
        seen.Shown = true;
        Record("Show " + caption_);
        // The form counts as shown and its line is logged before the layer hears of the focus, so
        // the calls the layer makes in answer follow "Show" in the log.
        if (FocusOnShow())
            focusSink->FocusEntered(&form_);
    }
    // Does not report the focus in return; a test plays the window system's answer itself.
    void Activate() override { Record("Activate " + caption_); }
    void Hide() override {
        seen.Shown = false;
        Record("Hide " + caption_);
    }
    void Withdraw() override {
        seen.Shown = false;
        Record("Withdraw " + caption_);
    }
    void ComeBack() override {
        seen.Shown = true;
        Record("Come back " + caption_);
    }
    void Announce(const std::string &text) override { seen.Announced.push_back(text); }
    void ReportFocusEntered() { focusSink->FocusEntered(&form_); }

    SeenForm seen;

  private:
    TForm &form_;
    std::string caption_;
};

class RecordingApplication : public ApplicationPeer {
  public:
    int Run() override { return 0; }
    // Nothing is torn down, so a test can go on using the forms after the program has ended.
    void Quit() override { Record("Quit"); }
};

void RecordingControl::SetFocus() {
    // The window must come from NewFormPeer for this cast to hold. The note in the form's record
    // is what ReportKey later follows.
    static_cast<RecordingForm &>(window_).seen.Focus = &control_;
    Record("Focus " + control_.AccessibleName());
}

RecordingControl &RecordingPeerOf(const TControl &control) {
    return static_cast<RecordingControl &>(PeerOf(control));
}

RecordingForm &RecordingPeerOf(const TForm &form) {
    return static_cast<RecordingForm &>(PeerOf(form));
}

} // namespace

const SeenControl &SeenOf(const TControl &control) {
    return RecordingPeerOf(control).seen;
}

const SeenForm &SeenOf(const TForm &form) {
    return RecordingPeerOf(form).seen;
}

void ReportClick(TControl &control) {
    RecordingPeerOf(control).ReportClick();
}

// Keys go to the control that holds the window's focus.
void ReportKey(const TForm &form, const KeyPress &key) {
    // Without a focused control the key is dropped; whether the control took it is not passed
    // back.
    if (TControl *focused = SeenOf(form).Focus)
        focused->KeyDown(key);
}

void ReportFocusEntered(const TForm &form) {
    RecordingPeerOf(form).ReportFocusEntered();
}

std::unique_ptr<ApplicationPeer> NewApplicationPeer(FocusSink &focus, const std::string &,
                                                    const char *) {
    // Not owned, and replaced by each new application, so focus reports go to the latest one.
    focusSink = &focus;
    return std::make_unique<RecordingApplication>();
}

std::unique_ptr<FormPeer> NewFormPeer(TForm &form, const FormLook &look) {
    return std::make_unique<RecordingForm>(form, look);
}

// The caption is not kept here; log lines take the control's accessible name when it gets the
// focus.
std::unique_ptr<ControlPeer> NewButtonPeer(TControl &button, FormPeer &window, TRect bounds,
                                           const std::string &, const RgbaImage *) {
    return std::make_unique<RecordingControl>(button, window, bounds);
}

std::unique_ptr<ControlPeer> NewPanelPeer(TControl &panel, FormPeer &window, TRect bounds, TColor) {
    return std::make_unique<RecordingControl>(panel, window, bounds);
}

std::unique_ptr<ControlPeer> NewLabelPeer(TControl &label, FormPeer &window, TPoint position,
                                          const std::string &, const TFont &) {
    return std::make_unique<RecordingControl>(label, window, TRect{position.X, position.Y});
}

std::unique_ptr<ControlPeer> NewPicturePeer(TControl &picture, FormPeer &window, TRect bounds,
                                            const RgbaImage &) {
    return std::make_unique<RecordingControl>(picture, window, bounds);
}
