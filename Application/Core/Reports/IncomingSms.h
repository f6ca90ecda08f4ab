#pragma once
// One SMS as the modem handler read it from the SIM, in text mode (a "+CMGR"
// header line and the message text) or in PDU mode (the SMS-DELIVER PDU as
// hexadecimal text), with the fields its decoding gives and its message type.

#include "Core/Reports/ExchangeServices.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/SmsTimeStamp.h"

#include <QByteArray>
#include <QString>

#include <utility>

class CIncomingSmsBase
{
public:
    virtual ~CIncomingSmsBase() = default;
    virtual void Parse() = 0;
};

class CIncomingSms : public CIncomingSmsBase
{
public:
    // Header and body arrive in buffers of this size from the modem handler:
    // the longest text a concatenated SMS holds (255 parts of 153
    // characters) fits whole.
    static constexpr int BufferSize = 40000;

    CIncomingSms() = default;
    CIncomingSms(const CIncomingSms&) = default;
    CIncomingSms& operator=(const CIncomingSms&) = default;

    // The character set a modem showed a text-mode read in: its bytes read
    // as Latin-1 (IRA, 8859-1, and any set the modem did not name), or the
    // GSM 7-bit default alphabet, a byte a character, where the byte 0 is
    // '@' and the escape comes before a character of the extension table.
    enum class ShownIn { Latin1, GsmSet };

    void SetPduFlag(bool pdu) { m_bPdu = pdu; }
    // Copies each buffer, at most BufferSize bytes and, in Latin-1, up to its
    // first zero byte; an empty one stands for a buffer that is not there.
    void SetRaw(const QByteArray& header, const QByteArray& body, ShownIn shownIn = ShownIn::Latin1);
    void SetSIMIndex(int index) { m_SIMIndex = index; }
    // Where decoding reads the number prefix and the parsers write their log
    // lines and read the clock; must outlive this object. None by default.
    void SetServices(const ExchangeServices* services) { m_Services = services; }
    const ExchangeServices& Services() const;

    // Decodes the text-mode header or the PDU, then classifies the message.
    // Whatever cannot be read stays as it was.
    void Parse() override;
    // Sets the type code 0-17 from the text keywords or the first user-data octet.
    void Classify();

    // True the first time only: a message that one parser rejected and that
    // is then handed on as unrecognised gets one incoming-SMS log line.
    bool TakeIncomingLogTurn() const { return !std::exchange(m_bIncomingLogged, true); }

    bool IsPdu() const { return m_bPdu; }
    int GetType() const { return m_Type; }
    int GetSIMIndex() const { return m_SIMIndex; }
    QString GetSender() const { return m_Sender; }
    QString GetText() const { return m_Text; }
    QString GetBody() const;
    QString GetHeader() const;
    SmsTimeStamp GetTimeStamp() const { return m_TimeStamp; }
    QString GetUserDataHex() const { return m_UserDataHex; }
    QString GetStatus() const { return m_Status; }

    // PDU fields, for diagnostics and tests.
    quint8 GetSMSCLength() const { return m_SMSCLength; }
    quint8 GetSMSCTypeOfAddress() const { return m_SMSCTypeOfAddress; }
    QString GetSMSCNumber() const { return m_SMSCNumber; }
    quint8 GetFirstOctet() const { return m_FirstOctet; }
    quint8 GetSenderLength() const { return m_SenderLength; }
    quint8 GetSenderTypeOfAddress() const { return m_SenderTypeOfAddress; }
    quint8 GetProtocolIdentifier() const { return m_ProtocolIdentifier; }
    quint8 GetDataCodingScheme() const { return m_DataCodingScheme; }
    quint8 GetUserDataLength() const { return m_UserDataLength; }

private:
    void ParseTextHeader();
    // A field of the text-mode header as text, in the set it was shown in.
    QString HeaderText(QByteArrayView field) const;
    void DecodePdu();

    const ExchangeServices* m_Services = nullptr;
    int m_Type = MT_UNRECOGNISED; // set by Classify at the end of every Parse
    bool m_bPdu = false;
    int m_SIMIndex = 0;
    QString m_Sender;
    QString m_Text;
    QByteArray m_Body;
    QString m_BodyText; // the body as text, made once: every parser reads it
    SmsTimeStamp m_TimeStamp;
    QString m_Status;
    QByteArray m_Header;
    ShownIn m_HeaderShownIn = ShownIn::Latin1;
    quint8 m_SMSCLength = 0;
    quint8 m_SMSCTypeOfAddress = 0;
    QString m_SMSCNumber;
    quint8 m_FirstOctet = 0;
    quint8 m_SenderLength = 0;
    quint8 m_SenderTypeOfAddress = 0;
    quint8 m_ProtocolIdentifier = 0;
    quint8 m_DataCodingScheme = 0;
    quint8 m_UserDataLength = 0;
    QString m_UserDataHex;
    mutable bool m_bIncomingLogged = false;
};
