#pragma once
// One request from the main thread to the modem worker. The exchange's queue
// keeps its own copy, so the caller's object may live on its stack.

#include <QString>
#include <QtGlobal>

constexpr int TM_QUIT = 0;
constexpr int TM_INIT_MODEM = 1;
constexpr int TM_GET_SIGNAL_STRENGTH = 2;
constexpr int TM_SEND_TEXT_SMS = 3;
// Acknowledgement of a unit data report: m_Value goes out as "kcmd:ack %d".
constexpr int TM_SEND_ACK = 4;
constexpr int TM_STOP_POLLING = 5;

class CThreadMessage
{
public:
    CThreadMessage() = default;
    explicit CThreadMessage(int type, const QString& number = {}, const QString& text = {}, quint8 value = 0)
        : m_Type(type)
        , m_Number(number)
        , m_Text(text)
        , m_Value(value)
    {
    }

    int m_Type = TM_QUIT;
    QString m_Number;   // destination of an SMS
    QString m_Text;     // text of a TM_SEND_TEXT_SMS
    quint8 m_Value = 0; // acknowledgement number of a TM_SEND_ACK
};
