#pragma once
// The single document: owns the main database connection and broadcasts view
// hints to the panes, which connect to ViewsUpdated.

#include "Core/Database/TavrinDatabase.h"
#include "Core/Shell/ViewHints.h"

#include <QObject>
#include <QString>

class CTavrinDoc : public QObject
{
    Q_OBJECT

public:
    explicit CTavrinDoc(QObject* parent = nullptr);
    ~CTavrinDoc() override;

    // The document the main window shows (the one made last and alive);
    // the database layer tells it when it stored something the panes show.
    static CTavrinDoc* GetActiveDocument();

    CTavrinDatabase& GetDatabase() { return m_Database; }

    // Calls every view synchronously; sender (may be null) is the view that
    // caused the change, which views may ignore.
    void UpdateAllViews(QObject* sender, int hint, CUpdateHint* hintObject = nullptr);

    void UpdateSentMessagesViews();
    void UpdateFailedMessagesViews();
    void UpdateIncomingMessagesViews();
    void UpdateRepeaterViews();
    void UpdateAreaRegionViews();
    void UpdateNoctalListViews();
    void UpdateAlarmViews();

    // After a received message was stored: HINT_SHOW with kind 4 and the
    // message type; for install requests and data reports also the unit's
    // location and DMA.
    void NotifyMessageReceived(int type, const QString& serial, const QString& sender);

signals:
    void ViewsUpdated(QObject* sender, int hint, CUpdateHint* hintObject);

private:
    void Broadcast(int hint, int kind);

    CTavrinDatabase m_Database;
    CTavrinDoc* m_pPreviousActive = nullptr;
};
