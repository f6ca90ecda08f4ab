/*
 * Lists the loggers in leak that LoggersInLeakList::Fill returns for the document and filter text,
 * one tree row per record, with cells from LoggersInLeakList::Cells. m_Rows holds the records and
 * the tree is always rebuilt from it. Sorting reorders m_Rows in place. Running a dialog on a row
 * rereads m_Rows from the document, so the list shows Fill's order again while m_SortAscending
 * keeps its last value. The popup and its two commands act only when the current row is selected,
 * and pass the first column's text on. CSV export reads the texts as shown, so it follows the last
 * sort.
 */
#include "Ui/Dialogs/ActiveLoggersInLeakDialog.h"

#include "Core/Dialogs/LoggersInLeakList.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/MenuResource.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Widgets/AppIcons.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

CActiveLoggersInLeakDialog::CActiveLoggersInLeakDialog(CTavrinDoc& document, const QString& filterText, QWidget* parent)
    : QDialog(parent)
    , m_Document(document)
    , m_Services(document.GetDatabase().GetServices())
    , m_FilterText(filterText)
{
    setWindowTitle(QStringLiteral("Ver Registradores Activos en Fuga"));
    setWindowIcon(TavrinIcon(257));
    m_List = new QTreeWidget(this);
    m_List->setObjectName(QString::number(IDC_LIST));
    m_List->setRootIsDecorated(false);
    m_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_List->setSelectionMode(QAbstractItemView::SingleSelection);
    m_List->setHeaderLabels(LoggersInLeakList::Headings());
    // One width per column, in heading order; the array's size is fixed by ColumnCount.
    const int widths[LoggersInLeakList::ColumnCount] = {90, 100, 100, 110, 85, 115, 200, 200, 200};
    for (int column = 0; column < LoggersInLeakList::ColumnCount; ++column)
        m_List->setColumnWidth(column, widths[column]);
    // A heading click sorts m_Rows itself rather than using the tree's own sorting, so the stored
    // records and the shown rows stay in the same order.
    m_List->header()->setSectionsClickable(true);
    connect(m_List->header(), &QHeaderView::sectionClicked, this, &CActiveLoggersInLeakDialog::OnColumnClick);

    QPushButton* exportCsv = DialogControls::Button(this, IDC_EXPORT_CSV, QStringLiteral("Exportar a CSV"));
    connect(exportCsv, &QPushButton::clicked, this, &CActiveLoggersInLeakDialog::OnExportCsv);
    QDialogButtonBox* close =
        DialogButtons::Make(this, {{IDOK_CLOSE, DialogButtons::Role::Accept, QStringLiteral("Cerrar")}}, {},
                            DialogButtons::DefaultButton::None);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportCsv);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List);
    layout->addLayout(buttons);
    resize(900, 360);
    FillList();
}

void CActiveLoggersInLeakDialog::FillList()
{
    // Replaces the records with a fresh read; an earlier sort is not applied again.
    m_Rows = LoggersInLeakList::Fill(m_Document, m_FilterText);
    ShowRows();
}

void CActiveLoggersInLeakDialog::ShowRows()
{
    // clear deletes the previous items, so each call rebuilds every row from m_Rows.
    m_List->clear();
    for (const CActiveLoggersLeakStateInfo& row : m_Rows)
        m_List->addTopLevelItem(new QTreeWidgetItem(LoggersInLeakList::Cells(m_Services, row)));
}

void CActiveLoggersInLeakDialog::OnColumnClick(int column)
{
    m_SortColumn = column;
    // The direction flips on every click, whatever the column. m_SortAscending starts false, so
    // the first click sorts ascending. Clicking column 2 and then column 5 sorts column 5
    // descending.
    m_SortAscending = !m_SortAscending;
    const bool ascending = m_SortAscending;
    // stable_sort keeps rows that Compare ranks equal in their previous order, so ties keep the
    // order of the sort before.
    std::stable_sort(m_Rows.begin(), m_Rows.end(),
                     [column, ascending](const CActiveLoggersLeakStateInfo& a, const CActiveLoggersLeakStateInfo& b) {
                         const int order = LoggersInLeakList::Compare(a, b, column);
                         // Compare returns negative, zero or positive. A descending sort tests for
                         // positive rather than negating, so equal rows are never reported as out
                         // of order in either direction.
                         return ascending ? order < 0 : order > 0;
                     });
    ShowRows();
}

QMenu* CActiveLoggersInLeakDialog::MakeContextMenu()
{
    // With an empty list, or a current row that is not selected, there is no menu, and
    // contextMenuEvent shows nothing.
    if (m_List->topLevelItemCount() == 0 || !m_List->currentItem() || !m_List->currentItem()->isSelected())
        return nullptr;
    auto* menu = new CContextMenu(ContextPopup::DurationInLeakViewDialog, this);
    // Only the two logger command ids are handled; any other id from the popup is ignored.
    connect(menu, &CContextMenu::Command, this, [this](int id) {
        if (id == ID_LOGGERS_IN_LEAK_MODIFY_LOGGER)
            OnModifyLogger();
        else if (id == ID_LOGGERS_IN_LEAK_VIEW_LOGGER_STATUS)
            OnViewLoggerStatus();
    });
    return menu;
}

void CActiveLoggersInLeakDialog::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = MakeContextMenu();
    if (!menu)
        return;
    menu->exec(event->globalPos());
    // exec blocks until the menu closes. Deleting the menu here frees it at once instead of when
    // the dialog is destroyed, so repeated right-clicks do not pile up menus.
    delete menu;
}

void CActiveLoggersInLeakDialog::RunForSelected(QLatin1String dialogName)
{
    QTreeWidgetItem* item = m_List->currentItem();
    if (m_List->topLevelItemCount() == 0 || !item || !item->isSelected())
        return;
    // Column 0 holds the serial alphabet, which is passed as the child dialog's input.
    const QString serialAlphabet = item->text(0);
    m_Services.userInterface.RunDialog({dialogName, {{DialogInput::SerialAlphabet, serialAlphabet}}});
    // The child dialog may have changed the logger, so the records are reread; this also drops the
    // current sort.
    FillList();
}

void CActiveLoggersInLeakDialog::OnModifyLogger()
{
    RunForSelected(DialogName::ModifyLogger);
}

void CActiveLoggersInLeakDialog::OnViewLoggerStatus()
{
    RunForSelected(DialogName::NoctalStatus);
}

void CActiveLoggersInLeakDialog::OnExportCsv()
{
    QList<QStringList> shown;
    // Reads the displayed texts rather than m_Rows, so the export holds exactly what the tree
    // shows, in its current order.
    for (int row = 0; row < m_List->topLevelItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < LoggersInLeakList::ColumnCount; ++column)
            cells << m_List->topLevelItem(row)->text(column);
        shown << cells;
    }
    LoggersInLeakList::ExportCsv(m_Services, shown);
}
