/*
 * Checks the three forms in-process, without showing or clicking them itself. The forms are
 * created once before the first test and released after the last, and the tests only read them, so
 * their order does not matter. Most tests walk the child widgets of each form and compare fonts,
 * geometry or accessible names. The last one checks the desktop file name and the titles derived
 * from program paths.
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
    void initTestCase() { CreateForms(); }
    void cleanupTestCase() { ReleaseForms(); }

    void everyTextUsesTheScalableStandIn() {
        // QFontInfo reports the font really used after matching, so a missing family fails here
        // even if the control asks for it.
        for (TForm *form : Forms()) {
            for (QWidget *control : form->findChildren<QWidget *>()) {
                if (qobject_cast<QLabel *>(control) || qobject_cast<QPushButton *>(control))
                    QCOMPARE(QFontInfo(control->font()).family(),
                             QStringLiteral("Liberation Sans"));
            }
        }
    }

    void noLabelReachesItsRightHandNeighbourOrTheWindowsEdge() {
        for (TForm *form : Forms()) {
            const QList<QWidget *> controls = form->findChildren<QWidget *>();
            for (QLabel *label : form->findChildren<QLabel *>()) {
                const QRect box = label->geometry();
                // QRect::right() is left + width - 1, so a label may end on the form's last pixel
                // column but not past it.
                QVERIFY2(box.right() < form->width(), qPrintable(label->text()));
                for (const QWidget *other : controls) {
                    const QRect neighbour = other->geometry();
                    // Both ends are inclusive, so sharing a single pixel row is enough to count as
                    // neighbours.
                    const bool sameRows =
                        neighbour.top() <= box.bottom() && box.top() <= neighbour.bottom();
                    // A control that starts left of the label is no right-hand neighbour; one that
                    // starts at the same left edge is still checked.
                    if (other == label || !sameRows || neighbour.left() < box.left())
                        continue;
                    QVERIFY2(box.right() < neighbour.left(),
                             qPrintable(label->text() + " reaches " + other->accessibleName()));
                }
            }
        }
    }

    void everyCaptionFitsItsButton() {
        for (TForm *form : Forms()) {
            for (QPushButton *button : form->findChildren<QPushButton *>()) {
                const int text = button->fontMetrics().horizontalAdvance(button->text());
                // Leaves 8 pixels beside the text: a caption 60 pixels wide needs a button of at
                // least 68.
                QVERIFY2(text + 8 <= button->width(), qPrintable(button->text()));
            }
        }
    }

    void theArrowsAreNamedByDirection() {
        QCOMPARE(NameOf(&Form1->BitBtn1), QStringLiteral("Вверх"));
        QCOMPARE(NameOf(&Form1->BitBtn2), QStringLiteral("Вправо"));
        QCOMPARE(NameOf(&Form1->BitBtn3), QStringLiteral("Вниз"));
        QCOMPARE(NameOf(&Form1->BitBtn4), QStringLiteral("Влево"));
        QCOMPARE(NameOf(&Form1->OleContainer6), QStringLiteral("Человечек"));
        QCOMPARE(NameOf(&Form1->Button2), QStringLiteral("ИНФОРМАЦИЯ ОБ....."));
    }

    void everyControlHasANameOfItsOwnInItsWindow() {
        for (TForm *form : Forms()) {
            QStringList names;
            for (QWidget *control : form->findChildren<QWidget *>())
                names << NameOf(control);
            for (const QString &name : names) {
                QVERIFY2(!name.isEmpty(), qPrintable(form->windowTitle()));
                // The list holds the name itself, so a count of 1 means that no other control in
                // this form has it; the same name in another form is allowed.
                QVERIFY2(names.count(name) == 1, qPrintable(name));
            }
        }
    }

    void windowsHaveTheirIconsAndCaptions() {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Тюпалка"));
        QCOMPARE(Form2->windowTitle(), QStringLiteral("Инфушка"));
        QCOMPARE(Form3->windowTitle(), QStringLiteral("ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!"));
        for (TForm *form : Forms())
            QCOMPARE(form->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    }

    void theProgramIsOneDesktopEntry() {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("appearance_test"));
        // The three paths pin the rule: the directory goes, the name is cut at its first dot, and
        // only the first letter is a capital.
        QCOMPARE(DefaultTitle("/usr/games/tyupalka"), QStringLiteral("Tyupalka"));
        QCOMPARE(DefaultTitle("/opt/TYUPALKA.EXE"), QStringLiteral("Tyupalka"));
        QCOMPARE(DefaultTitle("./tyupalka.release.bin"), QStringLiteral("Tyupalka"));
    }

  private:
    static QList<TForm *> Forms() { return {Form1, Form2, Form3}; }
    // Reads the name as assistive software would get it; the control must have an accessible
    // interface, as the pointer is used unchecked.
    static QString NameOf(QWidget *control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    }
};

FORMS_TEST_MAIN(AppearanceTest)
#include "appearance_test.moc"
