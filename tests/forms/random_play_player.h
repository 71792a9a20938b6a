/*
 * Drives the real forms and a model side by side and reports the first point where they differ.
 * The constructor creates the forms, copies their designed geometry into the model and shows the
 * game window; from then on Do() performs an action on the forms, applies it to the model and lets
 * Settle() run events until both agree or a second has passed. The comparison goes from lay-out
 * count through geometry and focus down to the pixels of the board. An error sticks: once one is
 * set, Do() does nothing more.
 */
#pragma once

#include "art/art.h"
#include "forms_fixture.h"
#include "random_play_model.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

// The player: does each action on the real forms and in the model, and compares the two.
namespace play {

// A window of another program, which the player may switch to.
class OtherProgram : public QWidget {
  public:
    // The button gives the keyboard somewhere to go while this window is active. Being a member,
    // it is destroyed before the QWidget base and leaves the parent's child list in time not to be
    // deleted twice.
    OtherProgram() : button_("Кнопка", this) {
        setWindowTitle("Другая программа");
        move(20, 20);
        resize(200, 100);
        button_.move(10, 10);
    }

  private:
    QPushButton button_;
};

// Works on the global forms, so only one player can exist at a time. Read Error() after
// construction too, since the first showing is already compared.
class Player {
  public:
    Player() {
        CreateForms();
        // Wraps the game window's own handler to count its calls. It has to be in place before
        // ShowMainForm, or the first activation would be missed and the count would lag behind the
        // model's.
        auto layOut = Form1->OnActivate;
        Form1->OnActivate = [this, layOut] {
            ++layouts_;
            layOut();
        };
        forms_[Game] = Form1;
        forms_[Info] = Form2;
        forms_[Rules] = Form3;
        for (int w = Game; w <= Rules; ++w) {
            windows_[w] = Window(forms_[w]);
            for (const auto &[name, control] : ControlsOf(forms_[w])) {
                if (name != (*Controls[w])[widgets_[w].size()].name)
                    error_ = QString("the model lists %1 where %2 stands")
                                 .arg((*Controls[w])[widgets_[w].size()].name, name);
                // A control's place in this list is also its index in the model's tables, such as
                // designed and focus, so the order must be the same in both.
                widgets_[w].push_back(Widget(*control));
            }
        }
        // Read before any window is shown or resized, so these are the rectangles that CreateForms
        // gave the controls.
        for (int w = Game; w <= Rules; ++w) {
            for (std::size_t i = 0; i < widgets_[w].size(); ++i)
                model_.designed[w][i] = widgets_[w][i]->geometry();
        }
        // The order is that of the model's piece numbers: 0 to 4 for items 1 to 5, and 5 for the
        // figure.
        const art::Xpm pictures[] = {art::item1, art::item2, art::item3,
                                     art::item4, art::item5, art::figure};
        for (int i = 0; i < 6; ++i)
            pictures_[i] = QImage(pictures[i].data()).convertToFormat(QImage::Format_RGB32);
        // Tells the model beforehand what showing the game window brings about: it comes to the
        // top and is laid out once.
        model_.ToTop(Game);
        model_.LayOut();
        Application->ShowMainForm();
        error_ = Settle();
    }

    ~Player() {
        // The forms go while the members still exist, because the OnActivate wrapper writes to
        // layouts_ through this.
        ReleaseForms();
        QCoreApplication::processEvents();
    }

    const QString &Error() const { return error_; }
    const Model &State() const { return model_; }

    // Does the action on the forms and in the model; false once they disagree.
    bool Do(const Action &action) {
        if (!error_.isEmpty())
            return false;
        switch (action.act) {
        case Act::Click:
            if (Activate(action.window)) {
                Observe();
                QWindow *window = windows_[action.window]->windowHandle();
                // Sent to the native window rather than a widget, so Qt itself finds what lies
                // under the point, which is in window coordinates.
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, action.point);
            }
            break;
        case Act::Key:
            Press(action.key);
            break;
        case Act::Activate:
            windows_[action.window]->activateWindow();
            break;
        case Act::ActivateOther:
            other_.show();
            other_.activateWindow();
            break;
        case Act::TitleBarClose:
            // Unlike the window manager's close below, this one goes through activation first,
            // which can itself cause a lay-out.
            if (Activate(action.window))
                CloseFromTitleBar(forms_[action.window]);
            break;
        case Act::WindowManagerClose:
            CloseFromTitleBar(forms_[action.window]);
            break;
        case Act::Resize:
            windows_[action.window]->resize(action.size);
            break;
        }
        model_.Apply(action);
        // An error from Activate or Press is kept, as Settle would overwrite it.
        if (error_.isEmpty())
            error_ = Settle();
        return error_.isEmpty();
    }

    // The closing of the game window, which must end the program whatever else is open.
    int CloseGameWindow() {
        QTimer::singleShot(0, [] { CloseFromTitleBar(Form1); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        return QApplication::exec();
    }

  private:
    // A click on a window that is not active first activates it, as a window manager does.
    bool Activate(Win window) {
        if (QApplication::activeWindow() == windows_[window])
            return true;
        windows_[window]->activateWindow();
        QElapsedTimer timer;
        timer.start();
        while (QApplication::activeWindow() != windows_[window]) {
            if (timer.elapsed() > 1000) {
                error_ = QString("active window: %1 does not get the focus").arg(WinNames[window]);
                return false;
            }
            QCoreApplication::processEvents();
        }
        return true;
    }

    void Press(Qt::Key key) {
        QWidget *target = QApplication::focusWidget();
        if (!target) {
            error_ = "focus: no widget has the keyboard focus";
            return;
        }
        // Shift+Tab reaches a widget as Backtab with Shift held, so the modifier is added to match
        // a real key press.
        QTest::keyClick(target, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }

    // What the model takes from the forms: where each window shows its client, once the window
    // is active and before the click that it hits.
    void Observe() {
        for (int w = Game; w <= Rules; ++w) {
            // The controls share one parent, so the first one is enough to find the client area.
            const QWidget *client = widgets_[w].front()->parentWidget();
            model_.offset[w] = client->mapTo(windows_[w], QPoint());
            model_.seen[w] = client->visibleRegion().boundingRect();
        }
    }

    const QWidget *ActiveOf(Win window) const {
        // Other has no slot in windows_, which holds only the program's own three windows.
        return window == Other ? static_cast<const QWidget *>(&other_) : windows_[window];
    }

    // Lets the forms react until they agree with the model and stay so for two event passes.
    QString Settle() {
        QElapsedTimer timer;
        timer.start();
        int quiet = 0;
        auto observe = [this] {
            // The tuple holds copies, so the previous snapshot stays as it was while layouts_
            // counts on.
            return std::tuple(QApplication::activeWindow(), QApplication::focusWidget(), layouts_,
                              windows_[Info]->isVisible(), windows_[Rules]->isVisible());
        };
        auto last = observe();
        QString error;
        while (true) {
            QCoreApplication::processEvents();
            const auto now = observe();
            // Counts passes in a row without a change: a change followed by two equal passes gives
            // 0, 1, 2, and only then is the model compared.
            quiet = now == last ? quiet + 1 : 0;
            last = now;
            if (quiet >= 2) {
                error = Compare();
                if (error.isEmpty())
                    return {};
            }
            // A mismatch found while quiet is not final, since a late event may still settle it.
            // After a second the latest one is returned, or a fresh comparison if the forms were
            // never quiet.
            if (timer.elapsed() > 1000)
                return error.isEmpty() ? Compare() : error;
        }
    }

    static QString Rect(const QRect &r) {
        return QString("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    // Returns the first difference found, or an empty string. The screen comes last because it is
    // only worth capturing once state and geometry agree.
    QString Compare() {
        const auto name = [this](const QWidget *widget) -> QString {
            if (!widget)
                return "none";
            if (std::ranges::find(windows_, widget) != std::end(windows_))
                return widget->objectName().isEmpty() ? widget->windowTitle()
                                                      : widget->objectName();
            return widget->accessibleName().isEmpty() ? widget->metaObject()->className()
                                                      : widget->accessibleName();
        };
        if (layouts_ != model_.layouts)
            return QString("lay-outs: %1, the rules say %2").arg(layouts_).arg(model_.layouts);
        for (int w = Game; w <= Rules; ++w) {
            if (windows_[w]->isVisible() != model_.visible[w])
                return QString("visible: %1 is %2")
                    .arg(WinNames[w], windows_[w]->isVisible() ? "shown" : "hidden");
            for (std::size_t i = 0; i < widgets_[w].size(); ++i) {
                const QWidget *widget = widgets_[w][i];
                const Control &control = (*Controls[w])[i];
                QRect expected = model_.Rect(Win(w), int(i));
                // A label takes its size from its text when its window is first shown.
                if (control.kind == Kind::Label) {
                    // The size is learnt once, when the window is visible, and any later change
                    // counts as a fault. Until then the label's own size is used, so only its
                    // position is checked.
                    QSize &size = labelSizes_[w][i];
                    if (size.isEmpty() && model_.visible[w])
                        size = widget->size();
                    expected.setSize(size.isEmpty() ? widget->size() : size);
                }
                if (widget->geometry() != expected)
                    return QString("geometry: %1.%2 at %3, the rules say %4")
                        .arg(WinNames[w], control.name, Rect(widget->geometry()), Rect(expected));
                // isHidden is asked rather than isVisible, which would be false for every control
                // of a window that is not shown.
                if (widget->isHidden() == model_.Shown(Win(w), int(i)))
                    return QString("visible: %1.%2 is %3")
                        .arg(WinNames[w], control.name, widget->isHidden() ? "hidden" : "shown");
            }
            if (model_.visible[w]) {
                const QWidget *expected = widgets_[w][model_.focus[w]];
                // This is the focus a window remembers for itself, so inactive windows are checked
                // too; the application-wide focus is compared further down.
                if (windows_[w]->focusWidget() != expected)
                    return QString("focus: in %1 on %2, the rules say %3")
                        .arg(WinNames[w], name(windows_[w]->focusWidget()), name(expected));
                // Where the model holds no size, the window's size is not checked.
                if (model_.size[w] && windows_[w]->size() != *model_.size[w])
                    return QString("size: %1 is %2 x %3")
                        .arg(WinNames[w])
                        .arg(windows_[w]->width())
                        .arg(windows_[w]->height());
            }
        }
        const QWidget *active = QApplication::activeWindow();
        if (active != ActiveOf(model_.active))
            return QString("active window: %1, the rules say %2")
                .arg(active == &other_ ? "the other program" : name(active),
                     WinNames[model_.active]);
        if (model_.active != Other &&
            QApplication::focusWidget() != widgets_[model_.active][model_.focus[model_.active]])
            return QString("focus: the keyboard goes to %1").arg(name(QApplication::focusWidget()));
        return CompareScreen();
    }

    // What the game window's pixels show, once what is due is painted: each cell of the board
    // in view the white board or the topmost piece there, inside the dotted frame of a focused
    // piece.
    QString CompareScreen() {
        Observe();
        const QImage shot = PaintedWindow(Form1);
        // One row of a cell without its edges: 25 pixels less one on either side, leaving columns
        // 1 to 23.
        const QRgb white[23] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        // The board is 15 cells of 25 pixels each way, so left and top run from 0 to 350.
        for (int top = 0; top < 375; top += 25) {
            for (int left = 0; left < 375; left += 25) {
                // A cell that is only partly in view is skipped: with 360 pixels visible, the row
                // at 350 is left out.
                if (!model_.seen[Game].contains(QRect(left, top, 25, 25)))
                    continue;
                const QPoint cell = model_.offset[Game] + QPoint(left, top);
                int piece = -1;
                // Runs backwards because later siblings are stacked above earlier ones, so the
                // first match is the topmost piece. Controls that are no piece have a negative
                // number.
                for (int i = int(GameControls.size()) - 1; i >= 0 && piece < 0; --i) {
                    const int p = GameControls[i].piece;
                    if (p >= 0 && model_.pieces[p].visible && model_.pieces[p].left == left &&
                        model_.pieces[p].top == top)
                        piece = p;
                }
                for (int y = 1; y < 24; ++y) {
                    // Window coordinates index the image directly, so this holds only where one
                    // designed pixel is one device pixel.
                    const auto *row =
                        reinterpret_cast<const QRgb *>(shot.constScanLine(cell.y() + y));
                    const void *expected =
                        piece < 0
                            ? static_cast<const void *>(white)
                            : reinterpret_cast<const QRgb *>(pictures_[piece].constScanLine(y)) + 1;
                    // Compares 23 pixels of 4 bytes, 92 in all, which relies on both images
                    // storing 32 bits per pixel.
                    if (std::memcmp(row + cell.x() + 1, expected, sizeof white) != 0)
                        return QString("screen: the cell at (%1, %2) does not show %3")
                            .arg(left)
                            .arg(top)
                            .arg(piece < 0   ? QString("the empty board")
                                 : piece < 5 ? QString("item %1").arg(piece + 1)
                                             : QString("the little man"));
                }
            }
        }
        return {};
    }

    Model model_;
    // Indexed by Win, like windows_ and widgets_. The forms are deleted by ReleaseForms, not
    // through these pointers.
    TForm *forms_[3] = {};
    QWidget *windows_[3] = {};
    std::vector<QWidget *> widgets_[3];
    // Keyed by control index; an empty size means that the label has not been seen in a visible
    // window yet.
    std::map<std::size_t, QSize> labelSizes_[3];
    OtherProgram other_;
    QImage pictures_[6];
    int layouts_ = 0;
    QString error_;
};

} // namespace play
