#pragma once
// Dialog 279, "Ruta Archivos Registro Tavrin": the paths of the five logs,
// read-only.

#include <QDialog>

class CRegistrySettings;
class QLineEdit;

class CLogFilesPath : public QDialog
{
    Q_OBJECT
public:
    explicit CLogFilesPath(const CRegistrySettings& settings, QWidget* parent = nullptr);

    // The path shown beside a label ("Fichero Errores:" and so on).
    QString ShownPath(const QString& label) const;

private:
    QList<QLineEdit*> m_Paths;
};
