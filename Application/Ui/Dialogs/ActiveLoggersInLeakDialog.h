#pragma once
// Dialog 280, "Ver Registradores Activos en Fuga": the active loggers in leak,
// sorted by any column, with the modify and status dialogs for a row and the
// CSV export of the list as shown.

#include "Core/Dialogs/ActiveLoggersLeakStateInfo.h"

#include <QDialog>
#include <QList>

class CTavrinDoc;
class QTreeWidget;
struct CoreServices;

class CActiveLoggersInLeakDialog : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDOK_CLOSE = 1, IDC_EXPORT_CSV = 1129, IDC_LIST = 1171 };

    CActiveLoggersInLeakDialog(CTavrinDoc& document, const QString& filterText, QWidget* parent = nullptr);

    // Sorts by a column as a click on its heading does; each click reverses
    // the direction.
    void OnColumnClick(int column);
    // The commands of the row's popup, on the selected row.
    void OnModifyLogger();
    void OnViewLoggerStatus();
    // The popup, when a row is selected; null otherwise. The caller owns it.
    QMenu* MakeContextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FillList();
    void ShowRows();
    void OnExportCsv();
    void RunForSelected(QLatin1String dialogName);

    CTavrinDoc& m_Document;
    const CoreServices& m_Services;
    QString m_FilterText;
    QTreeWidget* m_List;
    QList<CActiveLoggersLeakStateInfo> m_Rows;
    int m_SortColumn = -1;
    bool m_SortAscending = false;
};
