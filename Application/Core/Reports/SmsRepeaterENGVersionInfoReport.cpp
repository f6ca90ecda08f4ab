/*
 * Parses a repeater's version reply into Version. The form that starts with "ECU=" takes
 * everything after its first eight characters. The 26-character form must pass its check value
 * first. Any other text leaves the version empty but still succeeds. The sender, the network time
 * text and the host read time are filled in either way.
 */
#include "Core/Reports/SmsRepeaterENGVersionInfoReport.h"

#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/SmsFieldReading.h"

bool CSmsRepeaterENGVersionInfoReport::ExtractData(const CIncomingSms* sms)
{
    if (!sms)
        return false;
    const QString text = sms->GetText();
    m_RawText = sms->GetBody();

    if (IndexOfKey(text, QLatin1StringView("ECU=")) >= 0) {
        // "ECU=" and the four-character ECU number come first.
        Version.KSRFWVersion = UpperCased(QStringView(text).mid(8));
    } else if (text.size() == ReplyLength) {
        const int checkValue = m_HexConverter.ToInt(QStringView(text).mid(ReplyLength - 2));
        // A check value of zero skips the test. Otherwise the sum must be a multiple of 256: a
        // byte sum of 564 with check value 204 gives 768, which passes.
        if (checkValue != 0
            && (ByteSum(QStringView(text).left(ReplyLength - 2)) + CheckValueAddend + checkValue) % 256 != 0) {
            // On failure only the sender is taken; the time stamp is left as it was.
            m_Sender = sms->GetSender();
            LogIncoming(*sms);
            LogChecksumError("CSmsRepeaterENGVersionInfoReport::ExtractData", *sms);
            return false;
        }
        Version.KSRFWVersion = UpperCased(QStringView(text).left(16));
    }

    Version.KSRTel = sms->GetSender();
    TakeSenderAndTimeStamp(*sms);
    // This is read before StampWithHostTime replaces the stamp with the host's clock.
    Version.NetworkTimeText = NetworkTimeText();
    Version.KSRFWVersionReadDate = StampWithHostTime(*sms);
    LogIncoming(*sms);
    return true;
}
