#pragma once
// Drives the received-message dispatcher as the main window does: a report
// is parsed from an SMS as the modem worker reads it, queued on exchange 0,
// then taken by OnMessageReceived. The document works on a fresh database;
// what the dispatcher queued, logged, stored and hinted is read back.

#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Document/MessageDispatcher.h"
#include "Core/Document/NewSmsIndicator.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Core/Reports/IncomingSms.h"
#include "Support/DatabaseFixture.h"

#include <QList>

class DispatcherTest : public DatabaseFixture
{
protected:
    struct Hint
    {
        int code = 0;
        int kind = -1;
        int type = -1;
        QString first;
        QString second;
    };

    DispatcherTest();
    ~DispatcherTest() override;
    void SetUp() override;

    // Parses the SMS as the worker does and queues the report.
    void Queue(const CIncomingSms& sms);
    // Queues and dispatches one text-mode SMS.
    void ReceiveText(const QString& sender, const QString& body);
    // The same, handed on as the SIM reading hands it: a message that cannot
    // be parsed goes on as unrecognised with its raw body.
    void ReceiveTextAsRead(const QString& sender, const QString& body);
    // Queues and dispatches one PDU-mode SMS with the given user data.
    void ReceivePdu(const QString& sender, const QByteArray& userData);

    // The requests queued on exchange 0, taken out.
    QList<CThreadMessage> TakeRequests();
    QStringList LogLines(const QString& fileName) const;

    // A unit K0001 with logger 12345678 installed at LOC-001 with SIM kUnit.
    void InstallUnit();

    static QByteArray DataReport(quint8 ack, quint32 unitTime);
    static QByteArray Histogram(quint8 kind, quint8 scale);

    static inline const QString kInstaller = QStringLiteral("+34600000001");
    static inline const QString kUnit = QStringLiteral("+34600000002");
    static inline const QString kOther = QStringLiteral("+34600000009");

    CTavrinDoc doc{app.Services()};
    NewSmsIndicator indicator;
    FixedClock dispatchClock{QDateTime(QDate(2026, 2, 3), QTime(14, 5, 9))};
    MessageDispatcher dispatcher{&app.GetIncomingExchange(), indicator, app.Services(), dispatchClock};
    QList<Hint> hints;
};
