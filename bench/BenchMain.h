#pragma once
// The one main of every benchmark program (BenchMain.cpp). It makes the Qt
// application, reads Google Benchmark's flags (any other argument ends the
// program), runs the benchmarks the program's file registered with
// BENCHMARK(...) and ends. A program that needs more says so once, at
// namespace scope of its file:
//
//     const bench::Program program(bench::Program::Windows, PrepareDatabase);

namespace bench {

class Program
{
public:
    enum Application {
        Console, // a QCoreApplication
        Windows, // a QApplication, on the offscreen platform unless QT_QPA_PLATFORM names one
    };
    // Runs once the flags are read, before the first benchmark: a set-up
    // shared by all of them. It says itself what went wrong; false ends the
    // program with exit code 1.
    using Prepare = bool (*)();

    explicit Program(Application application, Prepare prepare = nullptr);
};

} // namespace bench
