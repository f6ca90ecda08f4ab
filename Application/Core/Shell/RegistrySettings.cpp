/*
 * Keeps the program's settings in memory behind one mutex and stores them through QSettings,
 * either in the platform's per-user store or in a given file. Every key lives under a group named
 * for the program's major and minor version, so each version reads and writes its own section.
 * Load fills the members from one section; most setters store their value at once, each write
 * opening a fresh QSettings; Save writes back the values kept only in memory, such as pane sizes
 * and column widths. The widths of eleven lists are reached through WidthLists, whose fixed order
 * Load, Save, the reset and the per-list accessors share.
 */
#include "Core/Shell/RegistrySettings.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// Organisation and application names that pick the platform's default settings location when no
// settings file was given to the constructor.
const QString kOrganisation = QStringLiteral("Velmor Vudozuradozid");
const QString kApplication = QStringLiteral("Tavrin");
// The %1 takes the port number in GetSerialDevicePath, so port 3 gives /dev/ttyS3 unless a stored
// template replaces this one.
const QString kDefaultSerialDeviceTemplate = QStringLiteral("/dev/ttyS%1");
// Width Load gives any column whose key is not stored or does not hold a number; it differs from
// the reset tables below.
constexpr int kDefaultWidth = 125;
// The program's own access codes, salted and hashed (AccessCodeChecker).
const QString kDefaultHigherAccessCodeHash =
    QStringLiteral("Tavrin-higher-1$a5f99d6e6e7aeb9f8398b23ff3df8c17286ac5ff17f38b12d956be25c23c6a8d");
const QString kDefaultLowerAccessCodeHash =
    QStringLiteral("Tavrin-lower-1$12aa99227cf39445101b0604904f4c7f6cacf5a9e7374185a67f89cb7b510501");

// Stored key of each column, in column order; each array's length must equal the count WidthLists
// pairs it with, since the loops index it up to that count.
const char* const kUnrecognisedNames[] = {"UM_ID", "UM_TIME_DATE", "UM_SIM", "UM_MESSAGE"};
const char* const kIncomingNames[] = {"IM_ID", "IM_TIME_DATE", "IM_SIM", "IM_MESSAGE"};
const char* const kSentNames[] = {"SM_ID", "SM_TIME_DATE", "SM_MSGTYPE", "SM_SIM", "SM_MESSAGE", "SM_SENTMGS_STATUS"};
const char* const kFailedNames[] = {"FM_ID",  "FM_TIME_DATE", "FM_MESSAGE_TYPE",
                                    "FM_SIM", "FM_MESSAGE",   "FM_MSG_STATUS"};
const char* const kAlarmHistoryNames[] = {
    "AH_ID",      "AH_LOGGERSERIAL_ALPHA", "AH_ECU_NUMBER",     "AH_KSR_SERIAL", "AH_KSR_TEL", "AH_DATE_TIME",
    "AH_MSGTYPE", "AH_KSRALARMTYPE",       "AH_LOGGERALARMTYPE"};
const char* const kRepeaterSettingsNames[] = {"SNS_SERIAL",          "SNS_ECU_NUMBER",     "SNS_KSR_TEL",
                                              "SNS_HOST_TEL",        "SNS_NUM2",           "SNS_PATROLDAYS",
                                              "SNS_PATROLSTARTTIME", "SNS_PATROLDURATION", "SNS_DATAREPORTDAYS",
                                              "SNS_DATAREPORTTIME",  "SNS_PENDING_STATUS"};
const char* const kAreaSummaryNames[] = {"MS_AREA_REGION_COUNT", "MS_LOGGERS_COUNT", "MS_DATAREPORT_COUNT"};
const char* const kReaderDbSummaryNames[] = {"VDB_NOCTAL_COUNT", "VDB_NOCTAL_DATAREPORT_COUNT"};
const char* const kHistoryNames[] = {"TV_EVENT_ID",
                                     "TV_STATUS",
                                     "TV_DATE",
                                     "TV_LEVEL",
                                     "TV_SPREAD",
                                     "TV_MSGTYPE",
                                     "TV_NOCTALBATTERYSTATUS",
                                     "TV_NOCTALRFSTRENGTH",
                                     "TV_KSRBATTERYSTATUS",
                                     "TV_KSRGSMRSSI",
                                     "TV_ALARMSTATUS"};
const char* const kDMANames[] = {"DMA_KALVO_COUNT", "DMA_REPORT_COUNT"};
const char* const kLocationHistoryNames[] = {"LOC_EVENT_ID", "LOC_STATUS", "LOC_DATE",
                                             "LOC_LEVEL",    "LOC_SPREAD", "LOC_NOTES"};

// The widths a first start gives each list, once its installation folder is known.
const qint16 kResetUnrecognised[] = {54, 125, 105, 780};
// Each reset table is read up to its list's count, so its length must match the names array of the
// same list.
const qint16 kResetIncoming[] = {54, 125, 105, 780};
const qint16 kResetSent[] = {54, 125, 202, 105, 453, 125};
const qint16 kResetFailed[] = {54, 125, 202, 105, 453, 125};
const qint16 kResetAlarmHistory[] = {54, 107, 60, 95, 105, 119, 133, 203, 195};
const qint16 kResetRepeaterSettings[] = {100, 60, 105, 105, 105, 76, 100, 143, 102, 100, 125};
const qint16 kResetAreaSummary[] = {150, 150, 150};
const qint16 kResetReaderDbSummary[] = {185, 185};
// Eleven widths, matching the eleven history keys and the count 11 in WidthLists.
const qint16 kResetHistory[] = {54, 48, 85, 50, 57, 67, 74, 81, 100, 85, 365};

// Inclusive at both ends: InRange(33, 0, 33) is true, InRange(34, 0, 33) is false.
bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

// One list's view for the shared loops: names and widths are indexed in step from 0 to count - 1.
struct CRegistrySettings::WidthList
{
    // Key of each column in storage.
    const char* const* names;
    // Points into the member array of that list, so writes through it change the settings object
    // itself.
    qint16* widths;
    // Number of columns; bounds every loop and GetWidth's range check.
    int count;
    int outside;               // what the getter gives for a column the list does not have
    const qint16* resetWidths; // null: the list keeps its widths on a reset
};

// No settings file: OpenStorage falls back to the platform store. Members keep their defaults
// until Load runs.
CRegistrySettings::CRegistrySettings()
    : m_SerialDeviceTemplate(kDefaultSerialDeviceTemplate)
    , m_HigherAccessCodeHash(kDefaultHigherAccessCodeHash)
    , m_LowerAccessCodeHash(kDefaultLowerAccessCodeHash)
{
}

// Every read and write goes to settingsFile in the platform's native format instead of the default
// store.
CRegistrySettings::CRegistrySettings(const QString& settingsFile)
    : m_settingsFile(settingsFile)
    , m_SerialDeviceTemplate(kDefaultSerialDeviceTemplate)
    , m_HigherAccessCodeHash(kDefaultHigherAccessCodeHash)
    , m_LowerAccessCodeHash(kDefaultLowerAccessCodeHash)
{
}

CRegistrySettings::~CRegistrySettings() = default;

// Group holding every key: a major of 2 and minor of 5 give "v2.5", so a new version starts from
// its own empty section.
QString CRegistrySettings::CurrentSection()
{
    return QStringLiteral("v%1.%2").arg(kVersionMajor).arg(kVersionMinor);
}

// A new QSettings on each call; callers hold it only for one read or write pass, and changes reach
// storage on sync or when it is destroyed.
std::unique_ptr<QSettings> CRegistrySettings::OpenStorage() const
{
    if (m_settingsFile.isEmpty())
        return std::make_unique<QSettings>(kOrganisation, kApplication);
    return std::make_unique<QSettings>(m_settingsFile, QSettings::NativeFormat);
}

// Opens a storage only to ask where it lives.
QString CRegistrySettings::FileName() const
{
    return OpenStorage()->fileName();
}

// Writes the key under the current section and syncs at once; the result is false when QSettings
// reports an access or format error. Does not take m_lock, so callers set the member first and
// write afterwards.
bool CRegistrySettings::WriteInt(const QString& name, int value) const
{
    auto storage = OpenStorage();
    storage->setValue(CurrentSection() + u'/' + name, value);
    storage->sync();
    return storage->status() == QSettings::NoError;
}

// Same path as WriteInt, for text values.
bool CRegistrySettings::WriteString(const QString& name, const QString& text) const
{
    auto storage = OpenStorage();
    storage->setValue(CurrentSection() + u'/' + name, text);
    storage->sync();
    return storage->status() == QSettings::NoError;
}

// Builds the table fresh on each call. The const_cast lets const getters share it; only setters
// and loaders write through the pointers. The per-list accessors below index this array by
// position, so the order here must not change. outside is 200 for the two summary lists and 11 for
// history.
std::array<CRegistrySettings::WidthList, 11> CRegistrySettings::WidthLists() const
{
    auto* self = const_cast<CRegistrySettings*>(this);
    // Load, Save and the reset go through the lists in this order.
    return {{
        {kUnrecognisedNames, self->m_UnrecognisedWidths.data(), 4, 125, kResetUnrecognised},
        {kIncomingNames, self->m_IncomingWidths.data(), 4, 125, kResetIncoming},
        {kSentNames, self->m_SentWidths.data(), 6, 125, kResetSent},
        {kFailedNames, self->m_FailedWidths.data(), 6, 125, kResetFailed},
        {kAlarmHistoryNames, self->m_AlarmHistoryWidths.data(), 9, 125, kResetAlarmHistory},
        {kRepeaterSettingsNames, self->m_RepeaterSettingsWidths.data(), 11, 125, kResetRepeaterSettings},
        {kAreaSummaryNames, self->m_AreaSummaryWidths.data(), 3, 200, kResetAreaSummary},
        {kReaderDbSummaryNames, self->m_ReaderDbSummaryWidths.data(), 2, 200, kResetReaderDbSummary},
        {kHistoryNames, self->m_HistoryWidths.data(), 11, 11, kResetHistory},
        {kDMANames, self->m_DMAWidths.data(), 2, 125, nullptr},
        {kLocationHistoryNames, self->m_LocationHistoryWidths.data(), 6, 125, nullptr},
    }};
}

// Reads section, or the current one when section is empty, under the lock. Keys that are absent
// keep their fallback; number also falls back when the stored value is not an integer, so a stray
// text like "abc" for InModemPort gives 1.
void CRegistrySettings::Load(const QString& section)
{
    auto storage = OpenStorage();
    storage->beginGroup(section.isEmpty() ? CurrentSection() : section);
    const auto text = [&](const char* name, const QString& fallback = QString()) {
        return storage->value(QLatin1String(name), fallback).toString();
    };
    const auto number = [&](const char* name, int fallback) {
        bool ok = false;
        const int value = storage->value(QLatin1String(name), fallback).toInt(&ok);
        return ok ? value : fallback;
    };

    // Set only when the import folder took its default, so that default can be stored after the
    // lock and this storage are released.
    QString writeBackFolder;
    {
        std::lock_guard lock(m_lock);
        m_InstallationDirectory = text("InstallationDirectory");
        m_AppLogFileLoc = text("TavrinAppLogFileLoc");
        m_ErrLogFileLoc = text("TavrinErrLogFileLoc");
        m_IncomingSMSLogFileLoc = text("TavrinIncomingSMSLogFileLoc");
        m_SentSMSLogFileLoc = text("TavrinSentSMSLogFileLoc");
        m_ActivityLogFileLoc = text("TavrinActivityLogFileLoc");
        m_InModemPort = number("InModemPort", 1);
        m_InModemType = number("InModemType", 0);
        m_DatabaseName = text("DatabaseName");
        m_DateTimeFormat = number("DateTimeFormat", kDateFormatDefaultCommand);
        m_FilterDateStatusFlag = number("FilterDateStatusFlag", 0);
        m_FilterDateStartString = text("FilterDateStartString");
        m_FilterDateEndString = text("FilterDateEndString");
        m_FilterDateStartQueryString = text("FilterDateStartQueryString");
        m_FilterDateEndtQueryString = text("FilterDateEndtQueryString");
        m_FilterLeakOnlyStatusFlag = number("FilterLeakOnlyStatusFlag", 0);
        m_FilterNoLeakOnlyStatusFlag = number("FilterNoLeakOnlyStatusFlag", 0);
        m_FilterLocationNumberStatusFlag = number("FilterLocationNumberStatusFlag", 0);
        m_FilterLocationNumberString = text("FilterLocationNumberString");
        m_FilterSendraSMSSIMStatusFlag = number("FilterSendraSMSSIMStatusFlag", 0);
        m_FilterSendraSMSSIMString = text("FilterSendraSMSSIMString");
        m_FilterSendraSMSSerialStatusFlag = number("FilterSendraSMSSerialStatusFlag", 0);
        m_FilterSendraSMSSerialString = text("FilterSendraSMSSerialString");
        m_FilterByActiveLoggerStatusFlag = number("FilterByActiveLoggerStatusFlag", 0);
        m_FilterByInActiveLoggerStatusFlag = number("FilterByInActiveLoggerStatusFlag", 0);
        m_LocPaneWidth = number("LocPaneWidth", 200);
        m_AutoSendGETCONFIGSMSStatusFlag = number("AutoSendGETCONFIGSMSStatusFlag", 1);
        m_AutoImportCoronisXMLFileFlag = number("AutoImportCoronisXMLFileFlag", 0);
        m_SerialDeviceTemplate = text("SerialDeviceTemplate", kDefaultSerialDeviceTemplate);
        m_TestMessageNumber = text("TestMessageNumber");

        // The import folder defaults to a folder of the installation, and the
        // default is stored so that the operator can find and change it.
        if (m_InstallationDirectory.isEmpty()) {
            m_CoronisXmlAutoImportFolder.clear();
        } else {
            // The folder name is appended with no separator added, so the installation directory
            // has to end in one to yield a subfolder.
            const QString fallback = m_InstallationDirectory + QStringLiteral("Coronis XML");
            m_CoronisXmlAutoImportFolder = text("CoronisXmlAutoImportFolder", fallback);
            // True both when the key was absent and when it already held the default; either way
            // the default is written back.
            if (m_CoronisXmlAutoImportFolder == fallback)
                writeBackFolder = fallback;
        }

        // A database that has gone is forgotten for this run only: unless
        // another is chosen meanwhile, Save keeps its name, so it is found
        // again once its file is back (a network share that was away).
        const bool missing = !m_DatabaseName.isEmpty() && !QFileInfo::exists(m_DatabaseName);
        // Only a read of the current section updates the remembered missing name; loading an older
        // section leaves it as it was.
        if (section.isEmpty() || section == CurrentSection())
            m_MissingDatabaseName = missing ? m_DatabaseName : QString();
        if (missing)
            m_DatabaseName.clear();

        // Every column of every list is read, those without a reset table included; the int is
        // narrowed to qint16.
        for (const WidthList& list : WidthLists()) {
            for (int column = 0; column < list.count; ++column)
                list.widths[column] = static_cast<qint16>(number(list.names[column], kDefaultWidth));
        }
        m_DataPaneHeight = number("DataPaneHeight", 300);
        // Stored as 1 or 0; any nonzero value reads as enabled.
        m_EnablePipeSensitivityChanges = number("EnablePipeSensitivityChanges", 0) != 0;
        m_HigherAccessCodeHash = text("HigherAccessCodeHash", kDefaultHigherAccessCodeHash);
        m_LowerAccessCodeHash = text("LowerAccessCodeHash", kDefaultLowerAccessCodeHash);
    }
    // Closes this storage before WriteString opens its own. The default folder is written to the
    // current section even when another section was read.
    storage.reset();
    if (!writeBackFolder.isEmpty())
        WriteString(QStringLiteral("CoronisXmlAutoImportFolder"), writeBackFolder);
}

// Writes the values set only in memory and rewrites the rest through their setters, each opening
// its own storage. Log paths, modem settings and access hashes are not written here; their setters
// store them.
void CRegistrySettings::Save()
{
    QString databaseName = GetDatabaseName();
    // With no database in use, the one found missing at Load is stored again, so its name survives
    // until another is chosen.
    if (databaseName.isEmpty()) {
        std::lock_guard lock(m_lock);
        databaseName = m_MissingDatabaseName;
    }
    WriteString(QStringLiteral("DatabaseName"), databaseName);
    // LocPaneWidth and DataPaneHeight reach storage only here; their setters change the member
    // alone.
    WriteInt(QStringLiteral("LocPaneWidth"), GetLocPaneWidth());
    SetDateTimeFormat(GetDateTimeFormat());
    SetFilterByActiveLoggerStatusFlag(GetFilterByActiveLoggerStatusFlag());
    SetFilterByInActiveLoggerStatusFlag(GetFilterByInActiveLoggerStatusFlag());
    SetFilterDateStatusFlag(GetFilterDateStatusFlag());
    SetFilterDate(GetFilterDateStartString(), GetFilterDateEndString(), GetFilterDateStartQueryString(),
                  GetFilterDateEndtQueryString());
    SetFilterLeakOnlyStatusFlag(GetFilterLeakOnlyStatusFlag());
    SetFilterNoLeakOnlyStatusFlag(GetFilterNoLeakOnlyStatusFlag());
    SetFilterLocationNumberStatusFlag(GetFilterLocationNumberStatusFlag());
    SetFilterLocationNumberString(GetFilterLocationNumberString());
    SetFilterSendraSMSSIMStatusFlag(GetFilterSendraSMSSIMStatusFlag());
    SetFilterSendraSMSSIMString(GetFilterSendraSMSSIMString());
    SetFilterSendraSMSSerialStatusFlag(GetFilterSendraSMSSerialStatusFlag());
    SetFilterSendraSMSSerialString(GetFilterSendraSMSSerialString());

    // One storage for the many widths: they are written in one go.
    auto storage = OpenStorage();
    storage->beginGroup(CurrentSection());
    {
        std::lock_guard lock(m_lock);
        for (const WidthList& list : WidthLists()) {
            for (int column = 0; column < list.count; ++column)
                storage->setValue(QLatin1String(list.names[column]), int(list.widths[column]));
        }
    }
    storage->endGroup();
    storage->sync();
    storage.reset();

    WriteInt(QStringLiteral("DataPaneHeight"), GetDataPaneHeight());
    WriteString(QStringLiteral("CoronisXmlAutoImportFolder"), GetCoronisXmlAutoImportFolder());
}

// Resets and stores only the lists that have a reset table; DMA and location history keep their
// widths. The storage, declared before the lock, is destroyed last, and QSettings writes the
// pending values then.
void CRegistrySettings::ResetColumnWidths()
{
    auto storage = OpenStorage();
    storage->beginGroup(CurrentSection());
    std::lock_guard lock(m_lock);
    for (const WidthList& list : WidthLists()) {
        if (!list.resetWidths)
            continue;
        for (int column = 0; column < list.count; ++column) {
            list.widths[column] = list.resetWidths[column];
            storage->setValue(QLatin1String(list.names[column]), int(list.widths[column]));
        }
    }
}

// Takes the member by reference so the read happens under the lock; the value returned is a copy.
int CRegistrySettings::GetInt(const int& member) const
{
    std::lock_guard lock(m_lock);
    return member;
}

QString CRegistrySettings::GetText(const QString& member) const
{
    std::lock_guard lock(m_lock);
    return member;
}

// Sets the member under the lock, then stores it after the lock is released; returns whether the
// store succeeded.
bool CRegistrySettings::SetIntAtOnce(int& member, const char* name, int value)
{
    {
        std::lock_guard lock(m_lock);
        member = value;
    }
    return WriteInt(QLatin1String(name), value);
}

bool CRegistrySettings::SetTextAtOnce(QString& member, const char* name, const QString& text)
{
    {
        std::lock_guard lock(m_lock);
        member = text;
    }
    return WriteString(QLatin1String(name), text);
}

int CRegistrySettings::GetInModemPort() const
{
    return GetInt(m_InModemPort);
}

// A port outside 0..33 sets the member to 1 in memory only and returns false. A valid port returns
// true even if storing it fails.
bool CRegistrySettings::SetInModemPort(int port)
{
    if (!InRange(port, 0, 33)) {
        std::lock_guard lock(m_lock);
        m_InModemPort = 1;
        return false;
    }
    SetIntAtOnce(m_InModemPort, "InModemPort", port);
    return true;
}

int CRegistrySettings::GetInModemType() const
{
    return GetInt(m_InModemType);
}

// Same rule as the port with range 0..3; an invalid type becomes 0 in memory and is not stored.
bool CRegistrySettings::SetInModemType(int type)
{
    if (!InRange(type, 0, 3)) {
        std::lock_guard lock(m_lock);
        m_InModemType = 0;
        return false;
    }
    SetIntAtOnce(m_InModemType, "InModemType", type);
    return true;
}

// Kept in memory only; an invalid port becomes 0.
bool CRegistrySettings::SetPort(int port)
{
    std::lock_guard lock(m_lock);
    const bool valid = InRange(port, 0, 33);
    m_Port = valid ? port : 0;
    return valid;
}

int CRegistrySettings::GetModemType() const
{
    return GetInt(m_ModemType);
}

// Memory only, range 0..3, invalid becomes 0.
bool CRegistrySettings::SetModemType(int type)
{
    std::lock_guard lock(m_lock);
    const bool valid = InRange(type, 0, 3);
    m_ModemType = valid ? type : 0;
    return valid;
}

QString CRegistrySettings::GetSerialDeviceTemplate() const
{
    return GetText(m_SerialDeviceTemplate);
}

// Returns true even when storing fails.
bool CRegistrySettings::SetSerialDeviceTemplate(const QString& deviceTemplate)
{
    SetTextAtOnce(m_SerialDeviceTemplate, "SerialDeviceTemplate", deviceTemplate);
    return true;
}

QString CRegistrySettings::GetTestMessageNumber() const
{
    return GetText(m_TestMessageNumber);
}

bool CRegistrySettings::SetTestMessageNumber(const QString& number)
{
    SetTextAtOnce(m_TestMessageNumber, "TestMessageNumber", number);
    return true;
}

// Fills the template with port: the default template and port 2 give /dev/ttyS2.
QString CRegistrySettings::GetSerialDevicePath(int port) const
{
    return GetSerialDeviceTemplate().arg(port);
}

QString CRegistrySettings::GetDatabaseName() const
{
    return GetText(m_DatabaseName);
}

bool CRegistrySettings::SetDatabaseName(const QString& path)
{
    SetTextAtOnce(m_DatabaseName, "DatabaseName", path);
    return true;
}

int CRegistrySettings::GetDateTimeFormat() const
{
    return GetInt(m_DateTimeFormat);
}

bool CRegistrySettings::SetDateTimeFormat(int command)
{
    SetIntAtOnce(m_DateTimeFormat, "DateTimeFormat", command);
    return true;
}

int CRegistrySettings::GetLocPaneWidth() const
{
    return GetInt(m_LocPaneWidth);
}

// Memory only; Save stores it.
bool CRegistrySettings::SetLocPaneWidth(int width)
{
    std::lock_guard lock(m_lock);
    m_LocPaneWidth = width;
    return true;
}

int CRegistrySettings::GetDataPaneHeight() const
{
    return GetInt(m_DataPaneHeight);
}

// Memory only; Save stores it.
bool CRegistrySettings::SetDataPaneHeight(int height)
{
    std::lock_guard lock(m_lock);
    m_DataPaneHeight = height;
    return true;
}

QString CRegistrySettings::GetFilterDateStartString() const
{
    return GetText(m_FilterDateStartString);
}
QString CRegistrySettings::GetFilterDateEndString() const
{
    return GetText(m_FilterDateEndString);
}
QString CRegistrySettings::GetFilterDateStartQueryString() const
{
    return GetText(m_FilterDateStartQueryString);
}
QString CRegistrySettings::GetFilterDateEndtQueryString() const
{
    return GetText(m_FilterDateEndtQueryString);
}

// Four separate writes, each with its own storage and sync; the result is true whatever they
// report.
bool CRegistrySettings::SetFilterDate(const QString& start, const QString& end, const QString& startQuery,
                                      const QString& endQuery)
{
    SetTextAtOnce(m_FilterDateStartString, "FilterDateStartString", start);
    SetTextAtOnce(m_FilterDateEndString, "FilterDateEndString", end);
    SetTextAtOnce(m_FilterDateStartQueryString, "FilterDateStartQueryString", startQuery);
    SetTextAtOnce(m_FilterDateEndtQueryString, "FilterDateEndtQueryString", endQuery);
    return true;
}

// Generates a getter that reads under the lock and a setter that stores at once but always returns
// true.
#define TAVRIN_INT_SETTING(Name, member, key)                                                                          \
    int CRegistrySettings::Get##Name() const                                                                           \
    {                                                                                                                  \
        return GetInt(member);                                                                                         \
    }                                                                                                                  \
    bool CRegistrySettings::Set##Name(int value)                                                                       \
    {                                                                                                                  \
        SetIntAtOnce(member, key, value);                                                                              \
        return true;                                                                                                   \
    }

// Text form of the same pair; the setter also ignores the write's result.
#define TAVRIN_TEXT_SETTING(Name, member, key)                                                                         \
    QString CRegistrySettings::Get##Name() const                                                                       \
    {                                                                                                                  \
        return GetText(member);                                                                                        \
    }                                                                                                                  \
    bool CRegistrySettings::Set##Name(const QString& text)                                                             \
    {                                                                                                                  \
        SetTextAtOnce(member, key, text);                                                                              \
        return true;                                                                                                   \
    }

TAVRIN_INT_SETTING(FilterDateStatusFlag, m_FilterDateStatusFlag, "FilterDateStatusFlag")
TAVRIN_INT_SETTING(FilterLeakOnlyStatusFlag, m_FilterLeakOnlyStatusFlag, "FilterLeakOnlyStatusFlag")
TAVRIN_INT_SETTING(FilterNoLeakOnlyStatusFlag, m_FilterNoLeakOnlyStatusFlag, "FilterNoLeakOnlyStatusFlag")
TAVRIN_INT_SETTING(FilterLocationNumberStatusFlag, m_FilterLocationNumberStatusFlag, "FilterLocationNumberStatusFlag")
TAVRIN_TEXT_SETTING(FilterLocationNumberString, m_FilterLocationNumberString, "FilterLocationNumberString")
TAVRIN_INT_SETTING(FilterSendraSMSSIMStatusFlag, m_FilterSendraSMSSIMStatusFlag, "FilterSendraSMSSIMStatusFlag")
TAVRIN_TEXT_SETTING(FilterSendraSMSSIMString, m_FilterSendraSMSSIMString, "FilterSendraSMSSIMString")
TAVRIN_INT_SETTING(FilterSendraSMSSerialStatusFlag, m_FilterSendraSMSSerialStatusFlag,
                   "FilterSendraSMSSerialStatusFlag")
TAVRIN_TEXT_SETTING(FilterSendraSMSSerialString, m_FilterSendraSMSSerialString, "FilterSendraSMSSerialString")
TAVRIN_INT_SETTING(FilterByActiveLoggerStatusFlag, m_FilterByActiveLoggerStatusFlag, "FilterByActiveLoggerStatusFlag")
TAVRIN_INT_SETTING(FilterByInActiveLoggerStatusFlag, m_FilterByInActiveLoggerStatusFlag,
                   "FilterByInActiveLoggerStatusFlag")
TAVRIN_INT_SETTING(AutoSendGETCONFIGSMSStatusFlag, m_AutoSendGETCONFIGSMSStatusFlag, "AutoSendGETCONFIGSMSStatusFlag")
TAVRIN_INT_SETTING(AutoImportCoronisXMLFileFlag, m_AutoImportCoronisXMLFileFlag, "AutoImportCoronisXMLFileFlag")
TAVRIN_TEXT_SETTING(CoronisXmlAutoImportFolder, m_CoronisXmlAutoImportFolder, "CoronisXmlAutoImportFolder")
TAVRIN_TEXT_SETTING(InstallationDirectory, m_InstallationDirectory, "InstallationDirectory")

#undef TAVRIN_INT_SETTING
#undef TAVRIN_TEXT_SETTING

// A log whose path cannot be stored must not claim to have moved.
#define TAVRIN_LOG_PATH_SETTING(Name, member, key)                                                                     \
    QString CRegistrySettings::Get##Name() const                                                                       \
    {                                                                                                                  \
        return GetText(member);                                                                                        \
    }                                                                                                                  \
    bool CRegistrySettings::Set##Name(const QString& path)                                                             \
    {                                                                                                                  \
        return SetTextAtOnce(member, key, path);                                                                       \
    }

TAVRIN_LOG_PATH_SETTING(AppLogFileLoc, m_AppLogFileLoc, "TavrinAppLogFileLoc")
TAVRIN_LOG_PATH_SETTING(ErrLogFileLoc, m_ErrLogFileLoc, "TavrinErrLogFileLoc")
TAVRIN_LOG_PATH_SETTING(IncomingSMSLogFileLoc, m_IncomingSMSLogFileLoc, "TavrinIncomingSMSLogFileLoc")
TAVRIN_LOG_PATH_SETTING(SentSMSLogFileLoc, m_SentSMSLogFileLoc, "TavrinSentSMSLogFileLoc")
TAVRIN_LOG_PATH_SETTING(ActivityLogFileLoc, m_ActivityLogFileLoc, "TavrinActivityLogFileLoc")

#undef TAVRIN_LOG_PATH_SETTING

bool CRegistrySettings::IsPipeSensitivityChangesEnabled() const
{
    std::lock_guard lock(m_lock);
    return m_EnablePipeSensitivityChanges;
}

// Stored as 1 or 0; returns whether the write succeeded.
bool CRegistrySettings::SetEnablePipeSensitivityChanges(bool enable)
{
    {
        std::lock_guard lock(m_lock);
        m_EnablePipeSensitivityChanges = enable;
    }
    return WriteInt(QStringLiteral("EnablePipeSensitivityChanges"), enable ? 1 : 0);
}

QString CRegistrySettings::GetHigherAccessCodeHash() const
{
    return GetText(m_HigherAccessCodeHash);
}

// The salted hash is stored as given; Load falls back to the built-in hash when the key is absent.
bool CRegistrySettings::SetHigherAccessCodeHash(const QString& saltedHash)
{
    return SetTextAtOnce(m_HigherAccessCodeHash, "HigherAccessCodeHash", saltedHash);
}

QString CRegistrySettings::GetLowerAccessCodeHash() const
{
    return GetText(m_LowerAccessCodeHash);
}

bool CRegistrySettings::SetLowerAccessCodeHash(const QString& saltedHash)
{
    return SetTextAtOnce(m_LowerAccessCodeHash, "LowerAccessCodeHash", saltedHash);
}

QString CRegistrySettings::GetNumberPrefix() const
{
    return GetText(m_NumberPrefix);
}

// Five names, indexes 0..4; any other index gives an empty string. They are kept in memory only
// and not loaded or saved here.
QString CRegistrySettings::GetUserFieldName(int index) const
{
    std::lock_guard lock(m_lock);
    return InRange(index, 0, 4) ? m_UserFieldNames[index] : QString();
}

// An index outside 0..4 is ignored.
void CRegistrySettings::SetUserFieldName(int index, const QString& name)
{
    std::lock_guard lock(m_lock);
    if (InRange(index, 0, 4))
        m_UserFieldNames[index] = name;
}

// A column past the list gives its outside value: history column 11 returns 11, area summary
// column 3 returns 200.
int CRegistrySettings::GetWidth(const WidthList& list, int column) const
{
    std::lock_guard lock(m_lock);
    return InRange(column, 0, list.count - 1) ? list.widths[column] : list.outside;
}

// Memory only, narrowed to qint16; Save stores the widths. Columns outside the list are ignored.
void CRegistrySettings::SetWidth(const WidthList& list, int column, int width)
{
    std::lock_guard lock(m_lock);
    if (InRange(column, 0, list.count - 1))
        list.widths[column] = static_cast<qint16>(width);
}

// The index picks the entry of WidthLists, so each index here must match that table's order.
#define TAVRIN_WIDTH_SETTING(Name, index)                                                                              \
    int CRegistrySettings::Get##Name##ColumnWidth(int column) const                                                    \
    {                                                                                                                  \
        return GetWidth(WidthLists()[index], column);                                                                  \
    }                                                                                                                  \
    void CRegistrySettings::Set##Name##ColumnWidth(int column, int width)                                              \
    {                                                                                                                  \
        SetWidth(WidthLists()[index], column, width);                                                                  \
    }

TAVRIN_WIDTH_SETTING(Unrecognised, 0)
TAVRIN_WIDTH_SETTING(Incoming, 1)
TAVRIN_WIDTH_SETTING(Sent, 2)
TAVRIN_WIDTH_SETTING(Failed, 3)
TAVRIN_WIDTH_SETTING(AlarmHistory, 4)
TAVRIN_WIDTH_SETTING(RepeaterSettings, 5)
TAVRIN_WIDTH_SETTING(AreaSummary, 6)
TAVRIN_WIDTH_SETTING(ReaderDbSummary, 7)
TAVRIN_WIDTH_SETTING(History, 8)
TAVRIN_WIDTH_SETTING(DMA, 9)
TAVRIN_WIDTH_SETTING(LocationHistory, 10)

#undef TAVRIN_WIDTH_SETTING
