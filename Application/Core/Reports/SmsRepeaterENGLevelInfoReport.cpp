/*
 * Parses a repeater's levels-and-counters reply into Levels, in one of two layouts. With "ECU=",
 * the first eight characters are dropped and every value is four characters read by
 * m_HexConverter. Without it, the reply must first pass its check value, and the battery and
 * signal values have their own widths. KeyedValues searches for each key after the previous value,
 * so keys are read in the order the reply lists them. Sender, network time and host time are
 * filled in last.
 */
#include "Core/Reports/SmsRepeaterENGLevelInfoReport.h"

#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/SmsFieldReading.h"

using namespace Qt::StringLiterals;

namespace {

// Finds each key after the value read before it and hands out the value of a
// fixed length that follows the key.
class KeyedValues
{
public:
    explicit KeyedValues(const QString& text)
        : m_Text(text)
    {
    }

    // The value `offset` characters after the start of the key; false, with
    // the position unchanged, when the key is missing.
    bool Read(QLatin1StringView key, qsizetype length, QStringView& value, qsizetype offset = -1)
    {
        // A key that occurs only before the current position is not found. A missing key leaves
        // the position unchanged, so the next key is searched from the same place.
        const qsizetype found = IndexOfKey(m_Text, key, m_Position);
        if (found < 0)
            return false;
        const qsizetype start = found + (offset >= 0 ? offset : key.size());
        // mid clips at the end of the text, so a value cut short by the end comes out shorter; the
        // position is clamped to the text size to match.
        value = QStringView(m_Text).mid(start, length);
        m_Position = qMin(start + length, m_Text.size());
        return true;
    }

    qsizetype Position() const { return m_Position; }

private:
    const QString& m_Text;
    qsizetype m_Position = 0;
};

QString SignalPercent(int value)
{
    // Shown as a share of 31, truncated: 31 gives "100%", and 15 gives 1500 / 31 = "48%".
    return DecimalText(value * 100 / 31) + QLatin1Char('%');
}

} // namespace

bool CSmsRepeaterENGLevelInfoReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    const QString received = sms->GetText();
    QString text = UpperCased(received);
    // The search runs on the upper-cased text, so a lower-case "ecu=" also selects this layout.
    const bool withEcu = IndexOfKey(text, "ECU="_L1) >= 0;
    if (withEcu)
        text.remove(0, 8); // "ECU=" and the four-character ECU number
    m_RawText = sms->GetBody();

    if (!withEcu) {
        // The check uses the text as received, not upper-cased. The last two characters are the
        // check value, and the byte sum of everything before them plus CheckValueAddend plus the
        // check value must be a multiple of 256. A check value reading 0 skips the test.
        const qsizetype checked = qMax<qsizetype>(0, received.size() - 2);
        const int checkValue = m_HexConverter.ToInt(QStringView(received).mid(checked));
        if (checkValue != 0
            && (ByteSum(QStringView(received).left(checked)) + CheckValueAddend + checkValue) % 256 != 0) {
            // Set here because TakeSenderAndTimeStamp is not reached on this path, yet the
            // rejected report still carries its sender.
            m_Sender = sms->GetSender();
            LogIncoming(*sms);
            LogChecksumError("CSmsRepeaterENGLevelInfoReport::ExtractData", *sms);
            return false;
        }
    }

    KeyedValues values(text);
    QStringView value;
    const auto counter = [&](QLatin1StringView key, QString& field) {
        if (values.Read(key, 4, value))
            field = DecimalText(m_HexConverter.ToInt(value));
    };
    if (!withEcu) {
        // Upper-casing turned any "m" into "M"; this puts it back, so "3600MV" becomes "3600mV".
        if (values.Read("VBAT="_L1, 6, value))
            Levels.KSRBatteryVoltage = value.toString().replace(u'M', u'm');
        // Two decimal characters, shown as a share of 31.
        if (values.Read("RSSI="_L1, 2, value))
            Levels.GsmNetworkSignalStrength = SignalPercent(DecimalValue(value));
        // "SMS TX" and one separator character before the value.
        if (values.Read("SMS TX"_L1, 4, value, 7))
            Levels.TotalSMSSent = DecimalText(m_HexConverter.ToInt(value));
        counter("EXTRA="_L1, Levels.TotalExtraOSMSSent);
        counter("SMS FAIL="_L1, Levels.TotalSMSSentFailure);
        counter("RX="_L1, Levels.TotalSMSReceived);
        counter("CC1100="_L1, Levels.RadioConfigErrorCounter);
        counter("LOGON="_L1, Levels.NetworkLogonFailureCounter);
        counter("SIM="_L1, Levels.SIMCardFailureCounter);
        counter("MODEM="_L1, Levels.GSMModemConfigFailureCounter);
        if (values.Read("CHANGE="_L1, 4, value)) {
            Levels.KSRConfigChangeviaSMSCounter = DecimalText(m_HexConverter.ToInt(value));
            // The radio counter follows the first "," after the SMS counter.
            const qsizetype comma = text.indexOf(u',', values.Position());
            if (comma >= 0)
                Levels.KSRConfigChangeviaRadioCounter =
                    DecimalText(m_HexConverter.ToInt(QStringView(text).mid(comma + 1, 4)));
        }
    } else {
        // The four-character value times 3568 / 1000, truncated: a value of 1000 gives "3568mV".
        if (values.Read("VBAT="_L1, 4, value))
            Levels.KSRBatteryVoltage = DecimalText(m_HexConverter.ToInt(value) * 3568 / 1000) + "mV"_L1;
        if (values.Read("RSSI="_L1, 4, value))
            Levels.GsmNetworkSignalStrength = SignalPercent(m_HexConverter.ToInt(value));
        counter("SMS SENT="_L1, Levels.TotalSMSSent);
        counter("SMS FAIL="_L1, Levels.TotalSMSSentFailure);
        counter("SMS RX="_L1, Levels.TotalSMSReceived);
        counter("CC1100 FAIL="_L1, Levels.RadioConfigErrorCounter);
        counter("LOG-ON FAIL="_L1, Levels.NetworkLogonFailureCounter);
        counter("SIM FAIL="_L1, Levels.SIMCardFailureCounter);
        counter("MODEM FAIL="_L1, Levels.GSMModemConfigFailureCounter);
    }

    Levels.KSRTel = sms->GetSender();
    TakeSenderAndTimeStamp(*sms);
    // Order matters: NetworkTimeText reads the stamp that TakeSenderAndTimeStamp just copied, and
    // it must run before StampWithHostTime replaces that time with the host clock.
    Levels.NetworkTimeText = NetworkTimeText();
    Levels.KSRStatusReadDate = StampWithHostTime(*sms);
    LogIncoming(*sms);
    // Returns true for every SMS that gets here, even if no key was found; fields of missing keys
    // keep their earlier values.
    return true;
}
