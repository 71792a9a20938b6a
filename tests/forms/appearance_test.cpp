/*
 * Checks the three windows as they stand after being shown once: no test here moves, clicks or
 * types, so a single set of forms serves the whole class. Forms() and Controls() feed loops that
 * visit the windows control by control, and failures are reported with the label, caption or name
 * concerned. Sizes are measured with the real font metrics, so the box checks depend on the font
 * that the first check pins down.
 */
#include "forms_fixture.h"

#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

// What the player sees of the three windows: fonts, texts within their boxes, accessible names.
class AppearanceTest : public QObject {
    Q_OBJECT

  private slots:
    // Labels size themselves when first shown.
    void initTestCase() {
        // Once for the class rather than before each test, since the tests only read. Nothing may
        // reach a form before this runs.
        CreateForms();
        // The casts give the braced list one element type, whatever the types of the three
        // pointers are.
        for (TForm *form : {static_cast<TForm *>(Form1), static_cast<TForm *>(Form2),
                            static_cast<TForm *>(Form3)})
            form->Show();
    }
    void cleanupTestCase() { ReleaseForms(); }

    // QFontInfo reports the font that was actually matched, while QFont would only repeat the
    // family that was asked for.
    void everyTextUsesTheScalableStandIn() {
        for (const TForm *form : Forms()) {
            for (QWidget *control : Controls(form)) {
                if (qobject_cast<QLabel *>(control) || qobject_cast<QPushButton *>(control))
                    QCOMPARE(QFontInfo(control->font()).family(),
                             QStringLiteral("Liberation Sans"));
            }
        }
    }

    void noLabelReachesItsRightHandNeighbourOrTheWindowsEdge() {
        for (const TForm *form : Forms()) {
            const QList<QWidget *> controls = Controls(form);
            for (QLabel *label : Window(form)->findChildren<QLabel *>()) {
                const QRect box = label->geometry();
                // QRect::right() is the last column inside the box, so a label at 100 with width
                // 50 ends at 149 and just fits a window 150 wide.
                QVERIFY2(box.right() < Window(form)->width(), qPrintable(label->text()));
                for (const QWidget *other : controls) {
                    const QRect neighbour = other->geometry();
                    const bool sameRows =
                        neighbour.top() <= box.bottom() && box.top() <= neighbour.bottom();
                    // A neighbour that starts further left is left to its own turn if it is a
                    // label. One that starts in the same column is not skipped, and so fails the
                    // check below.
                    if (other == label || !sameRows || neighbour.left() < box.left())
                        continue;
                    QVERIFY2(box.right() < neighbour.left(),
                             qPrintable(label->text() + " reaches " + other->accessibleName()));
                }
            }
        }
    }

    void everyCaptionFitsItsButton() {
        for (const TForm *form : Forms()) {
            for (QPushButton *button : Window(form)->findChildren<QPushButton *>()) {
                const int text = button->fontMetrics().horizontalAdvance(button->text());
                // The 8 pixels are the spare width for both sides together: a caption of 67 fits a
                // button of 75, one of 68 does not.
                QVERIFY2(text + 8 <= button->width(), qPrintable(button->text()));
            }
        }
    }

    void theArrowsAreNamedByDirection() {
        QCOMPARE(NameOf(Widget(Form1->BitBtn1)), QStringLiteral("Вверх"));
        QCOMPARE(NameOf(Widget(Form1->BitBtn2)), QStringLiteral("Вправо"));
        QCOMPARE(NameOf(Widget(Form1->BitBtn3)), QStringLiteral("Вниз"));
        QCOMPARE(NameOf(Widget(Form1->BitBtn4)), QStringLiteral("Влево"));
        QCOMPARE(NameOf(Widget(Form1->OleContainer6)), QStringLiteral("Человечек"));
        QCOMPARE(NameOf(Widget(Form1->Button2)), QStringLiteral("ИНФОРМАЦИЯ ОБ....."));
    }

    void everyControlHasANameOfItsOwnInItsWindow() {
        for (const TForm *form : Forms()) {
            QStringList names;
            for (QWidget *control : Controls(form))
                names << NameOf(control);
            for (const QString &name : names) {
                QVERIFY2(!name.isEmpty(), qPrintable(Window(form)->windowTitle()));
                // The count includes the name itself, so 1 means unique and a duplicate gives 2 or
                // more.
                QVERIFY2(names.count(name) == 1, qPrintable(name));
            }
        }
    }

    void windowsHaveTheirIconsAndCaptions() {
        QCOMPARE(Window(Form1)->windowTitle(), QString(designed::GameCaption));
        QCOMPARE(Window(Form2)->windowTitle(), QString(designed::InformationCaption));
        QCOMPARE(Window(Form3)->windowTitle(), QString(designed::RulesCaption));
        // The whole list is compared, so an icon with a further size fails as well as one without
        // 32 by 32.
        for (const TForm *form : Forms())
            QCOMPARE(Window(form)->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    }

    void theProgramIsOneDesktopEntry() {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("appearance_test"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Appearance_test"));
    }

  private:
    // Reads the form pointers anew at each call, so it must be called between CreateForms() and
    // ReleaseForms().
    static QList<const TForm *> Forms() { return {Form1, Form2, Form3}; }
    static QList<QWidget *> Controls(const TForm *form) {
        QList<QWidget *> widgets;
        for (const auto &[name, control] : ControlsOf(form))
            widgets << Widget(*control);
        return widgets;
    }
    // Asks the accessibility interface, as a screen reader would, because it can derive a name
    // from a button's text even where the accessibleName property is empty.
    static QString NameOf(QWidget *control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    }
};

FORMS_TEST_MAIN(AppearanceTest)
#include "appearance_test.moc"
