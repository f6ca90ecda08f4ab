/*
 * Asks for an access code and passes it to PipeSensitivityAuthorisation::Submit when OK is
 * pressed. The outcome either sets one of the two public flags and closes the dialog, closes it
 * with neither flag set, or keeps it open for another attempt.
 */
#include "Ui/Dialogs/PipeSensitivityAuthorisationDlg.h"

#include "Core/Dialogs/PipeSensitivityAuthorisation.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Dialogs/EntryDialogFrame.h"

#include <QLineEdit>

// m_Services is a reference, so the services object passed in must outlive the dialog.
CPipeSensitivityAuthorisationDlg::CPipeSensitivityAuthorisationDlg(const CoreServices& services, QWidget* parent)
    : QDialog(parent)
    , m_Services(services)
{
    m_Code = DialogControls::Edit(this, IDC_CODE);
    m_Code->setEchoMode(QLineEdit::Password);
    EntryDialogFrame::Build(this, QStringLiteral("Codigo Autorizacion Sensibilidad Tuberia"),
                            EntryDialogFrame::PromptRow(this, QStringLiteral("Codigo Autorizacion:"), m_Code),
                            DialogButtons::OkCancel(this, [this] { OnOK(); }));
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
    // The return skips accept(), so the dialog stays open with an empty, focused field for the
    // operator to retype the code.
    case Outcome::TryAgain:
        m_Code->clear();
        m_Code->setFocus();
        return;
    case Outcome::Closed:
        break;
    }
    accept();
}
