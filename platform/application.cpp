#include "platform/application.h"

#include "platform/accessible.h"
#include "platform/font.h"
#include "platform/form.h"

#include <QFileInfo>
#include <QWindow>

#include <algorithm>

TApplication *Application = nullptr;

QString DefaultTitle(const QString &executable) {
    const QString name = QFileInfo(executable).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1).toUpper() + name.mid(1).toLower();
}

TApplication::TApplication(int &argc, char **argv) : qt_(argc, argv) {
    Application = this;
    const QString title = DefaultTitle(QString::fromLocal8Bit(argv[0]));
    QCoreApplication::setApplicationName(title);
    QGuiApplication::setDesktopFileName(title.toLower());
    QGuiApplication::setQuitOnLastWindowClosed(false);
    SubstituteDesignedFonts();
    InstallAccessibleRoles();
    QObject::connect(&qt_, &QGuiApplication::focusWindowChanged, &qt_,
                     [this](QWindow *window) { FocusWindowChanged(window); });
}

TApplication::~TApplication() {
    terminating_ = true;
    while (!forms_.empty())
        delete forms_.back();
    Application = nullptr;
}

int TApplication::Run() {
    ShowMainForm();
    return QApplication::exec();
}

// The first activation lays out the main form before its first frame is painted.
void TApplication::ShowMainForm() {
    TForm *main = MainForm();
    focused_ = main;
    main->Activate();
    main->show();
}

void TApplication::Terminate() {
    terminating_ = true;
    QCoreApplication::exit(0);
}

void TApplication::AddForm(TForm *form) {
    forms_.push_back(form);
}

void TApplication::RemoveForm(TForm *form) {
    std::erase(forms_, form);
    std::erase(stacking_, form);
    if (focused_ == form)
        focused_ = nullptr;
}

void TApplication::FormShown(TForm *form) {
    BringToTop(form);
}

// The window manager may pass the focus to another program; it stays with ours. Right after a
// hide the focus window is still the form's only if it had the focus, not another program.
void TApplication::FormHidden(TForm *form) {
    if (terminating_ || form != focused_ || QGuiApplication::focusWindow() != form->windowHandle())
        return;
    const auto top = std::find_if(stacking_.rbegin(), stacking_.rend(),
                                  [](const TForm *other) { return other->isVisible(); });
    if (top != stacking_.rend())
        (*top)->activateWindow();
}

// Only a change from one of our forms to another activates: a move inside a form is no change,
// and leaving for another program (a null or foreign window) and coming back is none either.
void TApplication::FocusWindowChanged(QWindow *window) {
    const auto form = std::find_if(forms_.begin(), forms_.end(), [window](const TForm *candidate) {
        return window && candidate->windowHandle() == window;
    });
    if (form == forms_.end())
        return;
    BringToTop(*form);
    if (*form == focused_)
        return;
    focused_ = *form;
    (*form)->Activate();
}

void TApplication::BringToTop(TForm *form) {
    std::erase(stacking_, form);
    stacking_.push_back(form);
}
