#include "Ui/Shell/MainFrame.h"

#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringTable.h"
#include "Ui/Shell/AppIcons.h"
#include "Ui/Shell/MainMenu.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QSplitter>

CMainFrame::CMainFrame(ApplicationState& state, QWidget* parent)
    : QMainWindow(parent)
    , m_State(state)
{
    setWindowIcon(TavrinIcon(128));
    m_Menu = new CMainMenu(menuBar(), this);

    const CRegistrySettings& settings = m_State.GetSettings();
    m_OuterSplitter = new QSplitter(Qt::Horizontal, this);
    m_OuterSplitter->setObjectName(QStringLiteral("OuterSplitter"));
    m_OuterSplitter->addWidget(CreateLocationPane());
    m_InnerSplitter = new QSplitter(Qt::Vertical, m_OuterSplitter);
    m_InnerSplitter->setObjectName(QStringLiteral("InnerSplitter"));
    m_InnerSplitter->addWidget(CreateDataPane());
    m_InnerSplitter->addWidget(CreateGraphPane());
    m_OuterSplitter->addWidget(m_InnerSplitter);
    m_OuterSplitter->setSizes({settings.GetLocPaneWidth(), qMax(1, width() - settings.GetLocPaneWidth())});
    m_InnerSplitter->setSizes({settings.GetDataPaneHeight(), 0});
    setCentralWidget(m_OuterSplitter);

    UpdateTitle();
    m_State.WriteAppLog(QStringLiteral("APP"), QStringLiteral("Tavrin Application"), QStringLiteral("Started"),
                        QString());
    m_State.m_bClosing = 0;
}

void CMainFrame::UpdateTitle()
{
    setWindowTitle(StringTable::Text(61620) + QStringLiteral(" - ") + m_State.GetSettings().GetDatabaseName());
}

QWidget* CMainFrame::CreateLocationPane()
{
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("LocationPane"));
    return pane;
}

QWidget* CMainFrame::CreateDataPane()
{
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("DataPane"));
    return pane;
}

QWidget* CMainFrame::CreateGraphPane()
{
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("GraphPane"));
    return pane;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_bExiting) {
        event->accept();
        return;
    }
    // Without a tray to hide into, the window stays within reach, minimised.
    event->ignore();
    showMinimized();
}
