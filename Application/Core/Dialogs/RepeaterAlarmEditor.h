#pragma once
// What the repeater alarm configuration dialog does, without its window: it
// reads a repeater's alarm row, and on OK, only after the higher access code,
// sends the "SET ALARMS" command, stores the new alarm configuration with its
// send time and logs the change.

#include "Core/Reports/SmsRepeaterAlarmConfigData.h"
#include "Core/Shell/CoreServices.h"

#include <QString>

// The six on/off options, each a flag position of the stored flags text and
// a bit of the command: position 7 is bit 0x01, down to position 2, bit 0x20.
enum RepeaterAlarmOption {
    ExtraSendOnLoggerLowBattery,
    ExtraSendOnLoggerLowRadio,
    ExtraSendOnRepeaterLowBattery,
    ConfigurationByRadio,
    ConfigurationBySms,
    UnrecognisedMessageWarning,
    RepeaterAlarmOptionCount
};

struct RepeaterAlarmForm
{
    QString serial;
    QString sim;
    QString lastSent;
    QString lastActivation;
    bool options[RepeaterAlarmOptionCount] = {};
    bool leakWarning = false;   // change to leak
    bool noLeakWarning = false; // change to no leak
    bool lowGsmAlarm = false;
    QString rfThreshold;  // the radio-signal list's text, 0 to 255
    QString gsmThreshold; // the GSM-signal list's text, 0 to 31
    QString accessCode;
};

constexpr int kRepeaterMaximumRfThreshold = 255;
constexpr int kRepeaterMaximumGsmThreshold = 31;

// "SET ALARMS 18 ROLC B N+RSSI 0a": the options ticked, the change-of-leak-
// state choice ("0", "L", "N" or "B") and the radio threshold.
QString RepeaterAlarmCommand(const bool (&options)[RepeaterAlarmOptionCount], const QString& leakChoice,
                             int rfThreshold);

// A threshold as the alarm row keeps it and the command carries it: decimal
// digits only, 0 to highest.
bool IsRepeaterAlarmThreshold(const QString& text, int highest);

// The message (a string id) for a threshold typed outside its range, or 0.
int RepeaterAlarmRangeMessage(bool gsmThreshold, const QString& text);

class RepeaterAlarmEditor
{
public:
    RepeaterAlarmEditor(const CoreServices& services, const QString& serial, const QString& smsNumber);

    // Reads the alarm row; tells the operator when there is none.
    void Open();

    RepeaterAlarmForm& Form() { return m_Form; }
    // The entries the two lists select at opening, or -1.
    int StoredRfThreshold() const;
    int StoredGsmThreshold() const;

    // True when the dialog closes: the code was right and the command went.
    bool OnOK();
    void DialogToRecord();
    void BuildALARMConfigurationSMS(QString& text, QString& number) const;
    bool SendALARMConfigurationSMS();

    const CSmsRepeaterAlarmConfigData& Record() const { return m_AlarmConfig; }

private:
    QString RecordText(int id, bool withIdentity) const;
    void Notice(int id, UserInterface::Icon icon, const QStringList& args = {}) const;

    CoreServices m_Services;
    CSmsRepeaterAlarmConfigData m_AlarmConfig;
    RepeaterAlarmForm m_Form;
    bool m_bFound = false;
};
