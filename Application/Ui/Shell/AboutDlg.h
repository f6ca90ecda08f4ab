#pragma once
// The About box: the program's version, the open database's version and the
// time the program has been running.

#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    CAboutDlg(const QString& versionText, const QString& databaseVersionText, const QString& uptimeText,
              QWidget* parent = nullptr);

    QString GetVersionLine() const;
    QString GetDatabaseLine() const;
    QString GetUptimeLine() const;

private:
    QLabel* m_Version;
    QLabel* m_Database;
    QLabel* m_Uptime;
};
