/*
 * Turns random numbers into one action of a player. A roll from 0 to 99 picks the kind of action,
 * its bands being tested in rising order, and further draws pick the window, control, point, key
 * or size. An attempt that finds no usable point falls through to a later band or becomes a Tab.
 * The choice reads the model without changing it; what moves on is the generator.
 */
#include "random_play_chooser.h"

#include <cstdlib>

namespace play {

Action Choose(std::mt19937_64 &random, const Model &model) {
    const auto below = [&random](int n) { return int(random() % std::uint64_t(n)); };
    std::vector<Win> shown;
    for (int w = Game; w <= Rules; ++w) {
        if (model.visible[w])
            shown.push_back(Win(w));
    }
    const Win window = shown[below(int(shown.size()))];
    // shown is filled in the order Game, Info, Rules, so skipping its first entry leaves the
    // windows besides the game while that one is visible. With a single window the result is Game,
    // which the closing bands below refuse.
    const Win other = shown.size() > 1 ? shown[1 + below(int(shown.size()) - 1)] : Game;
    const auto reachable = [&model](Win w, QPoint point) {
        // A null point, (0, 0), stands for no point found. A window without a recorded size is not
        // checked for bounds.
        return !point.isNull() &&
               (!model.size[w] || QRect(QPoint(), *model.size[w]).contains(point));
    };
    // Well inside a control: the edge of a button belongs to the style.
    const auto inside = [&](Win w, int control) {
        // A piece of 25 by 25 leaves 15 by 15 points, 5 to 19 from its corner. A control must be
        // more than 10 pixels each way, or below gets no range to draw from.
        const QRect r = model.Rect(w, control).adjusted(5, 5, -5, -5);
        return QPoint(r.left() + below(r.width()), r.top() + below(r.height()));
    };
    const int roll = below(100);
    if (roll < 25) {
        // Walks the little man towards the nearest item, or deals anew when all are collected.
        const Cell &figure = model.pieces[5];
        int best = -1;
        for (int i = 0; i < 5; ++i) {
            const auto distance = [&](int j) {
                return std::abs(model.pieces[j].left - figure.left) +
                       std::abs(model.pieces[j].top - figure.top);
            };
            if (model.pieces[i].visible && (best < 0 || distance(i) < distance(best)))
                best = i;
        }
        // These are indices into GameControls: 0 to 3 are up, right, down and left, and 6 is the
        // restart button.
        int arrow = 6;
        if (best >= 0) {
            const int dx = model.pieces[best].left - figure.left;
            const int dy = model.pieces[best].top - figure.top;
            // When both distances remain, a coin decides the axis. With the figure at (350, 350)
            // and the item at (300, 350), dx is -50 and dy is 0, which gives 3, left.
            arrow = dx != 0 && (dy == 0 || below(2)) ? (dx > 0 ? 1 : 3) : (dy > 0 ? 2 : 0);
        }
        const QPoint point = inside(Game, arrow);
        if (reachable(Game, point))
            return Action::ClickAt(Game, point);
    }
    if (roll < 55) {
        // Mostly on a control; sometimes anywhere in the window.
        const auto &controls = *Controls[window];
        QRect area;
        for (std::size_t i = 0; i < controls.size(); ++i)
            area |= model.Rect(window, int(i));
        area.adjust(0, 0, 8, 8);
        if (model.size[window])
            area &= QRect(QPoint(1, 1), *model.size[window] - QSize(2, 2));
        QPoint point;
        const int control = below(int(controls.size()) + 2);
        if (control < int(controls.size()) && model.Shown(window, control)) {
            point = inside(window, control);
        } else if (!area.isEmpty()) {
            point = {area.left() + below(area.width()), area.top() + below(area.height())};
            for (std::size_t i = 0; i < controls.size(); ++i) {
                // A stray point on a button is dropped, because it could hit the edge that inside
                // avoids; the action then becomes a Tab.
                if (controls[i].kind == Kind::Button && model.Rect(window, int(i)).contains(point))
                    point = {};
            }
        }
        if (reachable(window, point))
            return Action::ClickAt(window, point);
        return Action::Press(Qt::Key_Tab);
    }
    if (roll < 80)
        return Action::Press(Keys[below(int(std::size(Keys)))].first);
    if (roll < 86)
        return Action::On(Act::Activate, window);
    if (roll < 88)
        return Action::On(Act::ActivateOther, Other);
    // With the game alone in view, rolls 88 to 94 fail both closing tests and end as activating
    // the game.
    if (roll < 92 && other != Game)
        return Action::On(Act::TitleBarClose, other);
    if (roll < 95 && other != Game)
        return Action::On(Act::WindowManagerClose, other);
    if (roll < 97)
        return Action::On(Act::Activate, Game);
    const QSize size = below(2) ? QSize(600, 480) : QSize(40 + below(700), 40 + below(560));
    return {Act::Resize, window, {}, Qt::Key_unknown, size};
}

} // namespace play
