#pragma once
// The update codes that the document broadcasts to the three panes, and the
// hint object that goes with HINT_SHOW (and, for some codes, only for show).

#include <QString>

constexpr int HINT_SHOW = 0x5000;
constexpr int HINT_SENT_CHANGED = 0x5001;
constexpr int HINT_OUTGOING_ADDED = 0x5002;
constexpr int HINT_OUTGOING_CHANGED = 0x5003;
constexpr int HINT_FAILED_CHANGED = 0x5004;
constexpr int HINT_GRAPH_REDRAW = 0x5005;
// 0x5006 is not a code.
constexpr int HINT_DATABASE_CHANGED = 0x5007;
constexpr int HINT_INCOMING_CHANGED = 0x5008;
constexpr int HINT_REPEATERS_CHANGED = 0x5009;
constexpr int HINT_AREAS_CHANGED = 0x500A;
constexpr int HINT_LOGGERS_CHANGED = 0x500B;
constexpr int HINT_ALARMS_CHANGED = 0x500C;

// What a pane is asked to show. The meaning of the texts depends on the
// display kind:
//   0 unit location (first: location)      1 DMA (second: DMA, empty = "General")
//   2 unrecognised-messages folder         3 another database was opened
//   4 a received message was handled (type: its message type; first and
//     second: location and DMA for types 1 and 4)
//   5 sent-messages folder (third: the SQL that lists them)
//   7 failed-messages folder               8 one histogram (histogram id)
//   9 database root (second: label)        10 area/region (second: name)
//   11 logger (first: serial alphabet, second: area/region)
//   12 rebuild the tree                    13 nothing (default)
//   14 received-messages folder            15 repeaters folder
//   16 alarm-history folder
class CUpdateHint
{
public:
    static constexpr int kNoKind = 13;

    CUpdateHint() = default;
    explicit CUpdateHint(int kind)
        : m_Kind(kind)
    {
    }
    CUpdateHint(int kind, int type)
        : m_Kind(kind)
        , m_Type(type)
    {
    }
    virtual ~CUpdateHint() = default;

    void SetKind(int kind) { m_Kind = kind; }
    int GetKind() const { return m_Kind; }
    void SetFirstText(const QString& text) { m_FirstText = text; }
    QString GetFirstText() const { return m_FirstText; }
    void SetSecondText(const QString& text) { m_SecondText = text; }
    QString GetSecondText() const { return m_SecondText; }
    void SetThirdText(const QString& text) { m_ThirdText = text; }
    QString GetThirdText() const { return m_ThirdText; }
    // With kind 4: the received-message type the location pane acts on.
    void SetMessageType(int type) { m_Type = type; }
    int GetAction() const { return m_Type; }
    void SetHistogramId(int id) { m_HistogramId = id; }
    int GetHistogramId() const { return m_HistogramId; }

private:
    int m_Kind = kNoKind;
    QString m_FirstText;
    QString m_SecondText;
    int m_Type = 0;
    QString m_ThirdText;
    int m_HistogramId = 0;
    QString m_FourthText;
    QString m_FifthText;
};
