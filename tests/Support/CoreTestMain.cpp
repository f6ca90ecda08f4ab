/*
 * Creates the Qt core application, then runs the tests.
 */
#include "Support/TestRun.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return RunTests(argc, argv);
}
