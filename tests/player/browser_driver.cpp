/*
 * Plays the game in a browser by sending each driver call as a line of JSON to a node process and
 * waiting for the line it answers. Ask makes this exchange, and the methods around it choose the
 * command and turn the answer's value into Qt types. Windows cross the bridge by their captions,
 * translated by CaptionOf and WindowOf. The process starts with the driver and ends with it, while
 * StartGame and StopGame only send it commands. StartGame also sets the screen size and pixel
 * ratio that later calls report.
 */
#include "designed.h"
#include "driver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

// The page in Chromium or Firefox, played through a node program that drives the browser: one
// JSON line a command and one an answer. The browser's screen is its viewport; the scale is its
// device pixel ratio, its screen the test's.
namespace {

// Indexed by the value of Win, so the order must follow that enumeration.
const QString Captions[] = {designed::GameCaption, designed::InformationCaption,
                            designed::RulesCaption};

// Other must be sorted out before the array is indexed: it has no caption there.
QString CaptionOf(Win window) {
    return window == Win::Other ? QString() : Captions[int(window)];
}

// The reverse of CaptionOf. A value that matches no caption, such as the one a failed Ask returns,
// counts as another program's window.
Win WindowOf(const QJsonValue &caption) {
    for (int i = 0; i < 3; ++i) {
        if (caption.toString() == Captions[i])
            return Win(i);
    }
    return Win::Other;
}

// toInt gives 0 for a missing key and also for a number that is not whole, so 12.5 would become 0:
// the bridge must send whole pixels.
QRect RectOf(const QJsonValue &box) {
    return {box["left"].toInt(), box["top"].toInt(), box["width"].toInt(), box["height"].toInt()};
}

// Commands and answers go strictly in turn, one line each, so nothing but Ask may read the
// process's output.
class BrowserDriver : public Driver {
  public:
    explicit BrowserDriver(bool firefox) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TYUPALKA_BROWSER", firefox ? "firefox" : "chromium");
        bridge_.setProcessEnvironment(environment);
        // The bridge's error output goes straight to the test's own, which keeps its standard
        // output to answers alone.
        bridge_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Does not wait for the process; one that fails to start is noticed when the first Ask
        // gets no answer.
        bridge_.start(NODE, {BROWSER_BRIDGE});
    }

    ~BrowserDriver() override {
        // Ends the bridge's input; it then has 30 seconds to finish before it is killed.
        bridge_.closeWriteChannel();
        if (!bridge_.waitForFinished(30000))
            bridge_.kill();
    }

    bool StartGame(const Start &start) override {
        // "1280x1024" gives 1280 and 1024; a missing or unreadable part gives 0.
        const QStringList screen = qEnvironmentVariable("TYUPALKA_PLAYER_SCREEN").split('x');
        screen_ = {screen.value(0).toInt(), screen.value(1).toInt()};
        // The scale goes as a factor, 125 as 1.25. The answer is the ratio the browser really
        // uses; no answer or an error reads as 0, which makes the start fail.
        ratio_ = Ask({{"command", "start"},
                      {"scale", start.scale / 100.0},
                      {"width", screen_.width()},
                      {"height", screen_.height()},
                      {"touch", start.touch},
                      {"listened", start.listened}})
                     .toDouble();
        return ratio_ > 0;
    }

    // Firefox's device pixel ratio is a whole number of sixtieths of a CSS pixel: 110 % is 60/55.
    double ShownScale(double) override { return ratio_; }

    void StopGame() override {
        // The answer lists the errors the page reported while it was played; one is enough to fail
        // the test.
        const QJsonArray errors = Ask({{"command", "stop"}}).toArray();
        QVERIFY2(errors.isEmpty(), qPrintable("the page reports: " + QJsonDocument(errors).toJson(
                                                                         QJsonDocument::Compact)));
    }

    // A page has no exit status, so an ended game counts as 0; an empty result means that it still
    // runs.
    std::optional<int> ExitCode() override {
        if (Ask({{"command", "ended"}}).toBool())
            return 0;
        return {};
    }

    void Click(Win window, QPoint client) override {
        Ask({{"command", "click"},
             {"window", CaptionOf(window)},
             {"x", client.x()},
             {"y", client.y()}});
    }

    void Keys(const QStringList &keys) override {
        Ask({{"command", "keys"}, {"keys", QJsonArray::fromStringList(keys)}});
    }

    Win Focused() override { return WindowOf(Ask({{"command", "focused"}})); }

    // Alt+F4 belongs to the browser: a page's window closes by its close box.
    void Close(Win window) override { CloseBox(window); }

    void CloseBox(Win window) override {
        Ask({{"command", "closeBox"}, {"window", CaptionOf(window)}});
    }

    // Another tab, which the browser brings to the front.
    void StartAnotherProgram() override { Ask({{"command", "anotherProgram"}}); }

    // Back to the page, and a click on the window's title bar.
    void SwitchTo(Win window) override {
        Ask({{"command", "switchTo"}, {"window", CaptionOf(window)}});
    }

    void Drag(Win window, QPoint by) override {
        Ask({{"command", "drag"}, {"window", CaptionOf(window)}, {"dx", by.x()}, {"dy", by.y()}});
    }

    // The viewport turned, and the page laid out anew.
    void Turn() override {
        Ask({{"command", "turn"}});
        // Keeps Screen() in step with the turned viewport: 1170 × 2532 becomes 2532 × 1170.
        screen_.transpose();
    }

    bool Scrolls() override { return Ask({{"command", "scrolls"}}).toBool(); }

    std::optional<QRect> Outer(Win window) override { return Rectangle(window, "outer"); }
    std::optional<QRect> Client(Win window) override { return Rectangle(window, "client"); }
    std::optional<double> DrawnScale(Win window) override {
        const std::optional<QJsonValue> shown = Rectangles(window);
        return shown ? std::optional((*shown)["drawn"].toDouble()) : std::nullopt;
    }

    // The picture comes as a PNG in base64; a failed command leaves a null image.
    QImage Screenshot() override {
        return QImage::fromData(
            QByteArray::fromBase64(Ask({{"command", "screenshot"}}).toString().toLatin1()), "PNG");
    }

    QSize Screen() override { return screen_; }

    QStringList Titles(Win window) override {
        QStringList titles;
        for (const QJsonValue title :
             Ask({{"command", "titles"}, {"window", CaptionOf(window)}}).toArray())
            titles << title.toString();
        return titles;
    }

    QList<Win> Stacking() override {
        QList<Win> windows;
        for (const QJsonValue caption : Ask({{"command", "stacking"}}).toArray())
            windows << WindowOf(caption);
        return windows;
    }

    QStringList Told() override {
        QStringList told;
        for (const QJsonValue text :
             Ask({{"command", "told"}, {"window", CaptionOf(Win::Game)}}).toArray())
            told << text.toString();
        return told;
    }

  private:
    // The window's outer and client rectangles and the client's drawn scale, while it is shown.
    std::optional<QJsonValue> Rectangles(Win window) {
        if (window == Win::Other)
            return {};
        const QJsonValue shown = Ask({{"command", "rectangles"}, {"window", CaptionOf(window)}});
        // A window that is not shown has no object for an answer, nor has a failed command; both
        // come out empty.
        if (!shown.isObject())
            return {};
        return shown;
    }

    std::optional<QRect> Rectangle(Win window, const char *which) {
        const std::optional<QJsonValue> shown = Rectangles(window);
        return shown ? std::optional(RectOf((*shown)[which])) : std::nullopt;
    }

    QJsonValue Ask(const QJsonObject &command) {
        // Compact JSON holds no line break, as those within strings are escaped, so this one ends
        // the command.
        bridge_.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
        // An answer may arrive in pieces, so the wait goes on until a whole line is there. Each
        // piece may take up to 60 seconds.
        while (!bridge_.canReadLine()) {
            if (!bridge_.waitForReadyRead(60000)) {
                qWarning("the browser's bridge does not answer %s",
                         qPrintable(command["command"].toString()));
                return {};
            }
        }
        const QJsonObject answer = QJsonDocument::fromJson(bridge_.readLine()).object();
        // An error is only warned of. The value is then missing, and the callers' conversions turn
        // it into false, 0 or an empty list.
        if (answer.contains("error"))
            qWarning("the browser: %s", qPrintable(answer["error"].toString()));
        return answer["value"];
    }

    QProcess bridge_;
    QSize screen_;
    // Stays 0 until a start succeeds, which StartGame takes as its test.
    double ratio_ = 0;
};

} // namespace

std::unique_ptr<Driver> NewChromiumDriver() {
    return std::make_unique<BrowserDriver>(false);
}

std::unique_ptr<Driver> NewFirefoxDriver() {
    return std::make_unique<BrowserDriver>(true);
}
