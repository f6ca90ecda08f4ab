#pragma once
// Dialog 258, "Informacion Sendra SMS (Usuarios Avanzados)": the stored
// engineering status of one repeater, as it was when the dialog opened, and
// the two buttons that ask the repeater for fresh values by SMS.

#include "Core/Shell/CoreServices.h"

#include <QDialog>

class QLineEdit;

class CSMSRepeaterInformation : public QDialog
{
    Q_OBJECT
public:
    CSMSRepeaterInformation(const CoreServices& services, const QString& serial, const QString& smsNumber,
                            QWidget* parent = nullptr);

    // The text shown in the field of that control id.
    QString Shown(int id) const;

private:
    CoreServices m_Services;
    QString m_SmsNumber;
    QList<QLineEdit*> m_Fields;
};
