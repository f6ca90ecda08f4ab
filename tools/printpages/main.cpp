// printpages: prints the list pane's three reports and the logger graph to PDF
// files, through the panes and the print loop the program uses.
//
//   printpages DATABASE SERIAL_ALPHABET AREA_REGION OUTPUT_FOLDER
//
// Writes history.pdf (the logger's history), alarms.pdf (the alarm history),
// leak.pdf (the loggers in leak) and graph.pdf (the logger's graph) into
// OUTPUT_FOLDER. Settings and logs go to a temporary folder; the user's own
// are never touched. Runs on the offscreen platform unless told otherwise.

#include "Core/Application/ApplicationState.h"
#include "Core/DataPane/DisplayModes.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/RegistrySettings.h"
#include "Ui/DataPane/DataPane.h"
#include "Ui/GraphPane/GraphPane.h"
#include "Ui/Printing/PrintDriver.h"
#include "Ui/Shell/QtUserInterface.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool PrintTo(CPrintable& printable, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrintDriver::ApplyPageLayout(printer);
    if (PrintDriver::PrintTo(printable, printer))
        return true;
    std::fprintf(stderr, "printpages: could not print %s\n", qPrintable(path));
    return false;
}

void Show(CTavrinDoc& document, CDataPane& pane, int kind, const QString& first = QString(),
          const QString& second = QString())
{
    CUpdateHint hint(kind);
    hint.SetFirstText(first);
    hint.SetSecondText(second);
    document.UpdateAllViews(nullptr, HINT_SHOW, &hint);
    // A mode whose rows the list does not build yet is set as its fill would.
    if (pane.GetDisplayMode() != kind)
        pane.SetDisplayMode(kind);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: printpages DATABASE SERIAL_ALPHABET AREA_REGION OUTPUT_FOLDER\n");
        return 2;
    }
    const QString database = QString::fromLocal8Bit(argv[1]);
    const QString serialAlphabet = QString::fromLocal8Bit(argv[2]);
    const QString areaRegion = QString::fromLocal8Bit(argv[3]);
    const QDir output(QString::fromLocal8Bit(argv[4]));

    QTemporaryDir work;
    ApplicationState state(work.filePath(QStringLiteral("Tavrin.conf")));
    QtUserInterface userInterface;
    state.SetUserInterface(&userInterface);
    CRegistrySettings& settings = state.GetSettings();
    settings.SetDatabaseName(database);
    settings.SetInstallationDirectory(work.path() + QStringLiteral("/"));
    settings.SetAppLogFileLoc(work.filePath(QStringLiteral("TavrinAppLog.log")));
    settings.SetErrLogFileLoc(work.filePath(QStringLiteral("ErrorLog.log")));
    settings.SetActivityLogFileLoc(work.filePath(QStringLiteral("ActivityLog.log")));

    CTavrinDoc document(state.Services());
    if (!document.GetDatabase().IsOpen()) {
        std::fprintf(stderr, "printpages: cannot open %s\n", qPrintable(database));
        return 1;
    }
    CDataPane list(state, document);
    CGraphPane graph(state, document);

    bool printed = true;
    Show(document, list, DisplayKind::Logger, serialAlphabet, areaRegion);
    printed &= PrintTo(list, output.filePath(QStringLiteral("history.pdf")));
    printed &= PrintTo(graph, output.filePath(QStringLiteral("graph.pdf")));
    Show(document, list, DisplayKind::AlarmsFolder);
    printed &= PrintTo(list, output.filePath(QStringLiteral("alarms.pdf")));
    Show(document, list, DisplayKind::DatabaseRoot);
    printed &= PrintTo(list, output.filePath(QStringLiteral("leak.pdf")));
    state.SetUserInterface(nullptr);
    return printed ? 0 : 1;
}
