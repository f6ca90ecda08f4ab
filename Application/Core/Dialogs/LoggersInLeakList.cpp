/*
 * Builds the loggers-in-leak rows from the document's leak monitor, filling each row with the
 * address, notes and pipe-sensitivity name from its logger record. Headings, Cells and Compare
 * share one order of nine columns, from serial alphabet to notes, so a column index means the same
 * to all three. ExportCsv writes rows the caller has already turned into cells, and it strips
 * separators only from the three free-text columns at the end.
 */
#include "Core/Dialogs/LoggersInLeakList.h"

#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Platform/CsvWriter.h"
#include "Core/Platform/TextFileWriter.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TimedWarning.h"

#include <QFileInfo>

namespace LoggersInLeakList {

namespace {

QString DateCell(const CoreServices& services, const QDateTime& when)
{
    // An invalid date, such as the null one Fill leaves for a missing value, gives an empty cell
    // instead of a formatted one.
    if (!when.isValid())
        return {};
    // FormatDate receives the date as fixed MM/dd/yy text and returns the text shown.
    return services.state.FormatDate(when.date().toString(QStringLiteral("MM/dd/yy")));
}

int CompareNumbers(qint64 first, qint64 second)
{
    return first < second ? -1 : (first > second ? 1 : 0);
}

} // namespace

QList<CActiveLoggersLeakStateInfo> Fill(CTavrinDoc& document, const QString& filterText)
{
    QList<CActiveLoggersLeakStateInfo> rows;
    std::unique_ptr<Recordset> monitor;
    // A failed query and a null recordset both give an empty list.
    if (!document.GetLoggersInLeak(filterText, monitor) || !monitor)
        return rows;
    CPipeSensitivity sensitivity;
    for (monitor->MoveFirst(); !monitor->IsEOF(); monitor->MoveNext()) {
        CActiveLoggersLeakStateInfo row;
        row.Serial = monitor->Text(0);
        row.SerialAlphabet = monitor->Text(1);
        row.AreaRegion = monitor->Text(2);
        row.DaysInLeak = monitor->Int(3);
        // A date that is missing or unreadable stays null and shows empty.
        row.LeakStart = monitor->DateTime(4);
        row.LastLeakReport = monitor->DateTime(5);
        CNoctalRecord logger;
        logger.Serial = row.Serial;
        logger.Database = row.AreaRegion;
        logger.SerialAlphabet = row.SerialAlphabet;
        // The logger is looked up by serial, area/region and serial alphabet, and its address,
        // notes and sensitivity setting fill the rest of the row.
        document.FindNoctal(logger);
        row.Address1 = logger.Address1;
        row.Address2 = logger.Address2;
        row.Notes = logger.AdditionalInformation;
        row.SensitivityName = sensitivity.GetSensitivityName(logger.SensitivityFilter);
        rows << row;
    }
    return rows;
}

QStringList Headings()
{
    return {StringTable::Text(IDS_SERIAL_ALPHABET),
            StringTable::Text(IDS_AREA_REGION),
            StringTable::Text(IDS_PIPE_SENSITIVITY),
            StringTable::Text(IDS_DAYS_IN_LEAK),
            StringTable::Text(IDS_LEAK_START),
            StringTable::Text(IDS_LAST_LEAK_REPORT),
            StringTable::Text(IDS_ADDRESS_1),
            StringTable::Text(IDS_ADDRESS_2),
            StringTable::Text(IDS_NOTES)};
}

QStringList Cells(const CoreServices& services, const CActiveLoggersLeakStateInfo& row)
{
    return {row.SerialAlphabet,
            row.AreaRegion,
            row.SensitivityName,
            QString::number(row.DaysInLeak),
            DateCell(services, row.LeakStart),
            DateCell(services, row.LastLeakReport),
            row.Address1,
            row.Address2,
            row.Notes};
}

int Compare(const CActiveLoggersLeakStateInfo& first, const CActiveLoggersLeakStateInfo& second, int column)
{
    // Text columns compare without regard to case, so "main st" and "Main St" sort as equal.
    const auto text = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); };
    switch (column) {
    case 0:
        return text(first.SerialAlphabet, second.SerialAlphabet);
    case 1:
        return text(first.AreaRegion, second.AreaRegion);
    case 2:
        return text(first.SensitivityName, second.SensitivityName);
    case 3:
        return CompareNumbers(first.DaysInLeak, second.DaysInLeak);
    case 4:
        // An invalid date counts as 0 seconds, so in an ascending sort, rows without a date come
        // before rows dated after 1970.
        return CompareNumbers(first.LeakStart.isValid() ? first.LeakStart.toSecsSinceEpoch() : 0,
                              second.LeakStart.isValid() ? second.LeakStart.toSecsSinceEpoch() : 0);
    case 5:
        return CompareNumbers(first.LastLeakReport.isValid() ? first.LastLeakReport.toSecsSinceEpoch() : 0,
                              second.LastLeakReport.isValid() ? second.LastLeakReport.toSecsSinceEpoch() : 0);
    case 6:
        return text(first.Address1, second.Address1);
    case 7:
        return text(first.Address2, second.Address2);
    case 8:
        return text(first.Notes, second.Notes);
    default:
        // A column outside 0-8 makes every pair compare as equal.
        return 0;
    }
}

QString MakeCsvField(const QString& text)
{
    QString field = text;
    // For example, "12 Main St,\nRear" becomes "12 Main St  Rear", because the comma and the line
    // feed each become a blank.
    field.replace(QLatin1Char('\r'), QLatin1Char(' '));
    field.replace(QLatin1Char('\n'), QLatin1Char(' '));
    field.replace(QLatin1Char(','), QLatin1Char(' '));
    return field;
}

void ExportCsv(const CoreServices& services, const QList<QStringList>& shownRows)
{
    const QString path = services.userInterface.ChooseFileToSave(
        QString(), QString(), QStringLiteral("Tavrin ActiveLoggers in Leak State CSV Files (*.csv)"));
    if (path.isEmpty())
        return;
    // A path with no suffix gets ".csv": "leaks" becomes "leaks.csv", while "leaks.txt" is kept as
    // it is.
    const QString file = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".csv") : path;
    // The overwrite question is asked about the final name, after ".csv" is added, and any answer
    // but Yes ends the export before anything is written.
    if (QFileInfo::exists(file)
        && services.userInterface.Ask(StringTable::Text(IDS_CONFIRM_OVERWRITE), UserInterface::Icon::Question)
            != UserInterface::Answer::Yes)
        return;
    TextFileWriter writer;
    if (!writer.Open(file, TextFileWriter::Mode::ReplaceWhenComplete)) {
        ShowTimedWarning(services.userInterface, IDS_CSV_CANNOT_OPEN);
        return;
    }
    CsvWriter csv(writer);
    // The title line goes straight to the text writer, unlike the headings and rows, which go
    // through the CSV writer.
    writer.WriteLine(StringTable::Text(IDS_LOGGERS_IN_LEAK_TITLE));
    csv.WriteRow(Headings());
    // Each row is copied, so the caller's cells stay as shown; columns 6 to 8 are the two
    // addresses and the notes.
    for (QStringList cells : shownRows) {
        // The free-text cells lose their separators; the others are written
        // as shown, quoted when they hold one.
        for (int column = 6; column < cells.size(); ++column)
            cells[column] = MakeCsvField(cells[column]);
        csv.WriteRow(cells);
    }
    // A failed close shows the same warning as a failed open.
    if (!writer.Close())
        ShowTimedWarning(services.userInterface, IDS_CSV_CANNOT_OPEN);
}

} // namespace LoggersInLeakList
