/*
 * A grid of the five user fields: a read-only current name next to an editable new name, both
 * starting from the stored setting. OK writes back only the names that differ from what the
 * settings hold at that moment.
 */
#include "Ui/Dialogs/ModifyUserFieldNames.h"

#include "Core/Shell/RegistrySettings.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Widgets/AppIcons.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CModifyUserFieldNames::CModifyUserFieldNames(CRegistrySettings& settings, QWidget* parent)
    : QDialog(parent)
    , m_Settings(settings)
{
    setWindowTitle(QStringLiteral("Modify User Field Names"));
    setWindowIcon(TavrinIcon(257));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Current Name"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("New Name"), this), 0, 2);
    for (int i = 0; i < 5; ++i) {
        const QString name = m_Settings.GetUserFieldName(i);
        m_CurrentNames[i] = new QLineEdit(name, this);
        // Ids interleave per field. For example, the third field (i = 2) uses 1028 for its current
        // name and 1029 for its new name.
        m_CurrentNames[i]->setObjectName(QString::number(IDC_FIRST_CURRENT_NAME + 2 * i));
        m_CurrentNames[i]->setReadOnly(true);
        m_NewNames[i] = new QLineEdit(name, this);
        m_NewNames[i]->setObjectName(QString::number(IDC_FIRST_NEW_NAME + 2 * i));
        grid->addWidget(new QLabel(QStringLiteral("User Field %1").arg(i + 1), this), i + 1, 0);
        grid->addWidget(m_CurrentNames[i], i + 1, 1);
        grid->addWidget(m_NewNames[i], i + 1, 2);
    }
    QDialogButtonBox* buttons = DialogButtons::StandardOkCancel(this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // The first new name is selected, so typing replaces it.
    m_NewNames[0]->selectAll();
    m_NewNames[0]->setFocus();
}

void CModifyUserFieldNames::OnOK()
{
    for (int i = 0; i < 5; ++i) {
        // Compared with the settings read again now, not with the current-name edit, so unchanged
        // names are never rewritten.
        if (m_NewNames[i]->text() != m_Settings.GetUserFieldName(i))
            m_Settings.SetUserFieldName(i, m_NewNames[i]->text());
    }
    accept();
}
