// Repeater data reports ("sdra:") and GNET reports: each relays the readings
// of up to 14 loggers. Every logger is found under its current installation
// or added, the day's reading becomes history, and for GNET reports the
// logger's repeater number, the repeater's status and the logger's leak state
// are brought up to date.

#include "Core/Database/TavrinDatabase.h"

#include "Core/Database/NoctalRecord.h"
#include "Core/Reports/GnetReport.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Reports/SendraReport.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

namespace {

// The entries of a repeater or GNET report that decode, in report order.
template <typename Report>
QList<CNoctalReportEntry> DecodedEntries(const Report& report)
{
    QList<CNoctalReportEntry> entries;
    for (int i = 0; i < report.GetEntryCount(); ++i) {
        CNoctalReportEntry entry;
        if (report.GetEntry(i, entry))
            entries << entry;
    }
    return entries;
}

} // namespace

bool CTavrinDatabase::FindReportedNoctal(CNoctalReportEntry& entry, const QString& routine, bool& added,
                                         CNoctalRecord& logger)
{
    added = false;
    logger = CNoctalRecord();
    logger.SensitivityFilter = CPipeSensitivity::kDefaultSetting;
    // A logger reported again is found under its current installation,
    // whatever area/region the operator moved it to.
    {
        SqlStatement active = Statement(
            QStringLiteral("SELECT Serial_Alphabet, Database, SMSRepeaterTEL, SensitivityFilter FROM tNoctal WHERE "
                           "Serial = :pNoctalSerial AND LoggerActivityStatus = 'ACTIVE' ORDER BY rowid LIMIT 1"));
        active.Bind(QStringLiteral("pNoctalSerial"), entry.Serial);
        if (active.Exec() && active.Next()) {
            entry.SerialAlphabet = active.Text(0);
            entry.Database = active.Text(1);
            // A row without an area is looked up again below, as it always was.
            if (!entry.SerialAlphabet.isEmpty() && !entry.Database.isEmpty()) {
                logger.SerialAlphabet = entry.SerialAlphabet;
                logger.SMSRepeaterTEL = active.Text(2);
                logger.SensitivityFilter = active.Int(3);
                return true;
            }
        }
    }

    if (!entry.SerialAlphabet.isEmpty() && !LookupNoctalRow(entry, routine, logger))
        return false;
    if (!logger.SerialAlphabet.isEmpty())
        return true;

    // First report of this logger (or of a new installation of its serial):
    // the first free serial alphabet, the serial's older rows made inactive.
    if (!AllocateSerialAlphabet(entry)) {
        WriteDatabaseErrorLog(QStringLiteral("DB"), routine, StringTable::Text(IDS_DB_RECORDSET_FAILED), entry.Serial);
        return true;
    }
    if (!InsertRow(QStringLiteral("tNoctal"),
                   {
                       {QStringLiteral("Serial"), entry.Serial},
                       {QStringLiteral("Database"), entry.Database},
                       {QStringLiteral("LocationNumber"), entry.LocationNumber},
                       {QStringLiteral("Address1"), entry.Address1},
                       {QStringLiteral("Address2"), entry.Address2},
                       {QStringLiteral("Deployed"), CurrentDateTime().date()},
                       {QStringLiteral("AdditionalInformation"), entry.AdditionalInformation},
                       {QStringLiteral("SMSRepeaterTEL"), entry.SMSRepeaterTEL},
                       {QStringLiteral("Serial_Alphabet"), entry.SerialAlphabet},
                   }))
        return true; // the entry goes on without a logger row
    added = true;
    AddLeakStateMonitor(entry);
    // The new row's pipe sensitivity is the column's default: read it back.
    logger.SerialAlphabet = entry.SerialAlphabet;
    if (!GetNoctalBySerialAlphabet(logger)) {
        logger.SerialAlphabet.clear();
        logger.SMSRepeaterTEL.clear();
        logger.SensitivityFilter = CPipeSensitivity::kDefaultSetting;
    }
    return true;
}

bool CTavrinDatabase::LookupNoctalRow(const CNoctalReportEntry& entry, const QString& routine, CNoctalRecord& logger)
{
    SqlStatement statement = Statement(QStringLiteral(
        "SELECT SMSRepeaterTEL, SensitivityFilter FROM tNoctal WHERE Serial = :pSerial AND Database = :pDatabase AND "
        "Serial_Alphabet = :pSerialAlphabet LIMIT 1"));
    statement.Bind(QStringLiteral("pSerial"), entry.Serial)
        .Bind(QStringLiteral("pDatabase"), entry.Database)
        .Bind(QStringLiteral("pSerialAlphabet"), entry.SerialAlphabet);
    if (!statement.Exec()) {
        WriteDatabaseErrorLog(QStringLiteral("DB"), routine, StringTable::Text(IDS_DB_RECORDSET_FAILED), QString());
        return false;
    }
    if (!statement.Next())
        return true;
    logger.SerialAlphabet = entry.SerialAlphabet;
    logger.SMSRepeaterTEL = statement.Text(0);
    logger.SensitivityFilter = statement.Int(1);
    return true;
}

void CTavrinDatabase::ReadReportingRepeater(const QString& smsNumber, ReportingRepeater& repeater)
{
    repeater = ReportingRepeater();
    repeater.smsNumber = smsNumber;
    if (!IsOpen())
        return;
    const int lastError = GetLastErrorId();
    CSmsRepeaterConfig current;
    current.SMSTelNumber = smsNumber;
    if (GetRepeaterConfigurationBySMSTel(current, TVDB_GENERAL_CURRENT))
        repeater.type = current.RepeaterType;
    repeater.configured = !current.SerialNumber.isEmpty();
    if (repeater.type == QLatin1String("VELMOR"))
        ReadRepeaterAlarmSettings(smsNumber, repeater);
    m_LastError = lastError;
}

bool CTavrinDatabase::HistoryDayStored(const CNoctalReportEntry& entry, const QString& routine, bool& found)
{
    SqlStatement statement = Statement(
        QStringLiteral("SELECT EventID, Status, Level, Spread, Notes FROM tNoctalHistory WHERE Date = :pDate AND "
                       "Serial = :pSerial AND Database = :pDatabase AND Serial_Alphabet = :pSerialAlphabet LIMIT 1"));
    statement.Bind(QStringLiteral("pDate"), SlotDate(entry, 0))
        .Bind(QStringLiteral("pSerial"), entry.Serial)
        .Bind(QStringLiteral("pDatabase"), entry.Database)
        .Bind(QStringLiteral("pSerialAlphabet"), entry.SerialAlphabet);
    if (!statement.Exec()) {
        WriteDatabaseErrorLog(QStringLiteral("DB"), routine, StringTable::Text(IDS_DB_RECORDSET_FAILED), QString());
        return false;
    }
    found = statement.Next();
    return true;
}

// ---------------------------------------------------------------------------
// Repeater data reports
// ---------------------------------------------------------------------------

bool CTavrinDatabase::AddSendraReport(const CSendraReport& report)
{
    Succeed();
    return AddSendraReportEntries(DecodedEntries(report));
}

bool CTavrinDatabase::AddSendraReportEntries(const QList<CNoctalReportEntry>& entries)
{
    if (!RequireOpen())
        return false;
    const QString routine = QStringLiteral("AddReportEntries");
    SqlTransaction transaction = BeginTransaction();
    for (CNoctalReportEntry entry : entries) {
        // These reports name no installation: the logger is found, or added,
        // as for GNET reports, so that a report does not add a logger row
        // each time it is received.
        bool added = false;
        bool stored = false;
        CNoctalRecord logger;
        if (!FindReportedNoctal(entry, routine, added, logger) || !HistoryDayStored(entry, routine, stored)) {
            transaction.Commit();
            return false;
        }
        if (!stored)
            AddNoctalHistory(entry, false, false);
    }
    transaction.Commit();
    return Succeed();
}

// ---------------------------------------------------------------------------
// GNET reports
// ---------------------------------------------------------------------------

bool CTavrinDatabase::AddGnetReport(const CGnetReport& report)
{
    Succeed();
    return AddGnetEntries(DecodedEntries(report));
}

bool CTavrinDatabase::AddGnetEntries(const QList<CNoctalReportEntry>& entries)
{
    if (!RequireOpen())
        return false;
    const QString routine = QStringLiteral("AddGnetEntries");
    SqlTransaction transaction = BeginTransaction();
    // The entries of one report come through one repeater: its rows are read
    // once, and again only for an entry that names another.
    ReportingRepeater repeater;
    if (!entries.isEmpty()) {
        ReadReportingRepeater(entries.first().SMSRepeaterTEL, repeater);
        if (repeater.type == QLatin1String("VELMOR"))
            StoreRepeaterStatusFromGnet(entries.first());
    }
    // The automatic "GET CONFIG" is looked at once per repeater and report:
    // a second look would find what the first one left.
    QStringList configLooked;

    for (CNoctalReportEntry entry : entries) {
        bool added = false;
        bool stored = false;
        CNoctalRecord logger;
        if (!FindReportedNoctal(entry, routine, added, logger) || !HistoryDayStored(entry, routine, stored)) {
            // What was stored so far stays stored.
            transaction.Commit();
            return false;
        }
        // A report received twice adds nothing the second time.
        if (stored)
            continue;
        if (entry.SMSRepeaterTEL != repeater.smsNumber)
            ReadReportingRepeater(entry.SMSRepeaterTEL, repeater);
        AddNoctalHistory(entry, false, false, repeater);

        // The logger row read when it was found serves the rest of the entry:
        // nothing in between writes it.
        if (logger.SMSRepeaterTEL != entry.SMSRepeaterTEL || logger.SMSRepeaterTEL.isEmpty()) {
            if (SetNoctalSMSRepeaterTel(entry.SerialAlphabet, entry.SMSRepeaterTEL)) {
                WriteActivity(routine, QStringLiteral("UpdateLoggerStatus_SMSTel_UsingSerialAlphabet"),
                              logger.SMSRepeaterTEL + QStringLiteral("->") + entry.SMSRepeaterTEL);
            } else {
                Operator().ShowTimedNotice(
                    StringTable::Format(IDS_REPEATER_TEL_NOT_UPDATED, {logger.SMSRepeaterTEL, entry.SMSRepeaterTEL}), 5,
                    UserInterface::Icon::Warning);
            }
        }

        if (!configLooked.contains(entry.SMSRepeaterTEL)) {
            configLooked << entry.SMSRepeaterTEL;
            AddorUpdateSendraSMSConfigTableforGNETMsg(entry.SMSRepeaterTEL, repeater.configured);
        }

        // The leak state follows the logger's own pipe sensitivity; the
        // history row keeps the state that the repeater reported.
        entry.SensitivityFilter = logger.SensitivityFilter;
        if (entry.SensitivityFilter != CPipeSensitivity::kDefaultSetting)
            entry.DayLeakState[0] =
                CPipeSensitivity::IsLeakReading(entry.SensitivityFilter, entry.DayLevel[0], entry.DaySpread[0])
                ? QStringLiteral("L")
                : QStringLiteral("N");
        UpdateLeakStateFromReport(entry);
    }
    transaction.Commit();
    return Succeed();
}
