/*
 * Runs a table of cases against the real game on one desktop, each case a list of steps that act
 * on the windows or check what the screen shows. The environment picks the desktop, whose driver
 * serves all rows, and the screen size, which picks the rows. For each row the game is started,
 * its steps are carried out in order until one fails, and the game is stopped. Actions go through
 * the driver, while most checks compare screenshots with the program's pictures and designed
 * measures, often retried until they hold or patience runs out. Some steps leave state that later
 * ones read: the expected board, the window's look before a resize and the words heard.
 */
#include "art/art.h"
#include "cases.h"
#include "driver.h"
#include "pixels.h"
#include "real_program.h"

#include <QColor>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

// The table of a player's cases on the desktop of desktops.txt that TYUPALKA_PLAYER_DESKTOP names,
// each case whose screen is TYUPALKA_PLAYER_SCREEN.
namespace {

using namespace cases;

// Long enough for a round the program should not deal to show up.
constexpr int Quiet = 1000;
// Long enough for a window to be drawn anew.
constexpr int Drawn = 300;

// Indexed by the enumerator's value, so the order has to follow that of Win. Besides naming
// windows in messages, these are the titles that the Title step expects.
const char *NameOf(Win window) {
    const char *const names[] = {designed::GameCaption, designed::InformationCaption,
                                 designed::RulesCaption, "another program"};
    return names[int(window)];
}

QRect Rect(const designed::Box &box) {
    return {box.left, box.top, box.width, box.height};
}

// Whether the row or column runs in one colour, but for its last pixel: at a fractional scale a
// window system may show a pixel less than the client.
bool Uniform(const QImage &image, int fixed, bool row) {
    // An image 300 pixels wide gives 299 here, so pixels 0 to 298 are compared and the last is
    // left out.
    const int length = (row ? image.width() : image.height()) - 1;
    const QRgb first = row ? image.pixel(0, fixed) : image.pixel(fixed, 0);
    for (int i = 1; i < length; ++i) {
        if ((row ? image.pixel(i, fixed) : image.pixel(fixed, i)) != first)
            return false;
    }
    return true;
}

// Compares the line at the same position in both images. A pixel that the reference does not reach
// counts as a difference, so a line longer than the reference does not pass.
bool SameLine(const QImage &image, const QImage &reference, int fixed, bool row) {
    const int length = row ? image.width() : image.height();
    for (int i = 0; i < length; ++i) {
        const QPoint at = row ? QPoint(i, fixed) : QPoint(fixed, i);
        if (!reference.rect().contains(at) || image.pixel(at) != reference.pixel(at))
            return false;
    }
    return true;
}

} // namespace

// Qt Test calls initTestCase once, then row for each line that row_data adds, with cleanup after
// each. One object serves all rows, so row has to reset what an earlier one left in the fields.
class PlayerTest : public QObject {
    Q_OBJECT

  private slots:
    // When the desktop is unknown the check fails and Qt Test runs no rows, so the other methods
    // can count on driver_ being set.
    void initTestCase() {
        name_ = qEnvironmentVariable("TYUPALKA_PLAYER_DESKTOP");
        const auto known = std::ranges::find_if(
            Desktops, [this](const DesktopRow &desktop) { return name_ == desktop.name; });
        QVERIFY2(known != std::end(Desktops), "TYUPALKA_PLAYER_DESKTOP names no desktop");
        desktop_ = known->desktop;
        driver_ = known->driver();
    }

    // This also follows a row that was skipped or failed, so a driver has to accept StopGame when
    // no game was started.
    void cleanup() { driver_->StopGame(); }

    // The rows carry an index into Table. TYUPALKA_PLAYER_SCREENS lists the sizes that have a run,
    // parted by spaces, and TYUPALKA_PLAYER_SCREEN is the size of this one, written like 1024x768.
    void row_data() {
        QTest::addColumn<int>("index");
        const QStringList screens = qEnvironmentVariable("TYUPALKA_PLAYER_SCREENS").split(' ');
        const QString screen = qEnvironmentVariable("TYUPALKA_PLAYER_SCREEN");
        for (std::size_t i = 0; i < Table.size(); ++i) {
            const QSize wanted = Table[i].screen;
            const QString size = QString("%1x%2").arg(wanted.width()).arg(wanted.height());
            // A case is checked against the list even when it belongs to another run, since a size
            // that no run has would otherwise leave the case out everywhere without a word.
            if (!screens.contains(size))
                QFAIL(qPrintable(QString("no test has the screen of: %1").arg(Table[i].name)));
            if (size == screen)
                QTest::newRow(Table[i].name) << int(i);
        }
    }

    void row() {
        QFETCH(int, index);
        const Case &row = Table[index];
        // A row that names this desktop as an exception is skipped before the game is started.
        for (const Exception &exception : row.exceptions) {
            if (std::ranges::find(exception.desktops, desktop_) != exception.desktops.end())
                QSKIP(qPrintable(QString("not applicable: ") + exception.reason));
        }
        scale_ = row.scale / 100.0;
        // The last value tells the driver whether any step wants to know what a screen reader is
        // told. The whole is kept in start_ because some steps start the game again.
        start_ = {
            row.scale, row.arguments, row.locale, row.touch,
            std::ranges::any_of(row.steps, [](const Step &step) { return step.op == Op::Heard; })};
        told_.clear();
        references_.clear();
        // The board as the game begins: the figure at 350, 350 and the first known round. Cues
        // relies on these until a Board step sets others.
        figure_ = {350, 350};
        round_ = 0;
        QVERIFY2(driver_->StartGame(start_), "the game window does not come");
        // The driver may show the game at another scale than the one asked for. From here on
        // scale_ is what is really shown, while start_.scale keeps the percentage asked for.
        scale_ = driver_->ShownScale(scale_);
        for (std::size_t i = 0; i < row.steps.size(); ++i) {
            step_ = int(i) + 1;
            try {
                Do(row.steps[i]);
            } catch (const Lacking &lacking) {
                // A driver throws Lacking for an operation it does not have. That is a failure and
                // not a skip, so a gap in a driver has to be written into the row as an exception
                // with its reason.
                QFAIL(At(QString("the %1 driver has no %2: the row is to say why it is not "
                                 "applicable there")
                             .arg(name_, lacking.operation)));
            }
            // A failed check inside Do returns from Do alone, so the row has to look for the
            // failure itself, or the steps after it would run on a wrong state.
            if (QTest::currentTestFailed())
                return;
        }
    }

  private:
    // The step's number in the row, for the failure's message.
    QByteArray At(const QString &what) const {
        return QString("step %1: %2").arg(step_).arg(what).toUtf8();
    }

    // A null image means that the window has no client area on the screen now. Checks that are
    // retried take it as not yet, and the others wait for a picture first.
    QImage ClientImage(Win window) {
        const std::optional<QRect> client = driver_->Client(window);
        return client ? driver_->Screenshot().copy(*client) : QImage();
    }

    // Whether each piece whose cell the screen shows whole stands where it should: a window made
    // smaller shows some of them only, and one of the program's other windows may cover some.
    bool BoardShows(QPoint figure, int round) {
        const std::optional<QRect> area = driver_->Client(Win::Game);
        if (!area)
            return false;
        const QImage client = driver_->Screenshot().copy(*area);
        // The client's visible part in the client's own coordinates. A client of 500 by 500 at
        // -100, 50 on a screen of 1024 by 768 gives 100, 0 with 400 by 500, so a piece in its left
        // 100 pixels is not judged.
        const QRect onScreen =
            area->intersected(QRect(QPoint(), driver_->Screen())).translated(-area->topLeft());
        // A page fitted to a small screen draws the board smaller than the display's scale.
        const std::optional<double> drawn = driver_->DrawnScale(Win::Game);
        // A drawn scale within 0.01 of the display's counts as the same and the exact comparison
        // is used. Beyond that the pieces are looked for with ShowsNear, which allows for other
        // rounding.
        const bool fitted = drawn && std::abs(*drawn - scale_) > 0.01;
        const double scale = fitted ? *drawn : scale_;
        QList<QRect> covers;
        const QList<Win> stacking = driver_->Stacking();
        // The stacking runs from the bottom up, so the windows after the game are those above it.
        // If the game is not in the list, indexOf gives -1, i starts at 0 and the loop ends at
        // once.
        for (qsizetype i = stacking.indexOf(Win::Game) + 1; i > 0 && i < stacking.size(); ++i) {
            if (const std::optional<QRect> outer = driver_->Outer(stacking[i]))
                covers << outer->translated(-area->topLeft());
        }
        std::vector<std::pair<QPoint, art::Xpm>> pieces{{figure, art::figure}};
        const art::Xpm items[] = {art::item1, art::item2, art::item3, art::item4, art::item5};
        // A negative round stands for a board whose items are not known; then the figure alone is
        // checked.
        for (int i = 0; i < 5 && round >= 0; ++i)
            pieces.emplace_back(QPoint(KnownRounds[round][i].first, KnownRounds[round][i].second),
                                items[i]);
        int seen = 0;
        for (const auto &[cell, picture] : pieces) {
            // At a scale of 1.5 the cell at 50, 100 lies at 75, 150 and is 38 pixels square, 37.5
            // rounded.
            const QRect cellArea(cell * scale, QSize(25, 25) * scale);
            const bool covered = std::ranges::any_of(
                covers, [&cellArea](const QRect &cover) { return cover.intersects(cellArea); });
            // A piece cut by the screen's edge or touched by a window above is passed over, as its
            // pixels say nothing about the board.
            if (!onScreen.contains(cellArea) || covered)
                continue;
            if (!(fitted ? ShowsNear(client, cell, picture, scale)
                         : Shows(client, cell, picture, Display())))
                return false;
            ++seen;
        }
        // If no piece could be judged the answer is no; otherwise a board wholly covered or off
        // the screen would pass.
        return seen > 0;
    }

    // Whether the window's title bar, above its client, shows the program's icon at one of the
    // sizes it was drawn at.
    bool ShowsIcon(Win window) {
        const std::optional<QRect> outer = driver_->Outer(window);
        const std::optional<QRect> client = driver_->Client(window);
        // A client that begins at the frame's top leaves no strip above it to search. With the
        // frame at 100 and the client at 126 the strip is 26 pixels high, so the icons of 32 and
        // 48 pixels cannot match.
        if (!outer || !client || client->top() <= outer->top())
            return false;
        const QImage bar = driver_->Screenshot().copy(outer->left(), outer->top(), outer->width(),
                                                      client->top() - outer->top());
        return std::ranges::any_of(
            std::array{art::app_icon_16, art::app_icon_22, art::app_icon_32, art::app_icon_48},
            [&bar](art::Xpm icon) { return ShowsAnywhere(bar, icon); });
    }

    // The controls of the game window that wear the focus cue, by name.
    QStringList Cues() {
        // Buttons are found by the dotted row inside their face. The items and the figure are
        // judged the other way round: one that does not look as drawn at its expected place is
        // taken to wear the cue. The answer therefore depends on figure_ and round_ matching the
        // board that is shown.
        const QImage client = ClientImage(Win::Game);
        QStringList cues;
        if (client.isNull())
            return cues;
        for (const Control &button : {Up, Right, Down, Left, Restart, OpenInformation, OpenRules}) {
            if (WearsCue(client, button.box, scale_))
                cues << button.name;
        }
        const art::Xpm items[] = {art::item1, art::item2, art::item3, art::item4, art::item5};
        for (int i = 0; i < 5 && round_ >= 0; ++i) {
            const auto [left, top] = KnownRounds[round_][i];
            if (!Shows(client, {left, top}, items[i], Display()))
                cues << QString("item%1").arg(i + 1);
        }
        if (!Shows(client, figure_, art::figure, Display()))
            cues << "figure";
        return cues;
    }

    // Whether the window shows a horizontal and a vertical scroll bar. As designed, the windows'
    // bottom and right margins are plain; once resized, they show what the window showed there
    // before.
    std::pair<bool, bool> ScrollBars(Win window) {
        // The lines read are the second from the bottom and the second from the right: row 298 and
        // column 398 in a client of 400 by 300. The window must have a picture, which the caller
        // waits for.
        const QImage client = ClientImage(window);
        const int bottom = client.height() - 2, right = client.width() - 2;
        const auto reference = references_.find(window);
        // Without a resize in this row there is no earlier picture, and a margin of more than one
        // colour is taken for a scroll bar.
        if (reference == references_.end())
            return {!Uniform(client, bottom, true), !Uniform(client, right, false)};
        return {!SameLine(client, reference->second, bottom, true),
                !SameLine(client, reference->second, right, false)};
    }

    // The checks are Qt Test macros that record a failure and return from here. Those that try
    // again evaluate their whole expression each time, so every attempt takes a fresh screenshot
    // or asks the driver anew.
    void Do(const Step &step) {
        switch (step.op) {
        case Op::Press: {
            // The click goes to the middle of the control in designed pixels, not scaled here: a
            // box at 10 that is 75 wide is clicked at 47.
            const designed::Box &box = step.control.box;
            driver_->Click(step.window, {box.left + box.width / 2, box.top + box.height / 2});
            break;
        }
        case Op::Keys:
            driver_->Keys(step.keys);
            break;
        case Op::Close:
            driver_->Close(step.window);
            break;
        case Op::CloseBox:
            driver_->CloseBox(step.window);
            break;
        case Op::StartAnotherProgram:
            driver_->StartAnotherProgram();
            break;
        case Op::SwitchTo:
            driver_->SwitchTo(step.window);
            break;
        case Op::Resize: {
            const std::optional<QRect> client = driver_->Client(step.window);
            QVERIFY2(client, At("the window to resize is not shown"));
            // The picture has to be taken before the window changes, since ScrollBars compares the
            // resized window's margins with it. A second resize of the same window replaces it.
            references_[step.window] = ClientImage(step.window);
            // A width or height of 0 in the step keeps the client's present one. Others are
            // designed pixels: 200 at a scale of 1.5 asks for 300.
            const QSize size(step.size.width() ? int(step.size.width() * scale_) : client->width(),
                             step.size.height() ? int(step.size.height() * scale_)
                                                : client->height());
            driver_->Resize(step.window, size);
            QTRY_COMPARE_WITH_TIMEOUT(driver_->Client(step.window).value_or(QRect()).size(), size,
                                      Patience);
            break;
        }
        case Op::Drag: {
            const std::optional<QRect> before = driver_->Outer(step.window);
            QVERIFY2(before, At("the window to drag is not shown"));
            driver_->Drag(step.window, step.by);
            // The window may land off the asked distance by the scale rounded up, so by 2 pixels
            // at 1.5. While the window has no frame its old place is used, which counts as no
            // movement.
            const auto moved = [&] {
                const QPoint by =
                    driver_->Outer(step.window).value_or(*before).topLeft() - before->topLeft();
                return std::abs(by.x() - step.by.x()) <= std::ceil(scale_) &&
                       std::abs(by.y() - step.by.y()) <= std::ceil(scale_);
            };
            QTRY_VERIFY2_WITH_TIMEOUT(moved(),
                                      At(QString("%1 did not move by %2, %3")
                                             .arg(NameOf(step.window))
                                             .arg(step.by.x())
                                             .arg(step.by.y())),
                                      Patience);
            break;
        }
        case Op::Turn:
            driver_->Turn();
            break;
        case Op::DeclineActivations:
            driver_->DeclineActivations();
            break;
        case Op::Minimise:
            driver_->Minimise(step.window);
            break;
        case Op::Restore:
            driver_->Restore(step.window);
            break;
        case Op::Board:
        case Op::BoardStays:
            // Kept for a later Cue step, which looks for the items and the figure at these places.
            figure_ = step.figure;
            round_ = step.round;
            QTRY_VERIFY2_WITH_TIMEOUT(
                BoardShows(step.figure, step.round),
                At(QString("the board shows no round %1 with the figure at %2, %3")
                       .arg(step.round + 1)
                       .arg(step.figure.x())
                       .arg(step.figure.y())),
                Patience);
            // The board has been right once by now; the second look catches a change that comes
            // late.
            if (step.op == Op::BoardStays) {
                QTest::qWait(Quiet);
                QVERIFY2(BoardShows(step.figure, step.round), At("the board changed by itself"));
            }
            break;
        case Op::KeysIn:
            QTRY_VERIFY2_WITH_TIMEOUT(driver_->Focused() == step.window,
                                      At(QString("the keys go to %1, not %2")
                                             .arg(NameOf(driver_->Focused()), NameOf(step.window))),
                                      Patience);
            break;
        case Op::Hidden:
            // A window counts as hidden when the driver has no outer rectangle for it, and as
            // shown when it has one.
            QTRY_VERIFY2_WITH_TIMEOUT(!driver_->Outer(step.window),
                                      At(QString("%1 is still shown").arg(NameOf(step.window))),
                                      Patience);
            break;
        case Op::Shown:
            QTRY_VERIFY2_WITH_TIMEOUT(driver_->Outer(step.window),
                                      At(QString("%1 is not shown").arg(NameOf(step.window))),
                                      Patience);
            break;
        // The pictures and both sets of boxes run up, right, down, left and are matched by index,
        // so their order has to stay the same. Any window but the rules is measured by the game's
        // buttons.
        case Op::Glyphs: {
            const art::Xpm glyphs[] = {art::arrow_up, art::arrow_right, art::arrow_down,
                                       art::arrow_left};
            const designed::Box game[] = {Up.box, Right.box, Down.box, Left.box};
            const designed::Box rules[] = {designed::RulesUpArrow, designed::RulesRightArrow,
                                           designed::RulesDownArrow, designed::RulesLeftArrow};
            for (int i = 0; i < 4; ++i)
                QTRY_VERIFY2_WITH_TIMEOUT(GlyphShows(ClientImage(step.window),
                                                     step.window == Win::Rules ? rules[i] : game[i],
                                                     glyphs[i], Display()),
                                          At(QString("the glyph of arrow %1 of %2 is not as drawn")
                                                 .arg(i + 1)
                                                 .arg(NameOf(step.window))),
                                          Patience);
            break;
        }
        case Op::PlacedAtScale: {
            // Indexed by Win, so only the program's own three windows can be named in this step,
            // as in the Outer and Client steps.
            const designed::Box boxes[] = {designed::GameWindow, designed::InformationWindow,
                                           designed::RulesWindow};
            const QRect designed = Rect(boxes[int(step.window)]);
            QTRY_VERIFY_WITH_TIMEOUT(driver_->Outer(step.window).has_value(), Patience);
            const QRect outer = *driver_->Outer(step.window);
            // The frame need not grow with the scale.
            const QSize slack = outer.size() - designed.size() * scale_;
            // The corner may be off by 2 pixels, both directions added, and each side by 10. A
            // window designed 400 wide passes at 1.5 with 590 to 610 pixels.
            QVERIFY2((outer.topLeft() - designed.topLeft() * scale_).manhattanLength() <= 2 &&
                         std::abs(slack.width()) <= 10 && std::abs(slack.height()) <= 10,
                     At(QString("%1 stands at %2, %3, %4 × %5")
                            .arg(NameOf(step.window))
                            .arg(outer.x())
                            .arg(outer.y())
                            .arg(outer.width())
                            .arg(outer.height())));
            break;
        }
        // Measures the client at the row's scale, then starts the game again at 100 % without
        // arguments and compares. A plain width of 300 at 1.5 allows 449 to 451. The plain game is
        // left running while scale_ keeps the row's value, so a step that measures by scale_ does
        // not belong after this one.
        case Op::ClientScaled: {
            QTRY_VERIFY_WITH_TIMEOUT(driver_->Client(step.window).has_value(), Patience);
            const QSize scaled = driver_->Client(step.window)->size();
            driver_->StopGame();
            QVERIFY(driver_->StartGame({100, {}, start_.locale, start_.touch}));
            QTRY_VERIFY_WITH_TIMEOUT(driver_->Client(step.window).has_value(), Patience);
            const QSize plain = driver_->Client(step.window)->size();
            QVERIFY2(std::abs(Display().Scaled(plain.width()) - scaled.width()) <= 1 &&
                         std::abs(Display().Scaled(plain.height()) - scaled.height()) <= 1,
                     At(QString("the client is %1 × %2 at this scale, %3 × %4 at 100 %")
                            .arg(scaled.width())
                            .arg(scaled.height())
                            .arg(plain.width())
                            .arg(plain.height())));
            break;
        }
        case Op::Outer: {
            const designed::Box boxes[] = {designed::GameWindow, designed::InformationWindow,
                                           designed::RulesWindow};
            const QRect designed = Rect(boxes[int(step.window)]);
            // Place and size are compared exactly and without scaling, so this step suits a row
            // shown at 100 %.
            QTRY_COMPARE_WITH_TIMEOUT(driver_->Outer(step.window).value_or(QRect()), designed,
                                      Patience);
            break;
        }
        case Op::Client: {
            const designed::Extent clients[] = {designed::GameClient, designed::InformationClient,
                                                designed::RulesClient};
            const designed::Extent client = clients[int(step.window)];
            // Only the size is compared, and exactly; where the client stands does not matter.
            const QSize scaled(Display().Scaled(client.width), Display().Scaled(client.height));
            QTRY_COMPARE_WITH_TIMEOUT(driver_->Client(step.window).value_or(QRect()).size(), scaled,
                                      Patience);
            break;
        }
        case Op::Cue:
            // The whole list is compared, so a second control that wears the cue fails the step as
            // much as none does.
            QTRY_COMPARE_WITH_TIMEOUT(Cues(), QStringList{step.control.name}, Patience);
            break;
        case Op::Above: {
            const QList<Win> stacking = driver_->Stacking();
            // Looked at once, without waiting. The other window has to be in the list, since a
            // missing one has the index -1 and anything would stand above it. A missing first
            // window fails by the same -1.
            QVERIFY2(
                stacking.contains(step.other) &&
                    stacking.indexOf(step.window) > stacking.indexOf(step.other),
                At(QString("%1 is not above %2").arg(NameOf(step.window), NameOf(step.other))));
            break;
        }
        case Op::TaskBar:
            // The list has to hold the game and nothing else, so an entry for the information or
            // the rules window fails too.
            QTRY_COMPARE_WITH_TIMEOUT(driver_->TaskBarEntries(), QList<Win>{Win::Game}, Patience);
            break;
        case Op::Ended:
            // The exit code has no value while the game runs, so it is waited for first and read
            // only then.
            QTRY_VERIFY2_WITH_TIMEOUT(driver_->ExitCode().has_value(), At("the game runs on"),
                                      Patience);
            QCOMPARE(*driver_->ExitCode(), 0);
            break;
        case Op::Bars: {
            QTRY_VERIFY_WITH_TIMEOUT(!ClientImage(Win::Game).isNull(), Patience);
            // The client may have its place before its content is painted, and the pixels below
            // are each checked once, without another try.
            QTest::qWait(Drawn);
            const QImage client = ClientImage(Win::Game);
            for (const designed::Box &bar : {designed::BottomBar, designed::RightBar}) {
                const TRect area =
                    Display().Scaled(TRect{bar.left, bar.top, bar.width, bar.height});
                for (int y = area.Top; y < area.Top + area.Height; ++y) {
                    for (int x = area.Left; x < area.Left + area.Width; ++x) {
                        QVERIFY2(client.pixel(x, y) == qRgb(0, 0, 128),
                                 At(QString("the client's pixel %1, %2 is %3, not navy")
                                        .arg(x)
                                        .arg(y)
                                        .arg(QColor(client.pixel(x, y)).name())));
                    }
                }
            }
            break;
        }
        case Op::ScrollBar:
        case Op::NoScrollBars: {
            QTRY_VERIFY_WITH_TIMEOUT(!ClientImage(step.window).isNull(), Patience);
            QTest::qWait(Drawn);
            const auto [horizontal, vertical] = ScrollBars(step.window);
            // For ScrollBar only the direction that the step names has to show a bar, and the
            // other is not judged. NoScrollBars requires that neither is there.
            const bool seen = step.op == Op::NoScrollBars ? !horizontal && !vertical
                              : step.horizontal           ? horizontal
                                                          : vertical;
            QVERIFY2(seen, At(QString("%1 shows %2 horizontal and %3 vertical scroll bar")
                                  .arg(NameOf(step.window), horizontal ? "a" : "no",
                                       vertical ? "a" : "no")));
            break;
        }
        case Op::WholeOnScreen: {
            QTRY_VERIFY_WITH_TIMEOUT(driver_->Outer(step.window).has_value(), Patience);
            const QRect outer = *driver_->Outer(step.window);
            const QRect area = driver_->WorkArea();
            // The frame may touch the edges of the work area but not cross them.
            QVERIFY2(area.contains(outer),
                     At(QString("%1 stands at %2, %3, %4 × %5, not within the work area at %6, "
                                "%7, %8 × %9")
                            .arg(NameOf(step.window))
                            .arg(outer.x())
                            .arg(outer.y())
                            .arg(outer.width())
                            .arg(outer.height())
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height())));
            break;
        }
        case Op::TitleInReach: {
            // The classic title bar inside the frame, and the piece of it a drag keeps on the
            // screen.
            const auto inReach = [&] {
                const std::optional<QRect> outer = driver_->Outer(step.window);
                if (!outer)
                    return QRect();
                // The scale is the window's own where the driver knows it. At 1, a frame at 100,
                // 100 that is 400 wide has its title at 104, 104 with 392 by 18 pixels.
                const double scale = driver_->DrawnScale(step.window).value_or(scale_);
                const QRect title(outer->topLeft() + QPoint(4, 4) * scale,
                                  QSize(outer->width() - int(8 * scale), int(18 * scale)));
                // The title's full height has to be on the screen, and at least 48 designed pixels
                // of its width. Anything less gives a null rectangle, which the check below takes
                // as out of reach.
                const QRect seen = title.intersected(QRect(QPoint(), driver_->Screen()));
                return seen.height() == title.height() && seen.width() >= 48 * scale ? seen
                                                                                     : QRect();
            };
            QTRY_VERIFY2_WITH_TIMEOUT(!inReach().isNull(),
                                      At(QString("the title bar of %1, at %2, %3, is out of reach")
                                             .arg(NameOf(step.window))
                                             .arg(driver_->Outer(step.window)->x())
                                             .arg(driver_->Outer(step.window)->y())),
                                      Patience);
            break;
        }
        case Op::Unscrolled:
            QVERIFY2(!driver_->Scrolls(), At("the desktop is larger than the screen"));
            break;
        // Shows that the row's arguments change nothing in the look: the client's picture is kept,
        // the game is started again at the same scale without arguments, and both pictures have to
        // agree pixel for pixel. Both times the opening board is waited for, so that no half-drawn
        // window is compared.
        case Op::LooksPlain: {
            QTRY_VERIFY_WITH_TIMEOUT(BoardShows({350, 350}, 0), Patience);
            const QImage given = ClientImage(Win::Game);
            driver_->StopGame();
            QVERIFY(driver_->StartGame({start_.scale, {}, start_.locale, start_.touch}));
            QTRY_VERIFY_WITH_TIMEOUT(BoardShows({350, 350}, 0), Patience);
            QTRY_COMPARE_WITH_TIMEOUT(ClientImage(Win::Game), given, Patience);
            break;
        }
        case Op::NamesEntry:
            QVERIFY(driver_->NamesItsDesktopEntry());
            break;
        case Op::Icon:
            QTRY_VERIFY2_WITH_TIMEOUT(ShowsIcon(step.window),
                                      At(QString("the title bar of %1 shows not the program's icon")
                                             .arg(NameOf(step.window))),
                                      Patience);
            break;
        case Op::Heard: {
            // Each attempt adds what the driver has to tell by then, and only the last words
            // count, so others may come before them. The emptiness test guards last(), which needs
            // an entry.
            const auto heard = [&] {
                told_ << driver_->Told();
                return !told_.isEmpty() && told_.last() == step.words;
            };
            QTRY_VERIFY2_WITH_TIMEOUT(
                heard(),
                At(told_.isEmpty()
                       ? QString("a screen reader was told nothing, not «%1»").arg(step.words)
                       : QString("a screen reader was last told «%1», not «%2»")
                             .arg(told_.last(), step.words)),
                Patience);
            // The next Heard step must not be satisfied by words that this one has already seen.
            told_.clear();
            break;
        }
        case Op::Title: {
            const QStringList titles = driver_->Titles(step.window);
            // Each title that the driver finds for the window has to be the expected one, and
            // finding none is a failure too.
            QVERIFY2(!titles.isEmpty() && titles.count(NameOf(step.window)) == titles.size(),
                     At(QString("the title reads: %1").arg(titles.join(", "))));
            break;
        }
        }
    }

    QString name_;
    Desktop desktop_{};
    std::unique_ptr<Driver> driver_;
    double scale_ = 1;
    // 96 dots per inch stand for 100 %, so a scale of 1.25 gives 120 and 1.5 gives 144. It is
    // built anew on each call and so follows scale_ when the driver corrects it.
    DisplayScale Display() const { return DisplayScale::FromDpi(int(std::lround(96 * scale_))); }
    Start start_;
    int step_ = 0;
    // The figure's place and the round that the last Board step expected, not what was read from
    // the screen.
    QPoint figure_;
    int round_ = 0;
    // Each window's client as it was just before its latest resize in this row. A window not
    // resized has no entry, and ScrollBars judges it by its plain margins.
    std::map<Win, QImage> references_;
    // What a screen reader was told since the last step that looked.
    QStringList told_;
};

// The test opens no window of its own, and QImage works without a GUI application, so a core
// application is enough.
QTEST_GUILESS_MAIN(PlayerTest)
#include "player_test.moc"
