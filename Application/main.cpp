#include "Ui/Shell/TavrinApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmor Vudozuradozid"));
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    // The main window hides rather than closes; only Exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    CTavrinApp tavrin;
    if (!tavrin.InitInstance())
        return 0;
    return QApplication::exec();
}
