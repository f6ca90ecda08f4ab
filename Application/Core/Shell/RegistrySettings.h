#pragma once
// Every persistent setting of Tavrin with its default, kept in the settings
// file of the running version's group ("v4.3"). Most setters write their value
// at once; pane sizes and list column widths live in memory until Save.
// Any thread may read a setting; the log writers read their paths on
// whatever thread writes a line.

#include "Core/Shell/CommandIds.h"

#include <QString>
#include <array>
#include <memory>
#include <mutex>

class QSettings;

class CRegistrySettings
{
public:
    static constexpr int kVersionMajor = 4;
    static constexpr int kVersionMinor = 3;
    static constexpr int kDateFormatDefaultCommand = ID_DATE_FORMAT_MMDDYY;

    // The settings of this user: QSettings("Velmor Vudozuradozid", "Tavrin").
    CRegistrySettings();
    // The settings kept in one file of the native format (tests, tools).
    explicit CRegistrySettings(const QString& settingsFile);
    virtual ~CRegistrySettings();
    CRegistrySettings(const CRegistrySettings&) = delete;
    CRegistrySettings& operator=(const CRegistrySettings&) = delete;

    // "v4.3", the group every write goes to.
    static QString CurrentSection();
    // The file the settings live in.
    QString FileName() const;

    // Reads the running version's section, or the given older one. A
    // DatabaseName whose file is missing reads as empty.
    void Load(const QString& section = QString());
    // Writes the values kept in memory. An empty DatabaseName that was
    // missing at Load is written as it was stored.
    void Save();
    void ResetColumnWidths();

    int GetInModemPort() const;
    bool SetInModemPort(int port);
    int GetInModemType() const;
    bool SetInModemType(int type);
    bool SetPort(int port);
    int GetModemType() const;
    bool SetModemType(int type);

    // The serial device of COM port index i: the template with %1 replaced
    // by i ("/dev/ttyS%1" by default, "/dev/ttyUSB%1" for a USB modem).
    QString GetSerialDeviceTemplate() const;
    bool SetSerialDeviceTemplate(const QString& deviceTemplate);
    QString GetSerialDevicePath(int port) const;

    // The mobile number the area/region popup's test messages go to; empty
    // (the default) sends none.
    QString GetTestMessageNumber() const;
    bool SetTestMessageNumber(const QString& number);

    QString GetDatabaseName() const;
    bool SetDatabaseName(const QString& path);
    int GetDateTimeFormat() const;
    bool SetDateTimeFormat(int command);
    int GetLocPaneWidth() const;
    bool SetLocPaneWidth(int width);
    int GetDataPaneHeight() const;
    bool SetDataPaneHeight(int height);

    QString GetFilterDateStartString() const;
    QString GetFilterDateEndString() const;
    QString GetFilterDateStartQueryString() const;
    QString GetFilterDateEndtQueryString() const;
    bool SetFilterDate(const QString& start, const QString& end, const QString& startQuery, const QString& endQuery);
    int GetFilterDateStatusFlag() const;
    bool SetFilterDateStatusFlag(int flag);
    int GetFilterLeakOnlyStatusFlag() const;
    bool SetFilterLeakOnlyStatusFlag(int flag);
    int GetFilterNoLeakOnlyStatusFlag() const;
    bool SetFilterNoLeakOnlyStatusFlag(int flag);
    int GetFilterLocationNumberStatusFlag() const;
    bool SetFilterLocationNumberStatusFlag(int flag);
    QString GetFilterLocationNumberString() const;
    bool SetFilterLocationNumberString(const QString& text);
    int GetFilterSendraSMSSIMStatusFlag() const;
    bool SetFilterSendraSMSSIMStatusFlag(int flag);
    QString GetFilterSendraSMSSIMString() const;
    bool SetFilterSendraSMSSIMString(const QString& text);
    int GetFilterSendraSMSSerialStatusFlag() const;
    bool SetFilterSendraSMSSerialStatusFlag(int flag);
    QString GetFilterSendraSMSSerialString() const;
    bool SetFilterSendraSMSSerialString(const QString& text);
    int GetFilterByActiveLoggerStatusFlag() const;
    bool SetFilterByActiveLoggerStatusFlag(int flag);
    int GetFilterByInActiveLoggerStatusFlag() const;
    bool SetFilterByInActiveLoggerStatusFlag(int flag);

    int GetAutoSendGETCONFIGSMSStatusFlag() const;
    bool SetAutoSendGETCONFIGSMSStatusFlag(int flag);
    int GetAutoImportCoronisXMLFileFlag() const;
    bool SetAutoImportCoronisXMLFileFlag(int flag);
    QString GetCoronisXmlAutoImportFolder() const;
    bool SetCoronisXmlAutoImportFolder(const QString& folder);
    QString GetInstallationDirectory() const;
    bool SetInstallationDirectory(const QString& folder);

    // The log path setters report whether the path could be stored.
    QString GetAppLogFileLoc() const;
    bool SetAppLogFileLoc(const QString& path);
    QString GetErrLogFileLoc() const;
    bool SetErrLogFileLoc(const QString& path);
    QString GetIncomingSMSLogFileLoc() const;
    bool SetIncomingSMSLogFileLoc(const QString& path);
    QString GetSentSMSLogFileLoc() const;
    bool SetSentSMSLogFileLoc(const QString& path);
    QString GetActivityLogFileLoc() const;
    bool SetActivityLogFileLoc(const QString& path);

    // Stored for good either way, so that an unlocked program can be
    // locked again.
    bool IsPipeSensitivityChangesEnabled() const;
    bool SetEnablePipeSensitivityChanges(bool enable);

    // The two access codes as salted hashes (see AccessCodeChecker); the
    // program's own codes until others are stored.
    QString GetHigherAccessCodeHash() const;
    bool SetHigherAccessCodeHash(const QString& saltedHash);
    QString GetLowerAccessCodeHash() const;
    bool SetLowerAccessCodeHash(const QString& saltedHash);

    QString GetNumberPrefix() const;
    QString GetUserFieldName(int index) const;
    void SetUserFieldName(int index, const QString& name);

    int GetIncomingColumnWidth(int column) const;
    void SetIncomingColumnWidth(int column, int width);
    int GetUnrecognisedColumnWidth(int column) const;
    void SetUnrecognisedColumnWidth(int column, int width);
    int GetSentColumnWidth(int column) const;
    void SetSentColumnWidth(int column, int width);
    int GetFailedColumnWidth(int column) const;
    void SetFailedColumnWidth(int column, int width);
    int GetDMAColumnWidth(int column) const;
    void SetDMAColumnWidth(int column, int width);
    int GetLocationHistoryColumnWidth(int column) const;
    void SetLocationHistoryColumnWidth(int column, int width);
    int GetAreaSummaryColumnWidth(int column) const;
    void SetAreaSummaryColumnWidth(int column, int width);
    int GetReaderDbSummaryColumnWidth(int column) const;
    void SetReaderDbSummaryColumnWidth(int column, int width);
    int GetHistoryColumnWidth(int column) const;
    void SetHistoryColumnWidth(int column, int width);
    int GetAlarmHistoryColumnWidth(int column) const;
    void SetAlarmHistoryColumnWidth(int column, int width);
    int GetRepeaterSettingsColumnWidth(int column) const;
    void SetRepeaterSettingsColumnWidth(int column, int width);

private:
    struct WidthList;

    bool WriteInt(const QString& name, int value) const;
    bool WriteString(const QString& name, const QString& text) const;
    std::unique_ptr<QSettings> OpenStorage() const;
    int GetInt(const int& member) const;
    QString GetText(const QString& member) const;
    bool SetIntAtOnce(int& member, const char* name, int value);
    bool SetTextAtOnce(QString& member, const char* name, const QString& text);
    int GetWidth(const WidthList& list, int column) const;
    void SetWidth(const WidthList& list, int column, int width);
    std::array<WidthList, 11> WidthLists() const;

    const QString m_settingsFile;
    mutable std::mutex m_lock;

    int m_Port = 0;
    int m_ModemType = 0;
    int m_InModemPort = 1;
    int m_InModemType = 0;
    QString m_SerialDeviceTemplate;
    QString m_TestMessageNumber;
    QString m_DatabaseName;
    // The stored DatabaseName whose file was missing when this version's
    // section was loaded.
    QString m_MissingDatabaseName;
    int m_DateTimeFormat = kDateFormatDefaultCommand;
    int m_LocPaneWidth = 200;
    std::array<QString, 5> m_UserFieldNames;
    QString m_NumberPrefix;
    std::array<qint16, 4> m_IncomingWidths{};
    std::array<qint16, 4> m_UnrecognisedWidths{};
    std::array<qint16, 6> m_SentWidths{};
    std::array<qint16, 6> m_FailedWidths{};
    std::array<qint16, 2> m_DMAWidths{};
    std::array<qint16, 6> m_LocationHistoryWidths{};
    std::array<qint16, 3> m_AreaSummaryWidths{};
    std::array<qint16, 2> m_ReaderDbSummaryWidths{};
    std::array<qint16, 11> m_HistoryWidths{};
    std::array<qint16, 9> m_AlarmHistoryWidths{};
    std::array<qint16, 11> m_RepeaterSettingsWidths{};
    int m_DataPaneHeight = 0;
    int m_AutoImportCoronisXMLFileFlag = 0;
    int m_AutoSendGETCONFIGSMSStatusFlag = 0;
    int m_FilterByInActiveLoggerStatusFlag = 0;
    int m_FilterByActiveLoggerStatusFlag = 0;
    QString m_FilterLocationNumberString;
    int m_FilterLocationNumberStatusFlag = 0;
    int m_FilterNoLeakOnlyStatusFlag = 0;
    int m_FilterLeakOnlyStatusFlag = 0;
    int m_FilterDateStatusFlag = 0;
    int m_FilterSendraSMSSIMStatusFlag = 0;
    int m_FilterSendraSMSSerialStatusFlag = 0;
    QString m_FilterDateStartString;
    QString m_FilterDateEndString;
    QString m_FilterDateStartQueryString;
    QString m_FilterDateEndtQueryString;
    QString m_FilterSendraSMSSIMString;
    QString m_FilterSendraSMSSerialString;
    QString m_InstallationDirectory;
    QString m_AppLogFileLoc;
    QString m_ErrLogFileLoc;
    QString m_IncomingSMSLogFileLoc;
    QString m_SentSMSLogFileLoc;
    QString m_ActivityLogFileLoc;
    QString m_CoronisXmlAutoImportFolder;
    bool m_EnablePipeSensitivityChanges = false;
    QString m_HigherAccessCodeHash;
    QString m_LowerAccessCodeHash;
};
