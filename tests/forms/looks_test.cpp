#include "forms_fixture.h"

#include <QDir>
#include <QPainter>

// What each window shows the player: its whole look as first shown, against a reference picture,
// and a clear cue on whichever control has the focus.
//
// The reference pictures in tests/forms/references were looked at by eye, enlarged. After a
// deliberate change of the look, scripts/update-reference-pictures rewrites them: look at each new
// one (e.g. convert NAME.png -scale 400% /tmp/NAME.png) and at git's diff before committing them.
namespace {

TForm *FormNumber(int number) {
    return number == 1   ? static_cast<TForm *>(Form1)
           : number == 2 ? static_cast<TForm *>(Form2)
                         : Form3;
}

// As the player opens them: the game window as the program starts, the others by its buttons.
// Returns as the window is first shown, before the window system has handed it the focus.
void ShowFirst(int number) {
    Application->ShowMainForm();
    if (number == 1)
        return;
    QTRY_COMPARE(QApplication::activeWindow(), Window(Form1));
    Click(number == 2 ? Form1->Button2 : Form1->Button3);
}

void Open(int number) {
    ShowFirst(number);
    QTRY_COMPARE(QApplication::activeWindow(), Window(FormNumber(number)));
}

QImage Shown(QWidget *widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The window's icon, as its frame would show it, above what the window shows.
QImage FirstLook(QWidget *window) {
    QImage client = Shown(window);
    QImage icon = window->windowIcon().pixmap(32).toImage();
    client.setDevicePixelRatio(1);
    icon.setDevicePixelRatio(1);
    QImage look(client.width(), client.height() + icon.height(), QImage::Format_RGB32);
    look.fill(Qt::gray);
    QPainter painter(&look);
    painter.drawImage(0, 0, icon);
    painter.drawImage(0, icon.height(), client);
    return look;
}

// Pixels that turned from light to dark or back, not merely to another shade.
int ContrastingPixels(const QImage &one, const QImage &other) {
    int count = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (std::abs(qGray(one.pixel(x, y)) - qGray(other.pixel(x, y))) >= 128)
                ++count;
        }
    }
    return count;
}

} // namespace

class LooksTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { CreateForms(); }
    void cleanup() { ReleaseForms(); }

    void eachWindowFirstLooksAsItsReference_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("game") << 1;
        QTest::newRow("information") << 2;
        QTest::newRow("rules") << 3;
    }
    // As first shown, and once the window system has handed the window the focus.
    void eachWindowFirstLooksAsItsReference() {
        QFETCH(int, window);
        QWidget *shown = Window(FormNumber(window));
        ShowFirst(window);
        const QImage first = FirstLook(shown);
        QTRY_COMPARE(QApplication::activeWindow(), shown);
        const QImage settled = FirstLook(shown);
        const QString name = QString("%1-%2")
                                 .arg(QTest::currentDataTag())
                                 .arg(qRound(shown->devicePixelRatioF() * 100));
        const QString reference = QStringLiteral(REFERENCE_DIR "/") + name + ".png";
        if (qEnvironmentVariableIsSet("TYUPALKA_WRITE_REFERENCES")) {
            QVERIFY(settled.save(reference));
            return;
        }
        const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
        for (const auto &[look, when] :
             {std::pair(first, "first"), std::pair(settled, "settled")}) {
            if (look != expected) {
                const QString actual = QDir::temp().filePath(name + "-" + when + ".png");
                look.save(actual);
                QFAIL(qPrintable(QString("%1 differs from %2").arg(actual, reference)));
            }
        }
    }

    // Each control that can hold the focus, focused however the focus came and unfocused; the
    // first of each window as its window opened, before any key.
    void theFocusedControlShowsAClearCue_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("control");
        CreateForms();
        for (int window = 1; window <= 3; ++window) {
            for (const auto &[name, control] : ControlsOf(FormNumber(window))) {
                if (control->FocusKind() != Focusing::Never)
                    QTest::addRow("%d %s", window, qPrintable(name)) << window << name;
            }
        }
        ReleaseForms();
    }
    void theFocusedControlShowsAClearCue() {
        QFETCH(int, window);
        QFETCH(QString, control);
        Open(window);
        const TForm *form = FormNumber(window);
        QWidget *widget = ControlNamed(form, control);
        if (QApplication::focusWidget() != widget)
            widget->setFocus(Qt::OtherFocusReason);
        QVERIFY(widget->hasFocus());
        const QImage focused = Shown(widget);
        // To another control, or, in the information window, which has one only, to another window.
        QWidget *other = Window(Form1);
        for (const auto &[name, next] : ControlsOf(form)) {
            if (name != control && next->FocusKind() == Focusing::TabStop) {
                other = Widget(*next);
                break;
            }
        }
        if (other->isWindow())
            other->activateWindow();
        else
            other->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(!widget->hasFocus());
        const QImage unfocused = Shown(widget);
        // A panel shows nothing, as the classic panel does.
        if (control.startsWith("Panel"))
            QCOMPARE(focused, unfocused);
        else
            QVERIFY2(ContrastingPixels(focused, unfocused) >=
                         (focused.width() + focused.height()) / 2,
                     qPrintable(QString::number(ContrastingPixels(focused, unfocused))));
    }
};

FORMS_TEST_MAIN(LooksTest)
#include "looks_test.moc"
