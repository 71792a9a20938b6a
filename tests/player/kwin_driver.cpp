#include "at_spi_listener.h"
#include "driver.h"
#include "real_program.h"
#include "x_desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// The Qt program on KDE's KWin, on Wayland or on KWin's Xwayland. KWin runs on its X11 backend, on
// the X server with-wayland kwin gives: xdotool's pointer and keys there are a player's, and its
// screen is KWin's. KWin's scripting does and reads what the player's window manager does and
// knows: which window is active, where each stands, which the task bar lists.
namespace {

const QString AnotherCaption = "Другая программа";
const QString Captions[] = {designed::GameCaption, designed::InformationCaption,
                            designed::RulesCaption, AnotherCaption};

// What KWin knows of a window, in its logical pixels, which may be fractions of a screen pixel.
struct View {
    QRectF frame;
    QRectF buffer;
    bool active = false;
    bool skipTaskbar = false;
    bool transient = false;
    int stacking = 0;
    QString desktopFile;
    QString resourceClass;
};

QRectF RectOf(const QJsonValue &value) {
    const QJsonArray rect = value.toArray();
    return {rect[0].toDouble(), rect[1].toDouble(), rect[2].toDouble(), rect[3].toDouble()};
}

// The window of that caption, as the script's variable c.
QString Finding(Win window) {
    return QString("const c = workspace.clientList().find(c => c.caption === %1);\n")
        .arg(QString::fromUtf8(
                 QJsonDocument(QJsonArray{Captions[int(window)]}).toJson(QJsonDocument::Compact))
                 .mid(1)
                 .chopped(1));
}

class KWinDriver final : public Driver {
  public:
    explicit KWinDriver(bool xwayland) : xwayland_(xwayland) {
        const QStringList screen = qEnvironmentVariable("TYUPALKA_PLAYER_SCREEN").split('x');
        screen_ = {screen.value(0).toInt(), screen.value(1).toInt()};
        InstallEntry();
    }
    ~KWinDriver() override {
        StopGame();
        StopKWin();
    }

    bool StartGame(const Start &start) override {
        if (kwin_.state() != QProcess::Running || start.scale != scale_) {
            scale_ = start.scale;
            if (!StartKWin())
                return false;
        }
        QProcessEnvironment environment = GameEnvironment(start);
        if (xwayland_) {
            environment.insert("DISPLAY", xwaylandDisplay_);
            environment.insert("QT_QPA_PLATFORM", "xcb");
            environment.remove("WAYLAND_DISPLAY");
        } else {
            environment.remove("DISPLAY");
        }
        if (start.listened && !listener_.Listen(environment))
            return false;
        game_.setProcessEnvironment(environment);
        another_.setProcessEnvironment(environment);
        Run("xdotool", {"mousemove", "0", "0"});
        game_.start(GAME_PATH, start.arguments);
        if (!game_.waitForStarted())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!Views().contains(Win::Game) && game_.state() == QProcess::Running &&
               waited.elapsed() < Patience)
            QTest::qWait(50);
        QTest::qWait(Settle);
        return Views().contains(Win::Game);
    }

    void StopGame() override {
        Kill({&game_, &another_});
        listener_.Stop();
        if (kwin_.state() == QProcess::Running)
            QTRY_VERIFY_WITH_TIMEOUT(Views().isEmpty(), Patience);
    }

    QStringList Told() override { return listener_.Told(); }

    std::optional<int> ExitCode() override { return ExitCodeOf(game_); }

    void Click(Win window, QPoint client) override {
        const std::optional<QRect> area = Client(window);
        QVERIFY2(area, "the window to click is not shown");
        const QPoint at = area->topLeft() + client * Scale();
        Run("xdotool",
            {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        QTest::qWait(Settle);
    }

    void Keys(const QStringList &keys) override { PressKeys(keys); }

    // The window KWin has made active, which has its keyboard; on Xwayland, which hands the keys
    // KWin gives it on to the X window with the input focus, that window, whatever KWin says.
    Win Focused() override {
        if (xwayland_) {
            const QString focused = OnXwayland("xdotool", {"getwindowfocus"});
            for (Win window : {Win::Game, Win::Information, Win::Rules}) {
                if (!focused.isEmpty() && focused == XwaylandWindow(window))
                    return window;
            }
            return Win::Other;
        }
        const QMap<Win, View> views = Views();
        for (auto view = views.begin(); view != views.end(); ++view) {
            if (view->active)
                return view.key();
        }
        return Win::Other;
    }

    // As the window's menu or the task bar's closes it.
    void Close(Win window) override { Do(window, "c.closeWindow();"); }

    // Breeze's close button is the last of the title bar, its centre 18 px in from the right
    // and 18 down, at KWin's scale.
    void CloseBox(Win window) override {
        const std::optional<QRect> outer = Outer(window);
        QVERIFY2(outer, "the window to close is not shown");
        const QPoint at = outer->topRight() + QPoint(-18, 18) * Scale();
        Run("xdotool",
            {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        QTest::qWait(Settle);
    }

    void StartAnotherProgram() override {
        another_.start(ANOTHER_PROGRAM, {AnotherCaption});
        another_.waitForStarted();
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Win::Other, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(Views().contains(Win::Other), Patience);
        QTest::qWait(Settle);
    }

    // As the task bar or Alt+Tab asks KWin to activate the window.
    void SwitchTo(Win window) override {
        Do(window, "workspace.activeClient = c;");
        QTest::qWait(Settle);
    }

    // KWin sizes a window by its frame.
    void Resize(Win window, QSize client) override {
        const std::optional<View> view = ViewOf(window);
        QVERIFY2(view, "the window to resize is not shown");
        const QSizeF frame = QSizeF(client) / Scale() + view->frame.size() -
                             QSizeF(Client(window)->size()) / Scale();
        Do(window, QString("c.frameGeometry = {x: c.frameGeometry.x, y: c.frameGeometry.y, "
                           "width: %1, height: %2};")
                       .arg(std::lround(frame.width()))
                       .arg(std::lround(frame.height())));
        QTest::qWait(Settle);
    }

    // By the title bar, a third of the way along, in steps, as XDriver drags.
    void Drag(Win window, QPoint by) override {
        const std::optional<QRect> outer = Outer(window);
        QVERIFY2(outer, "the window to drag is not shown");
        DragPointer({outer->left() + outer->width() / 3, outer->top() + int(10 * Scale())}, by);
    }

    std::optional<QRect> Outer(Win window) override {
        const std::optional<View> view = ViewOf(window);
        if (!view)
            return {};
        return Scaled(view->frame);
    }

    // On Wayland the surface KWin decorates; on X11 the client window inside KWin's frame, where
    // Xwayland, at KWin's scale, has it in screen pixels.
    std::optional<QRect> Client(Win window) override {
        const std::optional<View> view = ViewOf(window);
        if (!view)
            return {};
        if (!xwayland_)
            return Scaled(view->buffer);
        const QString info = OnXwayland("xwininfo", {"-id", XwaylandWindow(window)});
        const auto number = [&info](const char *label) {
            return QRegularExpression(QString(label) + R"(:\s+(-?\d+))")
                .match(info)
                .captured(1)
                .toInt();
        };
        return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                     number("Width"), number("Height"));
    }

    QImage Screenshot() override {
        QProcess import;
        import.start("import", {"-window", "root", "png:-"});
        import.waitForFinished(10000);
        return QImage::fromData(import.readAllStandardOutput(), "PNG")
            .convertToFormat(QImage::Format_RGB32)
            .copy(QRect(QPoint(), screen_));
    }

    QSize Screen() override { return screen_; }

    QList<Win> Stacking() override {
        const QMap<Win, View> views = Views();
        QList<Win> windows;
        for (Win window : {Win::Game, Win::Information, Win::Rules}) {
            if (views.contains(window))
                windows << window;
        }
        std::ranges::sort(windows, {}, [&](Win window) { return views[window].stacking; });
        return windows;
    }

    // Plasma's task bar lists a window unless it skips the task bar or is another's transient.
    QList<Win> TaskBarEntries() override {
        const QMap<Win, View> views = Views();
        QList<Win> entries;
        for (Win window : {Win::Game, Win::Information, Win::Rules}) {
            if (views.contains(window) && !views[window].skipTaskbar && !views[window].transient)
                entries << window;
        }
        return entries;
    }

    // On Wayland KWin knows the entry by the window's application id, on X11 by its class, which
    // the entry's StartupWMClass names.
    bool NamesItsDesktopEntry() override {
        const std::optional<View> view = ViewOf(Win::Game);
        if (!view)
            return false;
        return xwayland_
                   ? view->resourceClass.compare(DesktopEntryKey(DESKTOP_ENTRY, "StartupWMClass"),
                                                 Qt::CaseInsensitive) == 0
                   : view->desktopFile == QFileInfo(DESKTOP_ENTRY).completeBaseName();
    }

    // KWin's caption of each of the game's windows, and on X11 the window's own two titles.
    QStringList Titles(Win window) override {
        QStringList titles;
        for (const QJsonValue &value : List())
            titles << value["caption"].toString();
        if (xwayland_) {
            const QString id = XwaylandWindow(window);
            for (const char *property : {"WM_NAME", "_NET_WM_NAME"}) {
                const QString value =
                    OnXwayland("xprop", {"-id", id, "-notype", property}).section(" = ", 1);
                titles << (value.startsWith('"') ? value.mid(1, value.size() - 2) : value);
            }
        }
        return titles;
    }

    void Minimise(Win window) override {
        Do(window, "c.minimized = true;");
        QTest::qWait(Settle);
    }

    // As a click on the task-bar entry brings the window back.
    void Restore(Win window) override {
        Do(window, "c.minimized = false; workspace.activeClient = c;");
        QTest::qWait(Settle);
    }

  private:
    double Scale() const { return scale_ / 100.0; }

    QRect Scaled(const QRectF &logical) const {
        return QRectF(logical.topLeft() * Scale(), logical.size() * Scale()).toRect();
    }

    QString OnXwayland(const QString &program, const QStringList &arguments) {
        return Run("env", QStringList{"DISPLAY=" + xwaylandDisplay_, program} + arguments);
    }

    QString XwaylandWindow(Win window) {
        return OnXwayland("xdotool",
                          {"search", "--onlyvisible", "--name", "^" + Captions[int(window)] + "$"})
            .section('\n', 0, 0);
    }

    bool StartKWin() {
        StopKWin();
        log_ = logDir_.filePath("kwin.log");
        QFile::remove(log_);
        read_ = 0;
        const QString display = qEnvironmentVariable("DISPLAY");
        const QStringList before = QDir("/tmp/.X11-unix").entryList(QDir::System);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("QT_LOGGING_RULES", "kwin_scripting.debug=true");
        environment.insert("XDG_DATA_DIRS",
                           data_.path() + ":" +
                               environment.value("XDG_DATA_DIRS", "/usr/local/share:/usr/share"));
        kwin_.setProcessEnvironment(environment);
        kwin_.setStandardOutputFile(QProcess::nullDevice());
        kwin_.setStandardErrorFile(log_);
        QStringList arguments{
            "--x11-display",   display,
            "--width",         QString::number(std::lround(screen_.width() / Scale())),
            "--height",        QString::number(std::lround(screen_.height() / Scale())),
            "--scale",         QString::number(Scale()),
            "--socket",        qEnvironmentVariable("WAYLAND_DISPLAY"),
            "--no-lockscreen", "--no-global-shortcuts",
            "--no-kactivities"};
        if (xwayland_)
            arguments << "--xwayland";
        if (xwayland_ && !LetXProgramsScale())
            return false;
        kwin_.start(qEnvironmentVariable("TYUPALKA_KWIN"), arguments);
        if (!kwin_.waitForStarted())
            return false;
        const auto ready = [&] {
            if (xwayland_) {
                const QStringList now = QDir("/tmp/.X11-unix").entryList(QDir::System);
                for (const QString &socket : now) {
                    if (!before.contains(socket))
                        xwaylandDisplay_ = ":" + socket.mid(1);
                }
                if (xwaylandDisplay_.isEmpty() || OnXwayland("xprop", {"-root"}).isEmpty())
                    return false;
            }
            return Run("dbus-send",
                       {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                        "org.freedesktop.DBus.NameHasOwner", "string:org.kde.KWin"})
                .contains("true");
        };
        xwaylandDisplay_.clear();
        QElapsedTimer waited;
        waited.start();
        while (!ready() && kwin_.state() == QProcess::Running && waited.elapsed() < 30000)
            QTest::qWait(100);
        if (!ready())
            return false;
        if (xwayland_)
            OnXwayland("xprop",
                       {"-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                        QString("Xft.dpi:\t%1\n").arg(std::lround(96 * Scale()))});
        return true;
    }

    // As a package installs them: KWin finds a Wayland window's icon by its application id, through
    // the desktop entry of that name in the data folders and the entry's icon in the icon theme.
    void InstallEntry() {
        const QDir data(data_.path());
        data.mkpath("applications");
        QFile::copy(DESKTOP_ENTRY,
                    data.filePath("applications/" + QFileInfo(DESKTOP_ENTRY).fileName()));
        const QString icon = DesktopEntryKey(DESKTOP_ENTRY, "Icon");
        for (const QFileInfo &png : QDir(ICON_DIR).entryInfoList({"*.png"})) {
            const QString size = png.completeBaseName().section('_', -1);
            const QString folder = QString("icons/hicolor/%1x%1/apps").arg(size);
            data.mkpath(folder);
            QFile::copy(png.filePath(), data.filePath(folder + "/" + icon + ".png"));
        }
    }

    // As Plasma's "apply scaling themselves": Xwayland at KWin's scale, in screen pixels, and the
    // X resources' Xft.dpi at it too, which Plasma's session writes and Qt scales X programs by.
    bool LetXProgramsScale() {
        QDir().mkpath(QDir::homePath() + "/.config");
        QFile settings(QDir::homePath() + "/.config/kwinrc");
        if (!settings.open(QIODevice::WriteOnly))
            return false;
        settings.write(QString("[Xwayland]\nScale=%1\n").arg(Scale()).toUtf8());
        return true;
    }

    void StopKWin() {
        if (kwin_.state() != QProcess::NotRunning) {
            kwin_.terminate();
            if (!kwin_.waitForFinished(5000)) {
                kwin_.kill();
                kwin_.waitForFinished();
            }
        }
        // KWin leaves its Xwayland's socket behind, in the X sockets of this session alone, and the
        // next KWin may make its own of that name: the new one would look old.
        if (!xwaylandDisplay_.isEmpty())
            QFile::remove("/tmp/.X11-unix/X" + xwaylandDisplay_.mid(1));
    }

    // Runs a script in KWin and returns what it printed.
    QString Script(const QString &body) {
        const QString name = QString("tyupalka%1").arg(++scripts_);
        const QString path = logDir_.filePath(name + ".js");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(QString("print('%1 ' + (function () {\n%2\n})());\n").arg(name, body).toUtf8());
        file.close();
        const QString id = Run("dbus-send", {"--session", "--print-reply", "--dest=org.kde.KWin",
                                             "/Scripting", "org.kde.kwin.Scripting.loadScript",
                                             "string:" + path, "string:" + name})
                               .section("int32 ", 1)
                               .trimmed();
        Run("dbus-send", {"--session", "--print-reply", "--dest=org.kde.KWin", "/" + id,
                          "org.kde.kwin.Script.run"});
        QString printed;
        QElapsedTimer waited;
        waited.start();
        const QString marker = "js: " + name + " ";
        while (printed.isEmpty() && waited.elapsed() < Patience) {
            QFile log(log_);
            if (log.open(QIODevice::ReadOnly) && log.seek(read_)) {
                const QString text = QString::fromUtf8(log.readAll());
                const qsizetype at = text.indexOf(marker);
                if (at >= 0) {
                    printed = text.mid(at + marker.size()).section('\n', 0, 0);
                    read_ += text.left(at).toUtf8().size();
                }
            }
            if (printed.isEmpty())
                QTest::qWait(10);
        }
        Run("dbus-send", {"--session", "--print-reply", "--dest=org.kde.KWin", "/Scripting",
                          "org.kde.kwin.Scripting.unloadScript", "string:" + name});
        QFile::remove(path);
        return printed;
    }

    // Does something to the window, which must be shown.
    void Do(Win window, const QString &action) {
        const QString done =
            Script(Finding(window) + "if (!c) return 'none';\n" + action + "\nreturn 'done';");
        QVERIFY2(done == "done",
                 qPrintable(QString("KWin shows no %1").arg(Captions[int(window)])));
    }

    // Every window KWin manages, as JSON.
    QJsonArray List() {
        return QJsonDocument::fromJson(
                   Script("return JSON.stringify(workspace.clientList().map(c => ({"
                          "caption: c.caption, "
                          "frame: [c.frameGeometry.x, c.frameGeometry.y, c.frameGeometry.width, "
                          "c.frameGeometry.height], "
                          "buffer: [c.bufferGeometry.x, c.bufferGeometry.y, "
                          "c.bufferGeometry.width, c.bufferGeometry.height], "
                          "active: c === workspace.activeClient, minimized: c.minimized, "
                          "skipTaskbar: c.skipTaskbar, transient: c.transient, "
                          "stacking: c.stackingOrder, desktopFile: c.desktopFileName, "
                          "resourceClass: c.resourceClass})));")
                       .toUtf8())
            .array();
    }

    // The windows shown, not minimised, by what they are.
    QMap<Win, View> Views() {
        QMap<Win, View> views;
        for (const QJsonValue &value : List()) {
            const QJsonObject object = value.toObject();
            for (Win window : {Win::Game, Win::Information, Win::Rules, Win::Other}) {
                if (object["caption"].toString() != Captions[int(window)] ||
                    object["minimized"].toBool())
                    continue;
                views[window] = {
                    RectOf(object["frame"]),          RectOf(object["buffer"]),
                    object["active"].toBool(),        object["skipTaskbar"].toBool(),
                    object["transient"].toBool(),     object["stacking"].toInt(),
                    object["desktopFile"].toString(), object["resourceClass"].toString()};
            }
        }
        return views;
    }

    std::optional<View> ViewOf(Win window) {
        const QMap<Win, View> views = Views();
        if (!views.contains(window))
            return {};
        return views[window];
    }

    const bool xwayland_;
    QSize screen_;
    int scale_ = 0;
    QProcess kwin_;
    AtSpiListener listener_;
    QProcess game_;
    QProcess another_;
    QTemporaryDir logDir_;
    QTemporaryDir data_;
    QString log_;
    qint64 read_ = 0;
    int scripts_ = 0;
    QString xwaylandDisplay_;
};

} // namespace

std::unique_ptr<Driver> NewKwinWlDriver() {
    return std::make_unique<KWinDriver>(false);
}

std::unique_ptr<Driver> NewKwinX11Driver() {
    return std::make_unique<KWinDriver>(true);
}
