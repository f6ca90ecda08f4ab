// Logger leak-state monitor: one tNoctalLeakStateMonitor row per logger
// installation saying how many days in a row it has been in leak, from and
// to which day. The operator's forms of the two dates are "DD/MM/YYYY"
// texts; they are stored as dates like every other date of the file.

#include "Core/Database/TavrinDatabase.h"

#include "Core/Platform/LocalTime.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/StringIds.h"

namespace {

// What a row without a readable date gives back.
const QString kNoLeakDate = QStringLiteral("-1/-1/-1");

// "DD/MM/YYYY" -> stored date; an empty text clears the date. A text that is
// no date (an unreadable date read earlier, "-1/-1/-1") is kept as it is and
// reads back as no date.
QVariant StoredLeakDate(const QString& text)
{
    if (text.isEmpty())
        return QVariant();
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return text;
    return date;
}

QString LeakDateText(const QVariant& stored)
{
    const QDateTime dateTime = SqlStatement::ParseDateTime(stored);
    if (!dateTime.isValid())
        return kNoLeakDate;
    return CPipeSensitivity::FormatLeakDate(dateTime.date());
}

} // namespace

bool CTavrinDatabase::AddLeakStateMonitor(const CNoctalReportEntry& entry)
{
    if (!RequireOpen())
        return false;
    return InsertRow(QStringLiteral("tNoctalLeakStateMonitor"),
                     {
                         {QStringLiteral("Serial"), entry.Serial},
                         {QStringLiteral("Serial_Alphabet"), entry.SerialAlphabet},
                         {QStringLiteral("AreaRegion"), entry.Database},
                     });
}

bool CTavrinDatabase::DeleteLeakStateMonitor(const QString& serial, const QString& areaRegion,
                                             const QString& serialAlphabet)
{
    if (!RequireOpen())
        return false;
    if (serial.isEmpty() || areaRegion.isEmpty() || serialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(
        QStringLiteral("DELETE FROM tNoctalLeakStateMonitor WHERE Serial = :pSerial AND AreaRegion = :pAreaRegion "
                       "AND Serial_Alphabet = :pSerialAlphabet"));
    statement.Bind(QStringLiteral("pSerial"), serial)
        .Bind(QStringLiteral("pAreaRegion"), areaRegion)
        .Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
    return RunSingleRowAction(statement, IDS_NO_ROW_CHANGED);
}

bool CTavrinDatabase::DeleteAreaRegionLeakStateMonitor(const QString& areaRegion)
{
    if (!RequireOpen())
        return false;
    if (areaRegion.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement =
        Statement(QStringLiteral("DELETE FROM tNoctalLeakStateMonitor WHERE AreaRegion = :pAreaRegion"));
    statement.Bind(QStringLiteral("pAreaRegion"), areaRegion);
    if (!RunAction(statement))
        return false;
    return Succeed();
}

bool CTavrinDatabase::GetLoggersInLeak(const QString& /*status: no caller selects by it*/,
                                       std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT Serial, Serial_Alphabet, AreaRegion, [Duration in Leak], LeakStartDate, LeakLastRecordDate "
        "FROM tNoctalLeakStateMonitor WHERE [Duration in Leak] > 0 AND LoggerStatus = 'ACTIVE' ORDER BY rowid"));
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::GetLeakState(const QString& serialAlphabet, int& count, QString& startDate, QString& lastDate)
{
    if (!RequireOpen())
        return false;
    if (serialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(
        QStringLiteral("SELECT [Duration in Leak], LeakStartDate, LeakLastRecordDate FROM tNoctalLeakStateMonitor "
                       "WHERE Serial_Alphabet = :pSerialAlphabet"));
    statement.Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
    if (!FindRow(statement, IDS_NOCTAL_NOT_FOUND))
        return false;
    count = statement.Int(0);
    startDate = LeakDateText(statement.Value(1));
    lastDate = LeakDateText(statement.Value(2));
    return true;
}

bool CTavrinDatabase::UpdateLeakState(const QString& serialAlphabet, int count, const QString& startDate,
                                      const QString& lastDate)
{
    if (!RequireOpen())
        return false;
    if (serialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(QStringLiteral(
        "UPDATE tNoctalLeakStateMonitor SET [Duration in Leak] = :pDurationInLeak, LeakStartDate = :pLeakStartDate, "
        "LeakLastRecordDate = :pLeakLastRecordedDate WHERE Serial_Alphabet = :pSerialAlphabet"));
    statement.Bind(QStringLiteral("pDurationInLeak"), count)
        .Bind(QStringLiteral("pLeakStartDate"), StoredLeakDate(startDate))
        .Bind(QStringLiteral("pLeakLastRecordedDate"), StoredLeakDate(lastDate))
        .Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
    return RunChangingAction(statement, IDS_NO_ROW_CHANGED);
}

bool CTavrinDatabase::UpdateLeakStateFromReport(const CNoctalReportEntry& entry)
{
    if (!RequireOpen())
        return false;
    int count = 0;
    QString startDate;
    QString lastDate;
    for (int slot = 0; slot < CNoctalReportEntry::DayCount; ++slot) {
        const QString& state = entry.DayLeakState[slot];
        if (state.isEmpty())
            continue;
        const QString slotDate = CPipeSensitivity::FormatLeakDate(LocalTime::System().ToDate(entry.DayDate[slot]));
        if (state == QLatin1String("N")) {
            count = 0;
            startDate.clear();
            lastDate.clear();
        } else {
            GetLeakState(entry.SerialAlphabet, count, startDate, lastDate);
            if (count <= 0) {
                count = 1;
                startDate = slotDate;
            } else {
                ++count;
            }
            lastDate = slotDate;
        }
        // Each slot is written before the next is read, so a run that goes on
        // across the slots of one entry grows by one per leak day.
        UpdateLeakState(entry.SerialAlphabet, count, startDate, lastDate);
    }
    return Succeed();
}

bool CTavrinDatabase::RecountLeakState(const QString& serialAlphabet)
{
    if (!RequireOpen())
        return false;
    if (serialAlphabet.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // The logger's own setting; 15 when it has none.
    int setting = CPipeSensitivity::kDefaultSetting;
    SqlStatement logger = Statement(
        QStringLiteral("SELECT SensitivityFilter FROM tNoctal WHERE Serial_Alphabet = :pSerialAlphabet LIMIT 1"));
    logger.Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
    if (!RunLookup(logger))
        return false;
    if (logger.Next() && !logger.IsNull(0))
        setting = logger.Int(0);

    // Newest first, read only as far as the run goes: a long history costs
    // no more than its run of leak days.
    SqlStatement history = Statement(QStringLiteral(
        "SELECT Date, Status, Level, Spread FROM tNoctalHistory WHERE Serial_Alphabet = :pSerialAlphabet "
        "ORDER BY Date DESC, EventID DESC"));
    history.Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
    if (!RunLookup(history))
        return false;
    QList<CPipeSensitivity::HistoryDay> run;
    while (history.Next()) {
        const CPipeSensitivity::HistoryDay day{history.DateTime(0).date(), history.Text(1), history.Int(2),
                                               history.Int(3)};
        if (!CPipeSensitivity::IsLeakDay(setting, day.status, day.level, day.spread))
            break;
        run << day;
    }
    const CPipeSensitivity::LeakRun counted = CPipeSensitivity::CountLeakRun(run, setting);

    int storedDays = 0;
    QString storedStart;
    QString storedLast;
    if (!GetLeakState(serialAlphabet, storedDays, storedStart, storedLast))
        return false;
    if (storedStart == kNoLeakDate)
        storedStart.clear();
    if (storedLast == kNoLeakDate)
        storedLast.clear();
    if (storedDays == counted.days && storedStart == counted.startDate && storedLast == counted.lastDate)
        return Succeed();
    return UpdateLeakState(serialAlphabet, counted.days, counted.startDate, counted.lastDate);
}
