#include <QApplication>
#include <QPushButton>
#include <QWidget>

// The floor for the game's start-up: an empty top-level window of the game window's client size
// at its place, white like the game window, so that the probe knows its first frame. With the
// argument "caption" it also shows one button with a caption in the game's font, the least
// text the game's first frame needs.
int main(int argc, char **argv) {
    QApplication application(argc, argv);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.resize(558, 442);
    window.move(291, 244);
    if (argc > 1 && QByteArray(argv[1]) == "caption") {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        auto *button = new QPushButton(QStringLiteral("ЗАНОВО"), &window);
        button->setFont(font);
        button->setGeometry(400, 304, 145, 25);
    }
    window.show();
    return application.exec();
}
