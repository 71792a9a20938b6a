#include "platform/qt/accessible.h"
#include "platform/qt/conversions.h"
#include "platform/qt/form_window.h"
#include "platform/qt/wayland_activation.h"
#include "platform/qt/window_system.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <QWindow>

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Qt's messages are held while it connects to the window system. When it cannot, it would advise
// reinstalling and abort with a core file: the player reads one plain line instead, and the
// program ends with status 1. Qt's message handler is the process's own, and so is what it holds.
class StartUpMessages {
  public:
    explicit StartUpMessages(const std::string &programPath) {
        program_ = programPath.substr(programPath.find_last_of('/') + 1);
        previous_ = qInstallMessageHandler(Hold);
    }

    // Passes the held messages on as they came, and holds no more.
    void Release() {
        qInstallMessageHandler(previous_);
        for (const Held &message : held_)
            previous_(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category),
                      message.text);
        held_.clear();
    }

  private:
    struct Held {
        QtMsgType type;
        const char *category;
        QString text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s: нет графического экрана, окну игры негде открыться (%s)%s\n",
                         program_.c_str(), DisplaysTried().c_str(), Reasons().c_str());
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
        held_.push_back({type, context.category, text});
    }

    // The settings Qt chose its window system by, as the player would set them.
    static std::string DisplaysTried() {
        std::string tried;
        for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
            if (const char *value = std::getenv(name))
                tried += (tried.empty() ? "" : ", ") + std::string(name) + "=" + value;
        }
        return tried.empty() ? "не заданы ни DISPLAY, ни WAYLAND_DISPLAY" : tried;
    }

    // What Qt said of each window system it tried, such as a display no server answers or a
    // platform plugin that is not installed.
    static std::string Reasons() {
        QString reasons;
        for (const Held &message : held_) {
            if (message.type != QtDebugMsg)
                reasons += (reasons.isEmpty() ? ": " : "; ") + message.text.simplified();
        }
        return reasons.toStdString();
    }

    static inline std::string program_;
    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<Held> held_;
};

// Qt is handed only the program's path: its own options (-style, -reverse, -stylesheet FILE…)
// would change the program, which takes no arguments.
class QtApplication : public ApplicationPeer {
  public:
    QtApplication(FocusSink &focus, const std::string &title, const char *programPath)
        : path_(programPath), arguments_{path_.data(), nullptr}, messages_(path_),
          qt_(count_, arguments_) {
        messages_.Release();
        SpeakUtf8();
        QCoreApplication::setApplicationName(ToQString(title));
        QGuiApplication::setDesktopFileName(ToQString(title).toLower());
        QGuiApplication::setQuitOnLastWindowClosed(false);
        InstallAccessibleRoles();
        QObject::connect(
            &qt_, &QGuiApplication::focusWindowChanged, &qt_,
            [&focus](QWindow *window) { focus.FocusEntered(FormWindow::FormOf(window)); });
        if (activation_)
            qt_.setProperty(WaylandActivation::Property,
                            QVariant::fromValue<void *>(activation_.get()));
    }

    // Qt 6.4's Wayland platform can hang for good as it disconnects: stopping its event thread
    // may leave pending a read it prepared for that thread, and its thread of frame callbacks
    // then waits for that read. It happens on a busy machine, after the compositor closes the
    // game window. The forms are gone by now and nothing is left to save: on Wayland the program
    // ends here, and the compositor forgets its windows with the connection.
    ~QtApplication() override {
        if (!OnWayland())
            return;
        std::fflush(nullptr);
        std::_Exit(status_);
    }

    int Run() override {
        // The forms' font loads while the window manager frames the main window, not after it.
        QTimer::singleShot(0, [] { QFontMetrics(ToQFont(TFont())).height(); });
        status_ = QApplication::exec();
        return status_;
    }
    void Quit() override { QCoreApplication::exit(0); }

  private:
    // Qt reads and writes every 8-bit text as UTF-8 whatever the locale says. Xlib, which encodes
    // the titles for window managers that read only WM_NAME, follows the locale: in another
    // encoding it would write the UTF-8 bytes as Latin-1. Qt sets the locale in its constructor.
    static void SpeakUtf8() {
        const std::string_view encoding = nl_langinfo(CODESET);
        if (encoding != "UTF-8" && encoding != "utf8")
            std::setlocale(LC_CTYPE, "C.UTF-8");
    }

    std::string path_;
    int status_ = EXIT_SUCCESS;
    int count_ = 1;
    char *arguments_[2];
    StartUpMessages messages_;
    QApplication qt_;
    // Ended before Qt's connection to the compositor.
    std::unique_ptr<WaylandActivation> activation_ = WaylandActivation::Connect();
};

} // namespace

std::unique_ptr<ApplicationPeer> NewApplicationPeer(FocusSink &focus, const std::string &title,
                                                    const char *programPath) {
    return std::make_unique<QtApplication>(focus, title, programPath);
}
