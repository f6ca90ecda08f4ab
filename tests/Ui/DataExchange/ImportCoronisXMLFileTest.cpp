/*
 * Drives the Coronis XML import dialog against a fresh copy of the database template, a work
 * folder for the chosen files and the activity log, a recording user interface and a fixed clock.
 * Each test writes an XML file, queues its path on the recording interface so the select button
 * picks it, and clicks import. The import runs off the window thread, so tests pump events until
 * the dialog reports it idle again. Results are read back four ways: the progress text, the rows
 * through TestSql on a connection of its own, the parsed activity log, and how many times the
 * Noctal lists were announced as changed. ImportGate holds the import thread at a chosen progress
 * line so a test can look at the window mid-import or close it then.
 */
#include "Core/Shell/StringIds.h"
#include "Ui/DataExchange/ImportCoronisXMLFile.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/CoronisXMLExchange.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringTable.h"
#include "Support/CoronisXmlFiles.h"
#include "Support/FixedClock.h"
#include "Support/RecordingUserInterface.h"
#include "Support/TemplateDatabase.h"
#include "Support/TestSql.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

using CoronisXmlFiles::Document;
using CoronisXmlFiles::Log;
using CoronisXmlFiles::Record;

// Every activity-log line the import writes carries this routine name; the tests compare whole
// lines against it.
const QString Routine = QStringLiteral("CImportCoronisXMLFile::OnBtnImportcoronisxml()");

class ImportCoronisXMLFileTest : public ::testing::Test
{
protected:
    // The application state gets its interface, clock, database and log location before the dialog
    // exists, so the dialog is built over a state that is already complete.
    void SetUp() override
    {
        // ASSERT here ends the test before any step uses a missing database copy or work folder.
        ASSERT_TRUE(database.IsValid());
        ASSERT_TRUE(work.isValid());
        app = std::make_unique<ApplicationState>(work.filePath("Tavrin.conf"));
        app->SetUserInterface(&ui);
        app->SetClock(&clock);
        // The default installation date in the expected progress lines is written in this format.
        app->m_DateFormatIndex = 0; // "DD/MM/YY"
        CRegistrySettings& settings = app->GetSettings();
        settings.SetDatabaseName(database.Path());
        settings.SetActivityLogFileLoc(work.filePath("ActivityLog.log"));
        // Counts each announcement of changed Noctal lists: one per import, whether the import
        // succeeds or fails.
        QObject::connect(&app->GetXmlExchange(), &CCoronisXMLExchange::NoctalListsChanged, [this] { ++listRefreshes; });

        dialog = std::make_unique<CImportCoronisXMLFile>();
        // Controls are found by their numeric object names; a missing one fails the test, but the
        // pointer is still null afterwards.
        select = Control<QPushButton>(1218);
        import = Control<QPushButton>(1220);
        clear = Control<QPushButton>(1221);
        path = Control<QLineEdit>(1053);
        progress = Control<QPlainTextEdit>(1054);
        dialog->show();
    }

    // The dialog goes first, while the recording interface is still attached to the application
    // state.
    void TearDown() override
    {
        dialog.reset();
        app->SetUserInterface(nullptr);
    }

    template <typename Widget>
    Widget* Control(int id)
    {
        // findChild matches the object name against the id written in decimal.
        auto* control = dialog->findChild<Widget*>(QString::number(id));
        // EXPECT rather than ASSERT, because ASSERT_* cannot be used in a function that returns a
        // value.
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    // Runs the window's events until the import has ended.
    bool WaitForImport()
    {
        // A hung import fails after 30 seconds instead of blocking the test run.
        const QDeadlineTimer deadline(30000);
        // The wait ends only when both hold: the job has stopped and the import button is enabled
        // again.
        while (dialog->IsImporting() || !import->isEnabled()) {
            if (deadline.hasExpired())
                return false;
            // Sleeps for at most 20 ms when no event arrives, so the deadline is checked often.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        return true;
    }

    void ImportAndWait()
    {
        import->click();
        // On a timeout this fails the test, but it only returns from the helper; the caller goes
        // on.
        ASSERT_TRUE(WaitForImport());
    }

    // Writes a file and chooses it with the dialog's button.
    QString Choose(const QString& name, const QByteArray& content)
    {
        const QString file = work.filePath(name);
        EXPECT_TRUE(CoronisXmlFiles::Write(file, content));
        // The recording interface answers the next file dialog with this queued path. With the
        // queue empty the dialog counts as cancelled, as the second click in the cancel test
        // shows.
        ui.chosenPaths.enqueue(file);
        select->click();
        return file;
    }

    int Count(const QString& sql)
    {
        // Peek, so an unreadable file or a failing query yields -1 rather than failing the test at
        // this point.
        const QVariant count = TestSql::Peek(database.Path(), sql);
        return count.isValid() ? count.toInt() : -1;
    }

    // Routine and event of each activity-log line, and its detail.
    QStringList ActivityLines()
    {
        // A missing log gives an empty list. A line such as a|b|R|E|f becomes R|E|f: its first two
        // fields are dropped and lines with fewer than five fields are skipped.
        QStringList lines;
        QFile file(work.filePath("ActivityLog.log"));
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            // The log may end its lines with CRLF; the '\r' is removed before splitting.
            const QStringList fields = QString::fromLatin1(raw).remove('\r').split('|');
            if (fields.size() >= 5)
                lines << fields.mid(2).join('|');
        }
        return lines;
    }

    // Members are destroyed in reverse order, so the dialog and the application state go before
    // the work folder and the database copy they use.
    TemplateDatabase database;
    QTemporaryDir work;
    RecordingUserInterface ui;
    // A fixed clock makes the default installation date in the progress text predictable.
    FixedClock clock{QDateTime(QDate(2024, 5, 14), QTime(12, 0))};
    std::unique_ptr<ApplicationState> app;
    std::unique_ptr<CImportCoronisXMLFile> dialog;
    QPushButton* select = nullptr;
    QPushButton* import = nullptr;
    QPushButton* clear = nullptr;
    QLineEdit* path = nullptr;
    QPlainTextEdit* progress = nullptr;
    int listRefreshes = 0;
};

TEST_F(ImportCoronisXMLFileTest, OpensWithNothingToImport)
{
    // A fresh dialog has import disabled, clear hidden, both text fields read-only and an empty
    // progress text.
    EXPECT_EQ(dialog->windowTitle(), "Importar Fichero Coronis XML");
    EXPECT_EQ(select->text(), "Seleccionar Fichero XML a Abrir");
    EXPECT_FALSE(import->isEnabled());
    EXPECT_FALSE(clear->isVisible());
    EXPECT_TRUE(path->isReadOnly());
    EXPECT_TRUE(progress->isReadOnly());
    EXPECT_TRUE(progress->toPlainText().isEmpty());
}

TEST_F(ImportCoronisXMLFileTest, ChoosingAFileEnablesTheImportAndCancellingDisablesIt)
{
    const QString file = Choose("readings.xml", Document({}));
    EXPECT_EQ(path->text(), file);
    EXPECT_TRUE(import->isEnabled());
    // Exactly one file dialog was opened, with its caption recorded.
    EXPECT_EQ(ui.fileCaptions.size(), 1);

    select->click(); // cancelled: no path queued
    EXPECT_TRUE(path->text().isEmpty());
    EXPECT_FALSE(import->isEnabled());
}

// Serial 500000 is written zero-padded as 00500000. With no active Noctal for that serial, the
// import adds one in area Tavrin, dated today, plus one history row, in ten numbered lines.
TEST_F(ImportCoronisXMLFileTest, ImportsALoggerOfAnUnknownSerialWithTenNumberedLines)
{
    const QString file = Choose("new.xml", Document({{"2009-03-17T10:15:00", Record(500000, 20, 5)}}));
    QList<bool> buttonsDuringImport;
    // Records, on every progress change, whether either button was enabled; the test expects false
    // every time.
    QObject::connect(progress, &QPlainTextEdit::textChanged,
                     [&] { buttonsDuringImport << (select->isEnabled() || import->isEnabled()); });
    import->click();
    // The buttons are disabled by the click itself, before any event is processed.
    EXPECT_FALSE(select->isEnabled());
    EXPECT_FALSE(import->isEnabled());
    ASSERT_TRUE(WaitForImport());

    // Today's date from the fixed clock, in the DD/MM/YY format chosen in SetUp.
    const QString today = "14/05/24";
    const QString expected = "1. Abriendo fichero XML: " + file
        + " ..."
          "\r\n2. Recuperando Fichero Nodo XML \"Log\"..."
          "\r\n3. Recuperando Fichero Nodo XML \"Time\"..."
          "\r\n4. Recuperando Fichero Nodo XML \"Text\"..."
          "\r\n5. Verificando comando reconocimiento valido..."
          "\r\n6. Serie: 00500000, Fecha = 2009-03-17T10:15:00, Nivel = 20, Dispersion = 5, Estado Fuga = N."
          "\r\n7. Verificando Noctals ACTIVOS con serie 00500000 en Base Datos..."
          "\r\n8. NO se encontro Serie Alfanumerica Activa para Serie 00500000. Area/Region \"Tavrin\" por defecto. "
          "Fecha instalacion por defecto a "
        + today
        + ". "
          "\r\n9. Nuevo Noctal e Historico a\u00f1adido a Base Datos con Numero Serie 00500000, Serie Alfanumerica "
          "00500000 (a), Area/Region Tavrin, Fecha Instalacion "
        + today
        + ", Fecha Historico: 2009-03-17T10:15:00, "
          "Nivel 20, Dispersion 5 y Estado Fuga N"
          "\r\n10. Completada la extraccion y la actualizacion de la Base Datos con el contenido del fichero XML "
        + file + ". Por favor lea el registro para mas informacion. ";
    // GetProgressText keeps CRLF between lines, while the widget's plain text uses "\n", as the
    // next check shows.
    EXPECT_EQ(dialog->GetProgressText().toStdString(), expected.toStdString());
    EXPECT_EQ(progress->toPlainText().toStdString(), QString(expected).replace("\r\n", "\n").toStdString());
    // The result is read from its start, nothing highlighted, however long
    // its last line (the path).
    EXPECT_FALSE(progress->textCursor().hasSelection());
    EXPECT_EQ(progress->textCursor().position(), 0);
    EXPECT_EQ(progress->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(progress->verticalScrollBar()->value(), 0);

    ASSERT_FALSE(buttonsDuringImport.isEmpty());
    EXPECT_FALSE(buttonsDuringImport.contains(true));
    EXPECT_TRUE(select->isEnabled());
    EXPECT_TRUE(import->isEnabled());
    EXPECT_TRUE(clear->isVisible());
    // The new Noctal is stored in area Tavrin, with exactly one history row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tNoctal WHERE Serial = '00500000' AND Database = 'Tavrin'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tNoctalHistory WHERE Serial = '00500000'"), 1);
    // The imported file is left on disk.
    EXPECT_TRUE(QFile::exists(file));
    // One import writes exactly one log line: the routine, the success text and the file.
    EXPECT_EQ(ActivityLines(), QStringList{Routine + "|" + StringTable::Text(IDS_XML_IMPORT_SUCCEEDED) + "|" + file});
    EXPECT_EQ(listRefreshes, 1);
}

// A second import of the same file is appended to the progress text. It finds the Noctal stored by
// the first, sees the day already stored, discards it, and logs a failure.
TEST_F(ImportCoronisXMLFileTest, ASecondImportStartsAfterABlankLineAndFindsTheDayStored)
{
    const QString file = Choose("again.xml", Document({{"2009-03-17", Record(500000, 20, 5)}}));
    ImportAndWait();
    const QString first = dialog->GetProgressText();
    ImportAndWait();

    const QString text = dialog->GetProgressText();
    ASSERT_TRUE(text.startsWith(first + "\r\n\r\n1. Abriendo fichero XML: " + file + " ...")) << qPrintable(text);
    // The 4 skips the two CRLF pairs of the blank line between the runs.
    const QString second = text.mid(first.size() + 4);
    // The second import's result is shown from its own first line.
    EXPECT_FALSE(progress->textCursor().hasSelection());
    // The cursor sits on the first line of the second run, not at the start of the whole text.
    EXPECT_EQ(progress->textCursor().block().text(), "1. Abriendo fichero XML: " + file + " ...");
    EXPECT_EQ(progress->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(second.contains("\r\n7. Verificando Noctals ACTIVOS con serie 00500000 en Base Datos..."
                                "\r\n8. Serie Alfanumerica Activa 00500000 (a) encontrada en Area/Region Tavrin para "
                                "Serie 00500000."
                                "\r\n9. Verificando Base Datos para ver si existe Historico..."));
    EXPECT_TRUE(second.contains("\r\n10. Historico en Base Datos con Serie 00500000 y Serie Alfanumerica 00500000 (a) "
                                "para extraer. Descartar historico extraido"));
    EXPECT_TRUE(second.endsWith("\r\n11. Completada la extraccion y la actualizacion de la Base Datos con el contenido "
                                "del fichero XML "
                                + file + ". Por favor lea el registro para mas informacion. "));

    // The duplicate history row was discarded, so there is still one row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tNoctalHistory"), 1);
    // The second import is logged as failed even though its progress text ends with the completion
    // line.
    EXPECT_EQ(ActivityLines(),
              QStringList({Routine + "|" + StringTable::Text(IDS_XML_IMPORT_SUCCEEDED) + "|" + file,
                           Routine + "|" + StringTable::Text(IDS_XML_IMPORT_FAILED) + "|" + file}));
    // The lists are announced once per import, including the failed one.
    EXPECT_EQ(listRefreshes, 2);
}

TEST_F(ImportCoronisXMLFileTest, ClearingEmptiesTheProgressText)
{
    // With the extra "B7" argument to Record, step 6 reports that no valid acknowledgement command
    // was found.
    Choose("other.xml", Document({{"2009-03-17", Record(500000, 20, 5, "B7")}}));
    ImportAndWait();
    ASSERT_TRUE(dialog->GetProgressText().contains(
        "\r\n6. No se encontro un comando reconocimiento valido en el fichero XML. "));
    ASSERT_TRUE(clear->isVisible());

    clear->click();
    // Clearing empties both the stored progress text and the widget, and hides the clear button
    // again.
    EXPECT_TRUE(dialog->GetProgressText().isEmpty());
    EXPECT_TRUE(progress->toPlainText().isEmpty());
    EXPECT_FALSE(clear->isVisible());

    // The next import begins without a blank line.
    ImportAndWait();
    // After a clear, no blank line is put before the next run.
    EXPECT_TRUE(dialog->GetProgressText().startsWith("1. Abriendo fichero XML: "));
}

TEST_F(ImportCoronisXMLFileTest, AFileThatIsNotWholeFailsAndStoresNothing)
{
    const QByteArray whole = Document({{"2009-03-17", Record(500000, 20, 5)}, {"2009-03-18", Record(500000, 20, 5)}});
    // The file is cut where the second date begins, inside the second Log element.
    const QString file = Choose("cut.xml", whole.left(whole.indexOf("2009-03-18")));
    ImportAndWait();

    // An incomplete file gives only the opening line and the closing line.
    EXPECT_EQ(
        dialog->GetProgressText(),
        "1. Abriendo fichero XML: " + file
            + " ..."
              "\r\n2. Completada la extraccion y la actualizacion de la Base Datos con el contenido del fichero XML "
            + file + ". Por favor lea el registro para mas informacion. ");
    // Nothing from the first, complete entry is stored either.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tNoctal"), 0);
    EXPECT_EQ(ActivityLines(), QStringList{Routine + "|" + StringTable::Text(IDS_XML_IMPORT_FAILED) + "|" + file});
    // A failed file is also kept.
    EXPECT_TRUE(QFile::exists(file));
}

// Holds the import's thread at one progress line until released.
struct ImportGate
{
    // One mutex and condition variable serve both directions: the test waits for holding, the
    // import thread waits for released.
    std::mutex mutex;
    std::condition_variable changed;
    int holdAt = 0;
    bool holding = false;
    bool released = false;

    // Called on the import thread for every progress line. Only the number equal to holdAt blocks:
    // it sets holding, wakes any waiter, then waits for Release. After a release, passing holdAt
    // no longer blocks.
    void Pass(int number)
    {
        std::unique_lock lock(mutex);
        if (number != holdAt)
            return;
        holding = true;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
    }
    // The flag is set under the lock, so a thread blocked in Pass sees it when it wakes.
    void Release()
    {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

TEST_F(ImportCoronisXMLFileTest, ShowsProgressWhileTheImportRunsOffTheWindowThread)
{
    QList<Log> logs;
    for (int day = 1; day <= 5; ++day)
        logs.append({QStringLiteral("2009-03-%1").arg(day, 2, 10, QLatin1Char('0')), Record(500000, 20, 5)});
    Choose("five.xml", Document(logs));
    ImportGate gate;
    gate.holdAt = 20; // inside the third entry
    dialog->GetImportJob().SetLineObserver([&gate](int number, const QString&) { gate.Pass(number); });
    import->click();

    // The window handles its events and shows the lines so far while the
    // import waits in the middle.
    const QDeadlineTimer deadline(30000);
    while (!dialog->GetProgressText().contains("\r\n19. ") && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_TRUE(dialog->GetProgressText().contains("\r\n19. "));
    EXPECT_FALSE(dialog->GetProgressText().contains("\r\n20. "));
    EXPECT_TRUE(dialog->IsImporting());
    EXPECT_FALSE(import->isEnabled());

    gate.Release();
    ASSERT_TRUE(WaitForImport());
    // After the release, the import finishes and stores all five days.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tNoctalHistory"), 5);
    EXPECT_EQ(
        ActivityLines(),
        QStringList{Routine + "|" + StringTable::Text(IDS_XML_IMPORT_SUCCEEDED) + "|" + work.filePath("five.xml")});
}

// With one entry per transaction and no pause, every entry is committed on its own. Closing while
// the third entry is held keeps the committed entries and logs the import as failed.
TEST_F(ImportCoronisXMLFileTest, ClosingTheDialogStopsTheImportKeepingWhatItCommitted)
{
    QList<Log> logs;
    for (int day = 1; day <= 5; ++day)
        logs.append({QStringLiteral("2009-04-%1").arg(day, 2, 10, QLatin1Char('0')), Record(500000, 20, 5)});
    Choose("closed.xml", Document(logs));
    CoronisImportPacing pacing;
    pacing.entriesPerTransaction = 1;
    pacing.pause = std::chrono::milliseconds(0);
    dialog->GetImportJob().SetPacing(pacing);
    ImportGate gate;
    gate.holdAt = 20;
    dialog->GetImportJob().SetLineObserver([&gate](int number, const QString&) { gate.Pass(number); });
    import->click();
    {
        std::unique_lock lock(gate.mutex);
        ASSERT_TRUE(gate.changed.wait_for(lock, std::chrono::seconds(30), [&] { return gate.holding; }));
    }
    // The close waits for the import, which stops at its next entry.
    std::thread release([&] {
        while (!dialog->GetImportJob().IsStopRequested())
            std::this_thread::yield();
        gate.Release();
    });
    // The dialog's button with object name "1" closes it.
    dialog->findChild<QPushButton*>("1")->click();
    release.join();

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsImporting());
    // The first two entries and the held third are committed; the stop comes before the fourth.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tNoctalHistory"), 3);
    EXPECT_EQ(
        ActivityLines(),
        QStringList{Routine + "|" + StringTable::Text(IDS_XML_IMPORT_FAILED) + "|" + work.filePath("closed.xml")});
}

} // namespace
