#include "BenchMain.h"

#include <QApplication>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Setup
{
    bench::Program::Application application = bench::Program::Console;
    bench::Program::Prepare prepare = nullptr;
};

// Filled by the program's registration while statics are made, before main.
Setup& ProgramSetup()
{
    static Setup setup;
    return setup;
}

} // namespace

bench::Program::Program(Application application, Prepare prepare)
{
    ProgramSetup() = Setup{application, prepare};
}

int main(int argc, char** argv)
{
    const Setup& setup = ProgramSetup();
    std::unique_ptr<QCoreApplication> application;
    if (setup.application == bench::Program::Windows) {
        // Windows, fonts and the PDF printer need a GUI application, not a screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (setup.prepare && !setup.prepare())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
