#include "Ui/Shell/TavrinApp.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_terminationPipe[2] = {-1, -1};

void OnTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_terminationPipe[1], &byte, 1);
}

// SIGTERM (the desktop session ends, or a supervisor stops the program)
// leaves as a confirmed Exit does: the threads are stopped and the settings
// saved. The handler only wakes the main loop, where the work runs.
void EndSessionOnTermination(CTavrinApp& tavrin)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_terminationPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_terminationPipe[0], QSocketNotifier::Read, &tavrin);
    QObject::connect(notifier, &QSocketNotifier::activated, &tavrin, [&tavrin, notifier] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_terminationPipe[0], &byte, 1);
        notifier->setEnabled(false);
        tavrin.EndSession();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmor Vudozuradozid"));
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    // The main window hides rather than closes; only Exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    CTavrinApp tavrin;
    EndSessionOnTermination(tavrin);
    if (!tavrin.InitInstance())
        return 0;
    return QApplication::exec();
}
