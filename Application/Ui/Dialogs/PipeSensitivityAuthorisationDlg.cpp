#include "Ui/Dialogs/PipeSensitivityAuthorisationDlg.h"

#include "Core/Dialogs/PipeSensitivityAuthorisation.h"
#include "Ui/Dialogs/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Shell/AppIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CPipeSensitivityAuthorisationDlg::CPipeSensitivityAuthorisationDlg(const CoreServices& services, QWidget* parent)
    : QDialog(parent)
    , m_Services(services)
{
    setWindowTitle(QStringLiteral("Codigo Autorizacion Sensibilidad Tuberia"));
    setWindowIcon(TavrinIcon(257));
    m_Code = DialogControls::Edit(this, IDC_CODE);
    m_Code->setEchoMode(QLineEdit::Password);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Codigo Autorizacion:"), this));
    row->addWidget(m_Code);
    QDialogButtonBox* buttons = DialogButtons::OkCancel(this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void CPipeSensitivityAuthorisationDlg::OnOK()
{
    using PipeSensitivityAuthorisation::Outcome;
    switch (PipeSensitivityAuthorisation::Submit(m_Services, m_Code->text())) {
    case Outcome::Lower:
        m_bLowerCode = true;
        break;
    case Outcome::Higher:
        m_bHigherCode = true;
        break;
    case Outcome::TryAgain:
        m_Code->clear();
        m_Code->setFocus();
        return;
    case Outcome::Closed:
        break;
    }
    accept();
}
