// grabscreen: saves what the X server shows as a PNG file.
//
//   grabscreen OUTPUT.png
//
// Meant for a virtual X server (Xvfb) that shows one program's windows.
// Exits 1 when nothing could be grabbed or saved.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: grabscreen OUTPUT.png\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "grabscreen: no screen\n");
        return 1;
    }
    const QPixmap shot = screen->grabWindow(0);
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "grabscreen: could not grab or save the screen\n");
        return 1;
    }
    return 0;
}
