#include "Support/TestRun.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Test discovery runs this program without CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunTests(argc, argv);
}
