#include "platform/qt/accessible.h"
#include "platform/qt/conversions.h"
#include "platform/qt/form_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <QWindow>

namespace {

// Qt is handed only the program's path: its own options (-style, -reverse, -stylesheet FILE…)
// would change the program, which takes no arguments.
class QtApplication : public ApplicationPeer {
  public:
    QtApplication(FocusSink &focus, const std::string &title, const char *programPath)
        : path_(programPath), arguments_{path_.data(), nullptr}, qt_(count_, arguments_) {
        QCoreApplication::setApplicationName(ToQString(title));
        QGuiApplication::setDesktopFileName(ToQString(title).toLower());
        QGuiApplication::setQuitOnLastWindowClosed(false);
        InstallAccessibleRoles();
        QObject::connect(
            &qt_, &QGuiApplication::focusWindowChanged, &qt_,
            [&focus](QWindow *window) { focus.FocusEntered(FormWindow::FormOf(window)); });
    }

    int Run() override {
        // The forms' font loads while the window manager frames the main window, not after it.
        QTimer::singleShot(0, [] { QFontMetrics(ToQFont(TFont())).height(); });
        return QApplication::exec();
    }
    void Quit() override { QCoreApplication::exit(0); }

  private:
    std::string path_;
    int count_ = 1;
    char *arguments_[2];
    QApplication qt_;
};

} // namespace

std::unique_ptr<ApplicationPeer> NewApplicationPeer(FocusSink &focus, const std::string &title,
                                                    const char *programPath) {
    return std::make_unique<QtApplication>(focus, title, programPath);
}
