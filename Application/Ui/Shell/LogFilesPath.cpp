/*
 * A read-only dialog listing the five log file paths taken from the settings, one line edit per
 * row. Each edit is named after its row's label and kept in m_Paths, so ShownPath can find the
 * path shown beside a label by that text.
 */
#include "Ui/Shell/LogFilesPath.h"

#include "Core/Shell/RegistrySettings.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Widgets/AppIcons.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CLogFilesPath::CLogFilesPath(const CRegistrySettings& settings, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ruta Archivos Registro Tavrin"));
    setWindowIcon(TavrinIcon(257));

    // The order of this array is the order of the rows in the form.
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Fichero Aplicacion:"), settings.GetAppLogFileLoc()},
        {QStringLiteral("Fichero Errores:"), settings.GetErrLogFileLoc()},
        {QStringLiteral("Fichero SMS Entrantres:"), settings.GetIncomingSMSLogFileLoc()},
        {QStringLiteral("Fichero SMS Salientes:"), settings.GetSentSMSLogFileLoc()},
        {QStringLiteral("Fichero Actividad:"), settings.GetActivityLogFileLoc()},
    };
    auto* form = new QFormLayout;
    for (const auto& [label, path] : rows) {
        auto* edit = new QLineEdit(path, this);
        edit->setReadOnly(true);
        edit->setMinimumWidth(420);
        // The label text, colon included, becomes the object name, and ShownPath matches it
        // exactly, so a caller must pass "Fichero Errores:" and not "Fichero Errores".
        edit->setObjectName(label);
        form->addRow(label, edit);
        m_Paths.append(edit);
    }
    QDialogButtonBox* buttons = DialogButtons::StandardOk(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString CLogFilesPath::ShownPath(const QString& label) const
{
    for (const QLineEdit* edit : m_Paths) {
        if (edit->objectName() == label)
            return edit->text();
    }
    // A label that matches no row gives an empty string rather than an error.
    return {};
}
