/*
 * Builds three top-level windows from stock Qt widgets, shows the first and runs the event loop.
 * main sets the application font, then calls Frame for each window's title, icon, place and size
 * before the helpers that fill it with controls. Frame has to come before Label, because a label's
 * width is taken from the window's. The helpers keep no state: each widget they create gets the
 * window as its parent, which deletes it.
 */
#include "art/art.h"
#include "tests/shared/designed.h"
#include "windows/maker.h"

#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// The game's three windows as a program without a layer of its own would make them: plain
// widgets at their places, one application font, only the game window shown, no game.
namespace {

// Changes one role in a copy of the palette, for the active, inactive and disabled states alike.
// Children inherit the colour unless they set that role themselves, as the bars do on the white
// game window.
void SetColour(QWidget *widget, QPalette::ColorRole role, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QRect Rect(const designed::Box &box) {
    return {box.left, box.top, box.width, box.height};
}

// The client inside openbox's frame (1 px at the sides and 25 px of caption and bottom edge)
// that makes the designed outer rectangle.
void Frame(QWidget &window, const QString &title, const designed::Box &outer, art::Xpm icon) {
    window.setWindowTitle(title);
    window.setWindowIcon(QIcon(QPixmap(icon.data())));
    // For a top-level window move() places the corner of the frame, while resize() sets the area
    // inside it, so only the size has the frame taken off: an outer 300 × 200 gives a client of
    // 298 × 175.
    window.move(outer.left, outer.top);
    window.resize(outer.width - 2, outer.height - 25);
}

void Button(QWidget *window, const designed::Box &bounds, const QString &caption) {
    (new QPushButton(caption, window))->setGeometry(Rect(bounds));
}

void Arrow(QWidget *window, const designed::Box &box, art::Xpm xpm) {
    const QRect bounds = Rect(box);
    QPixmap glyph(xpm.data());
    // The white pixels become transparent, so that the button's face shows around the black arrow.
    glyph.setMask(glyph.createMaskFromColor(Qt::white));
    auto *button = new QPushButton(window);
    button->setGeometry(bounds);
    button->setIcon(glyph);
    // Otherwise the style's default icon size applies, and a glyph larger than that would be
    // scaled down.
    button->setIconSize(glyph.size());
}

void Picture(QWidget *window, std::pair<int, int> cell, art::Xpm xpm) {
    auto *picture = new QLabel(window);
    picture->setPixmap(QPixmap(xpm.data()));
    picture->setGeometry(cell.first, cell.second, 25, 25);
}

void Bar(QWidget *window, const QRect &bounds) {
    auto *bar = new QWidget(window);
    bar->setGeometry(bounds);
    SetColour(bar, QPalette::Window, QColor(0, 0, 128));
    // A plain child widget does not fill its own background; without this the navy would stay in
    // the palette and the bar would not be seen.
    bar->setAutoFillBackground(true);
}

// A label's font, with its line's height written out so that no text is measured before it is
// shown.
struct LabelFont {
    int pixels;
    int lineHeight;
    bool boldItalic = false;
};
constexpr LabelFont Small{11, 13}, Name{13, 15, true}, Large{24, 27};

// As wide as the window allows.
void Label(QWidget *window, QPoint position, const QString &text, const LabelFont &labelFont,
           QColor colour) {
    // The family comes from the application font, so main has to set that before it makes the
    // first label.
    QFont font = QApplication::font();
    font.setPixelSize(labelFont.pixels);
    font.setBold(labelFont.boldItalic);
    font.setItalic(labelFont.boldItalic);
    auto *label = new QLabel(text, window);
    label->setFont(font);
    SetColour(label, QPalette::WindowText, colour);
    // Reaches from the position to the window's right edge: at x = 48 the width is the window's
    // less 48. The text does not wrap, so anything longer is cut off there.
    label->setGeometry(position.x(), position.y(), window->width() - position.x(),
                       labelFont.lineHeight);
}

} // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    const QColor red(255, 0, 0), maroon(128, 0, 0);

    // The windows are locals declared after the application, so they are destroyed before it, as
    // Qt needs.
    QWidget game;
    Frame(game, designed::GameCaption, designed::GameWindow, art::icon_game);
    SetColour(&game, QPalette::Window, Qt::white);
    Arrow(&game, designed::UpArrow, art::arrow_up);
    Arrow(&game, designed::RightArrow, art::arrow_right);
    Arrow(&game, designed::DownArrow, art::arrow_down);
    Arrow(&game, designed::LeftArrow, art::arrow_left);
    // The last cell ends at 350 + 25 = 375, 3 px short of the bars. This one stops at x = 378,
    // where the other begins, and that one runs down to 378 + 17 = 395, so they meet in the corner
    // without overlapping.
    Bar(&game, {0, 378, 378, 17});
    Bar(&game, {378, 0, 17, 395});
    Button(&game, designed::RestartButton, QStringLiteral("ЗАНОВО"));
    // Where the game's first lay-out puts them.
    const art::Xpm items[] = {art::item1, art::item2, art::item3, art::item4, art::item5};
    // Position i of the round belongs to picture i, so the order of the array matters.
    for (int i = 0; i < 5; ++i)
        Picture(&game, KnownRounds[0][i], items[i]);
    Picture(&game, designed::FigureHome, art::figure);
    Button(&game, designed::InformationButton, QStringLiteral("ИНФОРМАЦИЯ ОБ....."));
    Button(&game, designed::RulesButton, QStringLiteral("ПРАВИЛА"));

    QWidget info;
    Frame(info, designed::InformationCaption, designed::InformationWindow, art::icon_info);
    Label(&info, {8, 8}, QString::fromUtf8(maker::MadeWith), Small, maroon);
    Label(&info, {8, 32}, QStringLiteral("Автор"), Small, maroon);
    Label(&info, {48, 32}, QLatin1Char(' ') + QString::fromUtf8(maker::Author), Name, red);
    Label(&info, {8, 56}, QString::fromUtf8(maker::Notice), Small, maroon);
    Label(&info, {8, 80}, QString::fromUtf8(maker::Email), Large, red);
    Label(&info, {8, 112}, QString::fromUtf8(maker::Website), Large, red);
    Button(&info, designed::InformationCloseButton, QStringLiteral("МОЛОДЦА !!!"));

    QWidget rules;
    Frame(rules, designed::RulesCaption, designed::RulesWindow, art::icon_rules);
    SetColour(&rules, QPalette::Window, Qt::white);
    Label(&rules, {128, 8}, QStringLiteral("Всё вообще предельно просто!"), Small, red);
    Label(&rules, {8, 32}, QStringLiteral("Вам нужно управлять человечком"), Small, maroon);
    Label(&rules, {8, 56}, QStringLiteral("с помощью стрелочек,"), Small, maroon);
    Label(&rules, {8, 104}, QStringLiteral("и собирать все вещи."), Small, maroon);
    Label(&rules, {8, 152}, QStringLiteral("Когда соберйте все веши нажмите кнопку Заново"), Small,
          maroon);
    Label(&rules, {8, 200}, QStringLiteral("Теперь жми кнопку Спасыба"), Small, maroon);
    Button(&rules, designed::RulesCloseButton, QStringLiteral("СПАСЫБА"));
    Button(&rules, designed::RulesRestartButton, QStringLiteral("ЗАНОВО"));
    Arrow(&rules, designed::RulesUpArrow, art::arrow_up);
    Arrow(&rules, designed::RulesRightArrow, art::arrow_right);
    Arrow(&rules, designed::RulesDownArrow, art::arrow_down);
    Arrow(&rules, designed::RulesLeftArrow, art::arrow_left);
    Picture(&rules, {designed::RulesFigure.left, designed::RulesFigure.top}, art::figure);
    // The calls are not in order from left to right: item1 stands first, at 128, and the rest
    // follow 32 px apart, which leaves 7 px between pictures.
    Picture(&rules, {160, 104}, art::item2);
    Picture(&rules, {192, 104}, art::item3);
    Picture(&rules, {128, 104}, art::item1);
    Picture(&rules, {224, 104}, art::item4);
    Picture(&rules, {256, 104}, art::item5);

    // The children were made before this call, so they appear with their window. The other two
    // windows stay hidden and do not keep exec() running once this one is closed, but building
    // them still adds to the time before the first frame.
    game.show();
    return application.exec();
}
