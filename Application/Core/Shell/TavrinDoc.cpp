/*
 * Keeps a process-wide pointer to the most recently constructed live document, restoring the
 * previous one when that document goes away. It turns each kind of data change into a view hint
 * emitted through ViewsUpdated. Each broadcast builds its CUpdateHint on its own stack frame, so
 * the pointer handed to receivers is valid only while the emit runs.
 */
#include "Core/Shell/TavrinDoc.h"

namespace {

CTavrinDoc* g_activeDocument = nullptr;

// Message types whose hint names the unit.
constexpr int kInstallRequestType = 1;
constexpr int kUnitDataReportType = 4;

} // namespace

CTavrinDoc::CTavrinDoc(QObject* parent)
    : QObject(parent)
{
    m_Database.SetDocument(this);
    // Documents form a chain: each one remembers the document that was active before it, so
    // destroying the newest one hands the role back.
    m_pPreviousActive = g_activeDocument;
    g_activeDocument = this;
}

CTavrinDoc::~CTavrinDoc()
{
    // The pointer is restored only when this document is still the active one, so a newer live
    // document keeps the role.
    if (g_activeDocument == this)
        g_activeDocument = m_pPreviousActive;
    m_Database.CloseDatabase();
}

CTavrinDoc* CTavrinDoc::GetActiveDocument()
{
    return g_activeDocument;
}

void CTavrinDoc::UpdateAllViews(QObject* sender, int hint, CUpdateHint* hintObject)
{
    emit ViewsUpdated(sender, hint, hintObject);
}

void CTavrinDoc::Broadcast(int hint, int kind)
{
    CUpdateHint hintObject;
    hintObject.SetKind(kind);
    UpdateAllViews(nullptr, hint, &hintObject);
}

void CTavrinDoc::UpdateSentMessagesViews()
{
    Broadcast(HINT_SENT_CHANGED, 5);
}

void CTavrinDoc::UpdateFailedMessagesViews()
{
    Broadcast(HINT_FAILED_CHANGED, 7);
}

void CTavrinDoc::UpdateIncomingMessagesViews()
{
    Broadcast(HINT_INCOMING_CHANGED, 14);
}

void CTavrinDoc::UpdateRepeaterViews()
{
    Broadcast(HINT_REPEATERS_CHANGED, 15);
}

void CTavrinDoc::UpdateAreaRegionViews()
{
    Broadcast(HINT_AREAS_CHANGED, 9);
}

void CTavrinDoc::UpdateNoctalListViews()
{
    Broadcast(HINT_LOGGERS_CHANGED, 4);
}

void CTavrinDoc::UpdateAlarmViews()
{
    Broadcast(HINT_ALARMS_CHANGED, 16);
}

void CTavrinDoc::NotifyMessageReceived(int type, const QString& serial, const QString& sender)
{
    CUpdateHint hintObject;
    QString location;
    QString dma;
    // The look-up's result is not needed: on failure the texts stay empty.
    if (type == kInstallRequestType)
        m_Database.FindActiveUnitBySerial(serial, location, dma);
    else if (type == kUnitDataReportType)
        m_Database.FindActiveUnitBySIM(sender, location, dma);
    hintObject.SetFirstText(location);
    hintObject.SetSecondText(dma);
    hintObject.SetKind(4);
    hintObject.SetMessageType(type);
    UpdateAllViews(nullptr, HINT_SHOW, &hintObject);
}
