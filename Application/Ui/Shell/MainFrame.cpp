#include "Ui/Shell/MainFrame.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/LocationPane/MessageFolders.h"
#include "Core/Shell/AppVersion.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/ListFilter.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/WindowMessages.h"
#include "Ui/DataPane/DataPane.h"
#include "Ui/GraphPane/GraphPane.h"
#include "Ui/LocationPane/LocationPane.h"
#include "Ui/Shell/MainMenu.h"
#include "Ui/Shell/TrayIcon.h"
#include "Ui/Widgets/AppIcons.h"
#include "Ui/Widgets/ViewCommandTarget.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <utility>

CMainFrame::CMainFrame(ApplicationState& state, QWidget* parent)
    : QMainWindow(parent)
    , m_State(state)
    , m_Signal(state)
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(TavrinIcon(NewSmsIndicator::kNormalIcon));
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
    // The tree keeps its width when the window changes size; the panes on
    // the right take the difference.
    m_OuterSplitter->setStretchFactor(1, 1);
    m_PaneWidthToRestore = settings.GetLocPaneWidth();
    m_OuterSplitter->setSizes({m_PaneWidthToRestore, qMax(1, width() - m_PaneWidthToRestore)});
    // Likewise the list keeps its height and the graph pane below takes the rest.
    m_InnerSplitter->setStretchFactor(1, 1);
    m_DataPaneHeightToRestore = settings.GetDataPaneHeight();
    m_InnerSplitter->setSizes({m_DataPaneHeightToRestore, qMax(1, height() - m_DataPaneHeightToRestore)});
    setCentralWidget(m_OuterSplitter);

    CreateToolBar();
    CreateStatusBar();

    // Edit and print commands go to the panes, not to the application.
    connect(m_Menu, &CMainMenu::Command, this, [this](int id) {
        if (id == ID_EDIT_CUT || id == ID_EDIT_COPY || id == ID_EDIT_PASTE || id == ID_FILE_PRINT)
            OnCmdMsg(id);
    });
    // Select All has a key but no menu item.
    auto* selectAll = new QAction(this);
    selectAll->setObjectName(QStringLiteral("command%1").arg(ID_EDIT_SELECT_ALL));
    selectAll->setShortcut(QKeySequence::SelectAll);
    connect(selectAll, &QAction::triggered, this, [this] { OnCmdMsg(ID_EDIT_SELECT_ALL); });
    addAction(selectAll);

    m_TrayIcon = new CTrayIcon(102, this);
    m_TrayIcon->SetNotificationWnd(this);
    connect(m_TrayIcon, &CTrayIcon::Restored, this, &CMainFrame::OnResetNewSmsIndicator);

    m_BlinkTimer.setInterval(500);
    m_SignalTimer.setInterval(5000);
    connect(&m_BlinkTimer, &QTimer::timeout, this, [this] { OnTimer(kBlinkTimer); });
    connect(&m_SignalTimer, &QTimer::timeout, this, [this] { OnTimer(kSignalTimer); });
    m_BlinkTimer.start();
    m_SignalTimer.start();

    // The worker announces from its own thread; the handlers run here.
    connect(&m_State.GetIncomingExchange(), &CModemExchange::MessagePosted, this, &CMainFrame::OnExchangeMessage,
            Qt::QueuedConnection);

    UpdateTitle();
    m_State.WriteAppLog(QStringLiteral("APP"), QStringLiteral("Tavrin Application"), QStringLiteral("Started"),
                        QString());
    m_State.m_bClosing = 0;
}

CMainFrame::~CMainFrame()
{
    m_BlinkTimer.stop();
    m_SignalTimer.stop();
}

void CMainFrame::UpdateTitle()
{
    setWindowTitle(StringTable::Text(IDS_WINDOW_TITLE) + QStringLiteral(" - ")
                   + m_State.GetSettings().GetDatabaseName());
}

QWidget* CMainFrame::CreateLocationPane()
{
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("LocationPane"));
    return pane;
}

void CMainFrame::AttachDocument(CTavrinDoc& document)
{
    if (m_LocationPane)
        return;
    const QList<int> sizes = m_OuterSplitter->sizes();
    m_LocationPane = new CLocationPane(m_State, document);
    delete m_OuterSplitter->replaceWidget(0, m_LocationPane);
    m_OuterSplitter->setSizes(sizes);
    AttachGraphPane(document);
    m_LocationPane->OnInitialUpdate();

    const QList<int> rightSizes = m_InnerSplitter->sizes();
    m_DataPane = new CDataPane(m_State, document);
    delete m_InnerSplitter->replaceWidget(0, m_DataPane);
    m_InnerSplitter->setSizes(rightSizes);
    m_DataPane->OnInitialUpdate();
}

void CMainFrame::FitLocationPaneToItems()
{
    if (!m_LocationPane)
        return;
    // The rows shown count, and the message folders that a database's root
    // shows once it is opened, with counts of up to five digits. A closed
    // branch holds only a placeholder row, never shown.
    const QFontMetrics metrics(m_LocationPane->font());
    const int indentation = m_LocationPane->indentation();
    int icon = m_LocationPane->iconSize().width();
    if (icon <= 0)
        icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_LocationPane);
    int widest = 0;
    QList<std::pair<const QTreeWidgetItem*, int>> pending;
    const int firstLevel = m_LocationPane->rootIsDecorated() ? 1 : 0;
    for (int index = 0; index < m_LocationPane->topLevelItemCount(); ++index)
        pending.append({m_LocationPane->topLevelItem(index), firstLevel});
    for (const MessageFolder& folder : MessageFolders::All())
        widest = qMax(widest,
                      (firstLevel + 1) * indentation + icon
                          + metrics.horizontalAdvance(MessageFolders::Label(folder, 99999)));
    while (!pending.isEmpty()) {
        const auto [item, level] = pending.takeLast();
        widest = qMax(widest, level * indentation + icon + metrics.horizontalAdvance(item->text(0)));
        if (!item->isExpanded())
            continue;
        for (int index = 0; index < item->childCount(); ++index)
            pending.append({item->child(index), level + 1});
    }
    // The margins around the icon and the text, the frame, and room for a
    // vertical scroll bar, so that one that appears later does not cover
    // the counts again.
    const int margins = 4 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_LocationPane) + 1);
    const int needed =
        widest + margins + 2 * m_LocationPane->frameWidth() + m_LocationPane->verticalScrollBar()->sizeHint().width();
    const QList<int> sizes = m_OuterSplitter->sizes();
    if (sizes.size() < 2 || needed <= sizes[0])
        return;
    m_OuterSplitter->setSizes({needed, qMax(1, sizes[0] + sizes[1] - needed)});
}

bool CMainFrame::OnCmdMsg(int commandId)
{
    QList<ViewCommandTarget*> panes;
    for (QWidget* pane : {m_OuterSplitter->widget(0), m_InnerSplitter->widget(0), m_InnerSplitter->widget(1)})
        if (auto* target = dynamic_cast<ViewCommandTarget*>(pane))
            panes << target;
    // The active view is the pane that holds the focus.
    ViewCommandTarget* active = nullptr;
    for (QWidget* widget = QApplication::focusWidget(); widget && !active; widget = widget->parentWidget())
        active = dynamic_cast<ViewCommandTarget*>(widget);
    if (active && active->OnCmdMsg(commandId))
        return true;
    for (ViewCommandTarget* pane : panes)
        if (pane != active && pane->OnCmdMsg(commandId))
            return true;
    return false;
}

void CMainFrame::AttachGraphPane(CTavrinDoc& document)
{
    const QList<int> sizes = m_InnerSplitter->sizes();
    m_GraphPane = new CGraphPane(m_State, document);
    delete m_InnerSplitter->replaceWidget(1, m_GraphPane);
    // The stretch went with the widget it replaced: without it a smaller
    // window would take from the list's height too.
    m_InnerSplitter->setStretchFactor(1, 1);
    m_InnerSplitter->setSizes(sizes);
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

// Q_INIT_RESOURCE cannot stand inside a namespace.
static void InitToolBarImages()
{
    Q_INIT_RESOURCE(toolbar);
}

void CMainFrame::CreateToolBar()
{
    InitToolBarImages();
    m_ToolBar = addToolBar(QStringLiteral("Estandar"));
    m_ToolBar->setObjectName(QStringLiteral("ToolBar"));
    m_ToolBar->setIconSize(QSize(16, 14));
    const QStyle* look = style();
    const auto button = [this](int id, const QIcon& icon) {
        QAction* action = m_Menu->Action(id);
        action->setIcon(icon);
        m_ToolBar->addAction(action);
    };
    button(ID_FILE_NEW, look->standardIcon(QStyle::SP_FileIcon));
    button(ID_FILE_OPEN, look->standardIcon(QStyle::SP_DialogOpenButton));
    button(ID_FILE_SAVE, look->standardIcon(QStyle::SP_DialogSaveButton));
    m_ToolBar->addSeparator();
    // The style has no edit or print pictures; ours are drawn by
    // tools/toolbarimages.
    button(ID_EDIT_CUT, QIcon(QStringLiteral(":/toolbar/cut.png")));
    button(ID_EDIT_COPY, QIcon(QStringLiteral(":/toolbar/copy.png")));
    button(ID_EDIT_PASTE, QIcon(QStringLiteral(":/toolbar/paste.png")));
    m_ToolBar->addSeparator();
    button(ID_FILE_PRINT, QIcon(QStringLiteral(":/toolbar/print.png")));
    m_ToolBar->addSeparator();
    button(ID_APP_ABOUT, look->standardIcon(QStyle::SP_MessageBoxQuestion));
    m_ToolBar->addSeparator();

    // Two buttons without a menu item of their own.
    m_FiltersButton =
        m_ToolBar->addAction(look->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Filtros"));
    m_FiltersButton->setObjectName(QStringLiteral("command%1").arg(ID_FILTERS));
    m_FiltersButton->setStatusTip(QStringLiteral("Filtros Activados"));
    connect(m_FiltersButton, &QAction::triggered, m_Menu, [this] { emit m_Menu->Command(ID_FILTERS); });
    QAction* summary = m_ToolBar->addAction(look->standardIcon(QStyle::SP_FileDialogDetailedView),
                                            StringTable::Text(IDS_SUMMARY_TITLE));
    summary->setObjectName(QStringLiteral("command%1").arg(ID_SUMMARY_SCREENS));
    connect(summary, &QAction::triggered, m_Menu, [this] { emit m_Menu->Command(ID_SUMMARY_SCREENS); });
    OnUpdateFilters();
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_SignalLabel = new QLabel(StringTable::Text(IDS_MODEM_SIGNAL), bar);
    m_SignalLabel->setObjectName(QStringLiteral("SignalLabel"));
    m_SignalLabel->setFrameShape(QFrame::NoFrame);
    bar->addPermanentWidget(m_SignalLabel);
}

void CMainFrame::CreateSignalProgressBar()
{
    if (m_SignalBar)
        return;
    QStatusBar* bar = statusBar();
    m_SignalBar = new QProgressBar(bar);
    m_SignalBar->setObjectName(QStringLiteral("SignalBar"));
    m_SignalBar->setRange(0, 5);
    m_SignalBar->setValue(0);
    m_SignalBar->setTextVisible(false);
    // As wide as the pane it stands over: sixteen blanks of the status font.
    m_SignalBar->setFixedWidth(qMax(80, fontMetrics().horizontalAdvance(StringTable::Text(IDS_SIGNAL_BAR_BLANK)) * 2));
    bar->addPermanentWidget(m_SignalBar);
    m_SignalBar->show();
}

void CMainFrame::OnUpdateFilters()
{
    m_FiltersButton->setEnabled(m_State.GetListFilter().IsAnyOn());
}

QString CMainFrame::NormalTip() const
{
    return NewSmsIndicator::GetNormalTip(CAppVersion().GetVersionText());
}

void CMainFrame::OnTimer(int id)
{
    if (id == kBlinkTimer && m_Indicator.HasNewSms()) {
        if (m_TrayIcon->IsShown()) {
            m_TrayIcon->SetIcon(NewSmsIndicator::NextBlinkIcon(m_TrayIcon->GetIconId()), m_Indicator.GetBlinkTip());
        } else {
            // No tray: the minimised window's own icon blinks in the taskbar.
            m_WindowIconId = NewSmsIndicator::NextBlinkIcon(m_WindowIconId);
            setWindowIcon(TavrinIcon(m_WindowIconId));
        }
    } else if (id == kSignalTimer) {
        CreateSignalProgressBar();
        const CThreadMessage request(TM_GET_SIGNAL_STRENGTH);
        m_State.GetIncomingExchange().AddThreadMessage(&request);
    }
    if (id == kBlinkTimer)
        OnUpdateFilters();
}

void CMainFrame::UpdateSignalStrength(qintptr exchangeNumber, int rssi)
{
    // The program has one modem; a reading of another exchange means nothing.
    if (!m_SignalBar || exchangeNumber != 0)
        return;
    m_SignalBar->setValue(m_Signal.Update(m_State.GetIncomingExchange().IsModemRunning(), rssi));
}

void CMainFrame::OnExchangeMessage(int message, qintptr wParam, qintptr lParam)
{
    // Received reports and sent records go to the dispatcher, which hears
    // the exchange itself.
    if (message == WM_SIGNAL_STRENGTH)
        UpdateSignalStrength(lParam, static_cast<int>(wParam));
}

void CMainFrame::OnResetNewSmsIndicator()
{
    if (!m_Indicator.Reset())
        return;
    m_WindowIconId = NewSmsIndicator::kNormalIcon;
    setWindowIcon(TavrinIcon(m_WindowIconId));
    // The tray removed its icon after the double-click; it comes back and
    // stays while the window is shown.
    if (CTrayIcon::IsTrayAvailable())
        m_TrayIcon->SetIcon(NewSmsIndicator::kNormalIcon, NormalTip());
}

void CMainFrame::HideToTray(bool minimised)
{
    if (!CTrayIcon::IsTrayAvailable()) {
        if (!isMinimized())
            showMinimized();
        return;
    }
    m_TrayIcon->SetIcon(NewSmsIndicator::kNormalIcon, NormalTip());
    m_Indicator.SetMinimised(minimised);
    hide();
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool minimised = isMinimized();
    m_Indicator.SetMinimised(minimised);
    if (minimised) {
        if (CTrayIcon::IsTrayAvailable())
            HideToTray(true);
        return;
    }
    // Back from the taskbar: there is no tray icon to double-click.
    if (!CTrayIcon::IsTrayAvailable())
        OnResetNewSmsIndicator();
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_DataPaneHeightToRestore > 0) {
        const int height = std::exchange(m_DataPaneHeightToRestore, 0);
        m_InnerSplitter->setSizes(
            {height, qMax(1, m_InnerSplitter->height() - m_InnerSplitter->handleWidth() - height)});
    }
    if (m_PaneWidthToRestore <= 0)
        return;
    // Only now has the splitter its real width: sizes set before were
    // scaled to the unshown window, and the tree has told the settings so.
    const int width = std::exchange(m_PaneWidthToRestore, 0);
    m_OuterSplitter->setSizes({width, qMax(1, m_OuterSplitter->width() - m_OuterSplitter->handleWidth() - width)});
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_bExiting) {
        event->accept();
        return;
    }
    event->ignore();
    HideToTray(false);
}
