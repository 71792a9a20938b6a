#include "art/art.h"
#include "windows/maker.h"

#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// The game's three windows as a program without a layer of its own would make them: plain
// widgets at their places, one application font, only the game window shown, no game.
namespace {

void SetColour(QWidget *widget, QPalette::ColorRole role, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// The client rectangle inside openbox's frame that makes the designed outer one.
void Frame(QWidget &window, const QString &title, const QRect &client, art::Xpm icon) {
    window.setWindowTitle(title);
    window.setWindowIcon(QIcon(QPixmap(icon)));
    window.move(client.topLeft());
    window.resize(client.size());
}

void Button(QWidget *window, const QRect &bounds, const QString &caption) {
    (new QPushButton(caption, window))->setGeometry(bounds);
}

void Arrow(QWidget *window, const QRect &bounds, art::Xpm xpm) {
    QPixmap glyph(xpm);
    glyph.setMask(glyph.createMaskFromColor(Qt::white));
    auto *button = new QPushButton(window);
    button->setGeometry(bounds);
    button->setIcon(glyph);
    button->setIconSize(glyph.size());
}

void Picture(QWidget *window, QPoint position, art::Xpm xpm) {
    auto *picture = new QLabel(window);
    picture->setPixmap(QPixmap(xpm));
    picture->setGeometry({position, QSize(25, 25)});
}

void Bar(QWidget *window, const QRect &bounds) {
    auto *bar = new QWidget(window);
    bar->setGeometry(bounds);
    SetColour(bar, QPalette::Window, QColor(0, 0, 128));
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
    QFont font = QApplication::font();
    font.setPixelSize(labelFont.pixels);
    font.setBold(labelFont.boldItalic);
    font.setItalic(labelFont.boldItalic);
    auto *label = new QLabel(text, window);
    label->setFont(font);
    SetColour(label, QPalette::WindowText, colour);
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

    QWidget game;
    Frame(game, QStringLiteral("Тюпалка"), {291, 244, 558, 442}, art::icon_game);
    SetColour(&game, QPalette::Window, Qt::white);
    Arrow(&game, {448, 56, 49, 49}, art::arrow_up);
    Arrow(&game, {496, 104, 49, 49}, art::arrow_right);
    Arrow(&game, {448, 152, 51, 49}, art::arrow_down);
    Arrow(&game, {400, 104, 49, 49}, art::arrow_left);
    Bar(&game, {0, 378, 378, 17});
    Bar(&game, {378, 0, 17, 395});
    Button(&game, {400, 304, 145, 25}, QStringLiteral("ЗАНОВО"));
    // Where the game's first lay-out puts them.
    Picture(&game, {0, 0}, art::item1);
    Picture(&game, {300, 50}, art::item2);
    Picture(&game, {75, 225}, art::item3);
    Picture(&game, {100, 50}, art::item4);
    Picture(&game, {125, 125}, art::item5);
    Picture(&game, {350, 350}, art::figure);
    Button(&game, {400, 336, 145, 25}, QStringLiteral("ИНФОРМАЦИЯ ОБ....."));
    Button(&game, {400, 368, 145, 25}, QStringLiteral("ПРАВИЛА"));

    QWidget info;
    Frame(info, QStringLiteral("Инфушка"), {384, 317, 284, 197}, art::icon_info);
    Label(&info, {8, 8}, QString::fromUtf8(maker::MadeWith), Small, maroon);
    Label(&info, {8, 32}, QStringLiteral("Автор"), Small, maroon);
    Label(&info, {48, 32}, QLatin1Char(' ') + QString::fromUtf8(maker::Author), Name, red);
    Label(&info, {8, 56}, QString::fromUtf8(maker::Notice), Small, maroon);
    Label(&info, {8, 80}, QString::fromUtf8(maker::Email), Large, red);
    Label(&info, {8, 112}, QString::fromUtf8(maker::Website), Large, red);
    Button(&info, {64, 152, 137, 25}, QStringLiteral("МОЛОДЦА !!!"));

    QWidget rules;
    Frame(rules, QStringLiteral("ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!"), {358, 341, 431, 248},
          art::icon_rules);
    SetColour(&rules, QPalette::Window, Qt::white);
    Label(&rules, {128, 8}, QStringLiteral("Всё вообще предельно просто!"), Small, red);
    Label(&rules, {8, 32}, QStringLiteral("Вам нужно управлять человечком"), Small, maroon);
    Label(&rules, {8, 56}, QStringLiteral("с помощью стрелочек,"), Small, maroon);
    Label(&rules, {8, 104}, QStringLiteral("и собирать все вещи."), Small, maroon);
    Label(&rules, {8, 152}, QStringLiteral("Когда соберйте все веши нажмите кнопку Заново"), Small,
          maroon);
    Label(&rules, {8, 200}, QStringLiteral("Теперь жми кнопку Спасыба"), Small, maroon);
    Button(&rules, {168, 200, 137, 25}, QStringLiteral("СПАСЫБА"));
    Button(&rules, {272, 152, 145, 25}, QStringLiteral("ЗАНОВО"));
    Arrow(&rules, {128, 56, 41, 41}, art::arrow_up);
    Arrow(&rules, {168, 56, 41, 41}, art::arrow_right);
    Arrow(&rules, {208, 56, 41, 41}, art::arrow_down);
    Arrow(&rules, {248, 56, 41, 41}, art::arrow_left);
    Picture(&rules, {190, 22}, art::figure);
    Picture(&rules, {160, 104}, art::item2);
    Picture(&rules, {192, 104}, art::item3);
    Picture(&rules, {128, 104}, art::item1);
    Picture(&rules, {224, 104}, art::item4);
    Picture(&rules, {256, 104}, art::item5);

    game.show();
    return application.exec();
}
