#include <QApplication>
#include <QWidget>

// Another program for the tests of the real program: one empty window with the caption given.
int main(int argc, char **argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QApplication::arguments().value(1));
    window.show();
    return QApplication::exec();
}
