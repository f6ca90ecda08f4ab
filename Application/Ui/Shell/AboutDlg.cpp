/*
 * Builds the About box from three texts the caller supplies. The version gets a label prefix, the
 * database version is placed into a formatted string, and the uptime is shown as given. The icon
 * sits beside a column of the title, the three lines and a closing text, with a single accept
 * button below. The getters read back the shown texts of the three labels.
 */
#include "Ui/Shell/AboutDlg.h"

#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Widgets/AppIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(const QString& versionText, const QString& databaseVersionText, const QString& uptimeText,
                     QWidget* parent)
    : QDialog(parent)
    , m_Version(new QLabel(StringTable::Text(IDS_ABOUT_VERSION) + QStringLiteral(": ") + versionText, this))
    , m_Database(new QLabel(StringTable::Format(IDS_ABOUT_DATABASE_VERSION, {databaseVersionText}), this))
    , m_Uptime(new QLabel(uptimeText, this))
{
    setObjectName(QStringLiteral("AboutDlg"));
    setWindowTitle(QStringLiteral("Acerca Tavrin..."));
    auto* icon = new QLabel(this);
    icon->setPixmap(TavrinIcon(257).pixmap(48, 48));
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(StringTable::Text(IDS_APP_TITLE), this));
    texts->addWidget(m_Version);
    texts->addWidget(m_Database);
    texts->addWidget(m_Uptime);
    texts->addWidget(new QLabel(QStringLiteral("Velmor Vudozuradozid"), this));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts);
    // The only button has the accept role, so closing through it makes exec() return Accepted.
    QDialogButtonBox* buttons =
        DialogButtons::Make(this, {{DialogButtons::IDOK, DialogButtons::Role::Accept, QStringLiteral("&Cerrar")}});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

QString CAboutDlg::GetVersionLine() const
{
    // Returns the label's text, prefix included, not the bare version text.
    return m_Version->text();
}

QString CAboutDlg::GetDatabaseLine() const
{
    return m_Database->text();
}

QString CAboutDlg::GetUptimeLine() const
{
    return m_Uptime->text();
}
