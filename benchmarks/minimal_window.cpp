// The reference for start-up and memory: the smallest Qt Widgets window, one label
// on the same cream the game's window shows.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel label("Velnary");
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(255, 251, 240));
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    label.setWindowTitle("Velnary reference");
    label.resize(523, 435);
    label.show();
    return application.exec();
}
