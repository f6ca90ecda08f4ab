#include "Core/Reports/IncomingSms.h"

#include "Core/Platform/GsmAlphabet.h"
#include "Core/Reports/HexPairToByte.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/SmsFieldReading.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

QByteArray BufferContents(const QByteArray& buffer)
{
    QByteArray contents = buffer.left(CIncomingSms::BufferSize);
    const qsizetype zero = contents.indexOf('\0');
    if (zero >= 0)
        contents.truncate(zero);
    return contents;
}

// A header field with its quotes left out. Most fields are quoted whole, or
// not at all, and are read in place; others are copied to `kept` without
// their quotes.
QByteArrayView WithoutQuotes(QByteArrayView field, QByteArray& kept)
{
    const auto quotes = std::count(field.begin(), field.end(), '"');
    if (quotes == 0)
        return field;
    if (quotes == 2 && field.front() == '"' && field.back() == '"')
        return field.sliced(1, field.size() - 2);
    kept.clear();
    kept.reserve(field.size());
    for (const char c : field) {
        if (c != '"')
            kept.append(c);
    }
    return kept;
}

// "yy/MM/dd,hh:mm:ss+zz" as the modems write it: the scan would give the
// same fields, digit by digit, at a fraction of the cost.
bool ReadUsualStamp(QByteArrayView stamp, std::array<int, 7>& fields)
{
    static constexpr char kForm[] = "00/00/00,00:00:00+00";
    if (stamp.size() < qsizetype(sizeof(kForm)) - 1)
        return false;
    for (qsizetype i = 0; i + 1 < qsizetype(sizeof(kForm)); ++i) {
        const char c = stamp[i];
        if (kForm[i] == '0' ? (c < '0' || c > '9') : c != kForm[i])
            return false;
    }
    for (int k = 0; k < 7; ++k)
        fields[k] = (stamp[3 * k] - '0') * 10 + (stamp[3 * k + 1] - '0');
    return true;
}

// Walks the PDU one octet (two hexadecimal characters) at a time; every read
// fails, consuming nothing, once the body has fewer characters than it needs.
class PduReader
{
public:
    explicit PduReader(QStringView hex)
        : m_Hex(hex)
    {
    }

    bool Octet(quint8& value)
    {
        if (m_Position + 2 > m_Hex.size())
            return false;
        value = HexPairToByte(m_Hex.mid(m_Position, 2));
        m_Position += 2;
        return true;
    }

    // Numbers are sent as semi-octets, low digit first: "4306" carries 3460.
    // An odd count of digits is padded with the filler F, left out here.
    bool SwappedDigits(int octets, QString& number)
    {
        if (m_Position + 2 * qsizetype(octets) > m_Hex.size())
            return false;
        QString digits;
        if (octets > 0) {
            digits.resize(2 * qsizetype(octets));
            QChar* out = digits.data();
            qsizetype count = 0;
            for (int i = 0; i < octets; ++i, m_Position += 2) {
                for (const QChar digit : {m_Hex[m_Position + 1], m_Hex[m_Position]}) {
                    if (digit != u'F' && digit != u'f')
                        out[count++] = digit;
                }
            }
            digits.resize(count);
        }
        number = digits;
        return true;
    }

    // A time-stamp octet: semi-octets swapped, read as a decimal number.
    bool DecimalOctet(int& value)
    {
        if (m_Position + 2 > m_Hex.size())
            return false;
        const QChar digits[2] = {m_Hex[m_Position + 1], m_Hex[m_Position]};
        m_Position += 2;
        const auto isDigit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
        if (isDigit(digits[0]) && isDigit(digits[1]))
            value = (digits[0].unicode() - u'0') * 10 + (digits[1].unicode() - u'0');
        else
            value = DecimalValue(QStringView(digits, 2));
        return true;
    }

    // The zone in quarter hours: semi-octets swapped like the other fields,
    // but bit 3 of the tens digit is the sign (set west of Greenwich).
    bool TimeZoneOctet(int& value)
    {
        quint8 octet = 0;
        if (!Octet(octet))
            return false;
        const int quarters = (octet & 0x07) * 10 + (octet >> 4);
        value = (octet & 0x08) ? -quarters : quarters;
        return true;
    }

    bool Skip(int characters)
    {
        if (m_Position + characters > m_Hex.size())
            return false;
        m_Position += characters;
        return true;
    }

    QString Rest() const { return m_Hex.mid(m_Position).toString(); }

private:
    QStringView m_Hex;
    qsizetype m_Position = 0;
};

// Type of number, bits 4-6 of the type of address: 1 international, 0 not given.
QString WithNumberPrefix(const QString& number, quint8 typeOfAddress, const ExchangeServices& services)
{
    switch ((typeOfAddress >> 4) & 0x07) {
    case 1:
        return QStringLiteral("+") + number;
    case 0:
        return services.NumberPrefix() + number;
    default:
        return number;
    }
}

// Year (two digits), month, day, hour, minute, second and time zone, as
// both the text header and the PDU give them.
SmsTimeStamp StampOf(const std::array<int, 7>& fields)
{
    SmsTimeStamp stamp{};
    stamp.Time.wYear = static_cast<quint16>(fields[0]);
    stamp.Time.wMonth = static_cast<quint16>(fields[1]);
    stamp.Time.wDay = static_cast<quint16>(fields[2]);
    stamp.Time.wHour = static_cast<quint16>(fields[3]);
    stamp.Time.wMinute = static_cast<quint16>(fields[4]);
    stamp.Time.wSecond = static_cast<quint16>(fields[5]);
    stamp.TimeZone = fields[6];
    return stamp;
}

} // namespace

void CIncomingSms::SetRaw(const QByteArray& header, const QByteArray& body, ShownIn shownIn)
{
    m_HeaderShownIn = shownIn;
    if (shownIn == ShownIn::GsmSet) {
        // The byte 0 is '@' there, no end of the text.
        m_Header = header.left(BufferSize);
        m_BodyText = GsmAlphabet::Decode(QByteArrayView(body).first(qMin(body.size(), qsizetype(BufferSize))));
        return;
    }
    m_Header = BufferContents(header);
    m_BodyText = QString::fromLatin1(BufferContents(body));
}

QString CIncomingSms::HeaderText(QByteArrayView field) const
{
    return m_HeaderShownIn == ShownIn::GsmSet ? GsmAlphabet::Decode(field) : QString::fromLatin1(field);
}

const ExchangeServices& CIncomingSms::Services() const
{
    static const ExchangeServices none;
    return m_Services ? *m_Services : none;
}

QString CIncomingSms::GetBody() const
{
    return m_BodyText;
}

QString CIncomingSms::GetHeader() const
{
    return HeaderText(m_Header);
}

void CIncomingSms::Parse()
{
    if (m_bPdu)
        DecodePdu();
    else
        ParseTextHeader();
    Classify();
}

// The modem's text-mode read reply: +CMGR: "REC UNREAD","+34600111222",,"07/10/25,10:15:30+08"
void CIncomingSms::ParseTextHeader()
{
    m_Text = m_BodyText;
    const QByteArrayView header = m_Header;
    const qsizetype blank = header.indexOf(' ');
    if (blank < 0)
        return;
    const qsizetype statusEnd = header.indexOf(',', blank + 1);
    if (statusEnd < 0)
        return;
    QByteArray kept;
    m_Status = HeaderText(WithoutQuotes(header.sliced(blank + 1, statusEnd - blank - 1), kept));
    const qsizetype senderEnd = header.indexOf(',', statusEnd + 1);
    if (senderEnd < 0)
        return;
    m_Sender = HeaderText(WithoutQuotes(header.sliced(statusEnd + 1, senderEnd - statusEnd - 1), kept));

    // The comma after the sender and the one character after it (the comma
    // that closes the empty third field) are skipped. With a third field its
    // text is read instead and gives no time stamp.
    const QByteArrayView stamp = WithoutQuotes(header.sliced(qMin(senderEnd + 2, header.size())), kept);
    std::array<int, 7> fields{};
    if (!ReadUsualStamp(stamp, fields))
        ScanDecimalFields(QString::fromLatin1(stamp), "%02d/%02d/%02d,%02d:%02d:%02d+%02d",
                          {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4], &fields[5], &fields[6]});
    m_TimeStamp = StampOf(fields);
}

void CIncomingSms::DecodePdu()
{
    PduReader pdu(m_BodyText);
    bool haveSMSC = false;
    bool haveSender = false;

    // Read field by field; a body that ends early leaves the rest as it was.
    [&] {
        if (!pdu.Octet(m_SMSCLength))
            return;
        // A length of 0 means the PDU carries no service-centre fields at all.
        if (m_SMSCLength > 0) {
            if (!pdu.Octet(m_SMSCTypeOfAddress))
                return;
            if (!pdu.SwappedDigits(m_SMSCLength - 1, m_SMSCNumber))
                return;
            haveSMSC = true;
        }
        if (!pdu.Octet(m_FirstOctet) || !pdu.Octet(m_SenderLength) || !pdu.Octet(m_SenderTypeOfAddress))
            return;
        if (!pdu.SwappedDigits((m_SenderLength + 1) / 2, m_Sender))
            return;
        haveSender = true;
        if (!pdu.Octet(m_ProtocolIdentifier) || !pdu.Octet(m_DataCodingScheme))
            return;

        std::array<int, 7> fields{};
        for (int i = 0; i < 6; ++i) {
            if (!pdu.DecimalOctet(fields[i]))
                return;
        }
        if (!pdu.TimeZoneOctet(fields[6]))
            return;
        m_TimeStamp = StampOf(fields);

        if (!pdu.Octet(m_UserDataLength))
            return;
        // Seven octets: "kcmd:pdu" packed in the GSM 7-bit alphabet, which the
        // reader has already looked for before choosing the PDU form.
        if (!pdu.Skip(14))
            return;
        m_UserDataHex = pdu.Rest();
    }();

    if (haveSMSC)
        m_SMSCNumber = WithNumberPrefix(m_SMSCNumber, m_SMSCTypeOfAddress, Services());
    if (haveSender)
        m_Sender = WithNumberPrefix(m_Sender, m_SenderTypeOfAddress, Services());
}

namespace {

// The keywords the text messages are recognised by, in capitals. Entries 9 to
// 12 are fields of messages that no rule looks for.
constexpr QStringView kKeywords[] = {
    u"LOGGER:", u"UNIT:", u"DAY:",     u"TIME:", u"RETRY-CNT:",  u"RETRY-HRS:", u"ACK-MODE:",
    u"TV1:",    u"TV2:",  u"GSM-SIG:", u"UBAT:", u"LBAT:",       u"L/S:",       u"INS:",
    u"REP:",    u"DEL:",  u"DMA:",     u"LOC:",  u"TAVR:STATUS", u"SYNCTIME",   u"LOCK",
    u"FREE",    u"SDRA:", u"GNET",     u"KSR",   u"VBAT=",       u"VER.",       u"ECU=",
};

enum Keyword {
    K_LOGGER,
    K_UNIT,
    K_DAY,
    K_TIME,
    K_RETRY_CNT,
    K_RETRY_HRS,
    K_ACK_MODE,
    K_TV1,
    K_TV2,
    K_GSM_SIG,
    K_UBAT,
    K_LBAT,
    K_LS,
    K_INS,
    K_REP,
    K_DEL,
    K_DMA,
    K_LOC,
    K_TAVR_STATUS,
    K_SYNCTIME,
    K_LOCK,
    K_FREE,
    K_SDRA,
    K_GNET,
    K_KSR,
    K_VBAT,
    K_VER,
    K_ECU,
};

static_assert(std::size(kKeywords) <= 32, "one bit per keyword");
static_assert(std::ranges::all_of(kKeywords, [](QStringView keyword) { return keyword.size() >= 3; }));

// For each ASCII character, in either case, the keywords that have it
// first, and second.
struct KeywordsByCharacter
{
    std::array<quint32, 128> first{};
    std::array<quint32, 128> second{};
};

constexpr KeywordsByCharacter MakeKeywordsByCharacter()
{
    KeywordsByCharacter table;
    const auto add = [](std::array<quint32, 128>& column, char16_t c, quint32 bit) {
        column[c] |= bit;
        if (c >= u'A' && c <= u'Z')
            column[c + (u'a' - u'A')] |= bit;
    };
    for (int k = 0; k < int(std::size(kKeywords)); ++k) {
        add(table.first, kKeywords[k][0].unicode(), 1u << k);
        add(table.second, kKeywords[k][1].unicode(), 1u << k);
    }
    return table;
}
constexpr KeywordsByCharacter kKeywordsByCharacter = MakeKeywordsByCharacter();

// A character as upper-casing the text would give it.
char16_t UpperCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return (u >= u'a' && u <= u'z') ? char16_t(u - (u'a' - u'A')) : u;
    return c.toUpper().unicode();
}

// The keywords of a column for a character of the text, upper-cased as the
// whole text would be.
quint32 KeywordsFor(const std::array<quint32, 128>& column, QChar c)
{
    if (c.unicode() < 128)
        return column[c.unicode()];
    const char16_t upper = UpperCharacter(c);
    return upper < 128 ? column[upper] : 0;
}

// Whether the keyword, in capitals, starts at the position of the text in any case.
bool UpperStartsWith(QStringView text, qsizetype position, QStringView keyword)
{
    if (text.size() - position < keyword.size())
        return false;
    for (qsizetype k = 0; k < keyword.size(); ++k) {
        if (UpperCharacter(text[position + k]) != keyword[k].unicode())
            return false;
    }
    return true;
}

// Which keywords the text holds in any case, one bit per keyword, found in
// one pass over the text (a message is read once, not once per keyword).
// Every keyword is ASCII and at least three characters long.
quint32 KeywordsIn(QStringView text)
{
    quint32 found = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        quint32 candidates = KeywordsFor(kKeywordsByCharacter.first, text[i]) & ~found;
        if (!candidates)
            continue;
        candidates &= KeywordsFor(kKeywordsByCharacter.second, text[i + 1]);
        for (; candidates; candidates &= candidates - 1) {
            const int k = std::countr_zero(candidates);
            if (UpperStartsWith(text, i, kKeywords[k]))
                found |= 1u << k;
        }
    }
    return found;
}

int ClassifyText(QStringView text)
{
    const quint32 found = KeywordsIn(text);
    const auto has = [found](std::initializer_list<Keyword> keywords) {
        for (const Keyword keyword : keywords) {
            if (!(found & (1u << keyword)))
                return false;
        }
        return true;
    };

    if (has({K_LOGGER, K_UNIT, K_DAY, K_TIME, K_RETRY_CNT, K_RETRY_HRS, K_ACK_MODE, K_TV1, K_TV2}))
        return MT_KALVO_CONFIG;
    if (has({K_LOGGER, K_UNIT, K_INS, K_DMA, K_LOC}))
        return MT_INSTALL;
    if (has({K_LOGGER, K_UNIT, K_REP, K_DMA, K_LOC}))
        return MT_REPLACE;
    if (has({K_LOGGER, K_UNIT, K_DEL, K_DMA, K_LOC}))
        return MT_DELETE;
    if (text.size() == kKeywords[K_TAVR_STATUS].size() && UpperStartsWith(text, 0, kKeywords[K_TAVR_STATUS]))
        return MT_STATUS_REQUEST;
    if (has({K_LOGGER, K_UNIT, K_SYNCTIME}))
        return MT_SYNCTIME;
    if (has({K_LOGGER, K_UNIT, K_LOCK}))
        return MT_LOCK;
    if (has({K_LOGGER, K_UNIT, K_FREE}))
        return MT_FREE;
    if (has({K_SDRA}))
        return MT_SENDRA_REPORT;
    if (has({K_GNET}))
        return MT_GNET_REPORT;
    if (has({K_KSR}))
        return MT_REPEATER_CONFIG;
    if (has({K_VBAT}))
        return MT_REPEATER_LEVELS;
    if (has({K_VER}))
        return MT_REPEATER_VERSION;
    if (has({K_ECU}))
        return MT_REPEATER_CONFIG_OLD;
    return MT_UNRECOGNISED;
}

// The first user-data octet after the marker tells the kind of a unit's PDU.
int ClassifyPdu(const QString& userDataHex)
{
    if (userDataHex.size() < 2)
        return MT_UNRECOGNISED;
    switch (HexPairToByte(QStringView(userDataHex).left(2))) {
    case 1:
    case 2:
        return MT_KALVO_REPORT;
    case 50:
    case 52:
        return MT_HISTOGRAM_RH;
    case 51:
    case 53:
        return MT_HISTOGRAM_LH;
    default:
        return MT_UNRECOGNISED;
    }
}

} // namespace

void CIncomingSms::Classify()
{
    m_Type = m_bPdu ? ClassifyPdu(m_UserDataHex) : ClassifyText(m_Text);
}
