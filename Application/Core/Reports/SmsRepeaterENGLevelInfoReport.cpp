#include "Core/Reports/SmsRepeaterENGLevelInfoReport.h"

#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/SmsFieldReading.h"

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
    bool Read(const QString& key, qsizetype length, QString& value, qsizetype offset = -1)
    {
        const qsizetype found = m_Text.indexOf(key, m_Position);
        if (found < 0)
            return false;
        const qsizetype start = found + (offset >= 0 ? offset : key.size());
        value = m_Text.mid(start, length);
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
    return QString::number(value * 100 / 31) + QLatin1Char('%');
}

} // namespace

bool CSmsRepeaterENGLevelInfoReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    const QString received = sms->GetText();
    QString text = UpperCased(received);
    const bool withEcu = text.contains(QStringLiteral("ECU="));
    if (withEcu)
        text.remove(0, 8); // "ECU=" and the four-character ECU number
    m_RawText = sms->GetBody();

    if (!withEcu) {
        const qsizetype checked = qMax<qsizetype>(0, received.size() - 2);
        const int checkValue = m_HexConverter.ToInt(QStringView(received).mid(checked));
        if (checkValue != 0
            && (ByteSum(QStringView(received).left(checked)) + CheckValueAddend + checkValue) % 256 != 0) {
            m_Sender = sms->GetSender();
            LogIncoming(*sms);
            LogChecksumError("CSmsRepeaterENGLevelInfoReport::ExtractData", *sms);
            return false;
        }
    }

    KeyedValues values(text);
    QString value;
    const auto counter = [&](const QString& key, QString& field) {
        if (values.Read(key, 4, value))
            field = QString::number(m_HexConverter.ToInt(value));
    };
    if (!withEcu) {
        if (values.Read(QStringLiteral("VBAT="), 6, value))
            Levels.KSRBatteryVoltage = value.replace(u'M', u'm');
        if (values.Read(QStringLiteral("RSSI="), 2, value))
            Levels.GsmNetworkSignalStrength = SignalPercent(DecimalValue(value));
        // "SMS TX" and one separator character before the value.
        if (values.Read(QStringLiteral("SMS TX"), 4, value, 7))
            Levels.TotalSMSSent = QString::number(m_HexConverter.ToInt(value));
        counter(QStringLiteral("EXTRA="), Levels.TotalExtraOSMSSent);
        counter(QStringLiteral("SMS FAIL="), Levels.TotalSMSSentFailure);
        counter(QStringLiteral("RX="), Levels.TotalSMSReceived);
        counter(QStringLiteral("CC1100="), Levels.RadioConfigErrorCounter);
        counter(QStringLiteral("LOGON="), Levels.NetworkLogonFailureCounter);
        counter(QStringLiteral("SIM="), Levels.SIMCardFailureCounter);
        counter(QStringLiteral("MODEM="), Levels.GSMModemConfigFailureCounter);
        if (values.Read(QStringLiteral("CHANGE="), 4, value)) {
            Levels.KSRConfigChangeviaSMSCounter = QString::number(m_HexConverter.ToInt(value));
            // The radio counter follows the first "," after the SMS counter.
            const qsizetype comma = text.indexOf(u',', values.Position());
            if (comma >= 0)
                Levels.KSRConfigChangeviaRadioCounter =
                    QString::number(m_HexConverter.ToInt(QStringView(text).mid(comma + 1, 4)));
        }
    } else {
        if (values.Read(QStringLiteral("VBAT="), 4, value))
            Levels.KSRBatteryVoltage = QStringLiteral("%1mV").arg(m_HexConverter.ToInt(value) * 3568 / 1000);
        if (values.Read(QStringLiteral("RSSI="), 4, value))
            Levels.GsmNetworkSignalStrength = SignalPercent(m_HexConverter.ToInt(value));
        counter(QStringLiteral("SMS SENT="), Levels.TotalSMSSent);
        counter(QStringLiteral("SMS FAIL="), Levels.TotalSMSSentFailure);
        counter(QStringLiteral("SMS RX="), Levels.TotalSMSReceived);
        counter(QStringLiteral("CC1100 FAIL="), Levels.RadioConfigErrorCounter);
        counter(QStringLiteral("LOG-ON FAIL="), Levels.NetworkLogonFailureCounter);
        counter(QStringLiteral("SIM FAIL="), Levels.SIMCardFailureCounter);
        counter(QStringLiteral("MODEM FAIL="), Levels.GSMModemConfigFailureCounter);
    }

    Levels.KSRTel = sms->GetSender();
    TakeSenderAndTimeStamp(*sms);
    Levels.NetworkTimeText = NetworkTimeText();
    Levels.KSRStatusReadDate = StampWithHostTime(*sms);
    LogIncoming(*sms);
    return true;
}
