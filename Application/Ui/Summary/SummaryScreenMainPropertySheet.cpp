#include "Ui/Summary/SummaryScreenMainPropertySheet.h"

#include "Core/Shell/ApplicationState.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CSummaryScreenMainPropertySheet::CSummaryScreenMainPropertySheet(const QString& caption, QWidget* parent,
    int selectedPage)
    : QDialog(parent)
    , m_pPages(new QTabWidget(this))
    , m_SelectedPage(selectedPage)
{
    setObjectName(QStringLiteral("SummaryScreenMainPropertySheet"));
    setWindowTitle(caption);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPages);
    layout->addWidget(buttons);
    if (m_SelectedPage >= 0 && m_SelectedPage < m_pPages->count())
        m_pPages->setCurrentIndex(m_SelectedPage);
}

CSummaryScreenMainPropertySheet::~CSummaryScreenMainPropertySheet()
{
    if (ApplicationState* app = ApplicationState::Current()) {
        app->m_SummarySearchResults.clear();
        app->m_RegisteredSerials.clear();
        app->m_NewSerials.clear();
        app->m_SummarySelectedSerial.clear();
    }
}
