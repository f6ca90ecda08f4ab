#pragma once
// The dialog in which the operator picks one Coronis XML file and imports it
// into the current database while watching a numbered progress log. The file
// stays where it is. The import runs off the main thread; closing the dialog
// stops it at its next entry.

#include "Core/DataExchange/CoronisImportJob.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CImportCoronisXMLFile : public QDialog
{
    Q_OBJECT

public:
    // Control ids, also the controls' object names.
    static constexpr int IDOK = 1;
    static constexpr int IDC_BTN_SELECTCORONISXML = 1218;
    static constexpr int IDC_STATIC_XMLFILE = 1219;
    static constexpr int IDC_EDIT_XMLFILEPATH = 1053;
    static constexpr int IDC_BTN_IMPORTCORONISXML = 1220;
    static constexpr int IDC_EDIT_PROGRESS = 1054;
    static constexpr int IDC_BTN_CLEARCORONISXML = 1221;

    explicit CImportCoronisXMLFile(QWidget* parent = nullptr);
    ~CImportCoronisXMLFile() override;

    // The progress text as kept, with "\r\n" line breaks.
    QString GetProgressText() const { return m_ProgressText; }
    QString GetChosenPath() const { return m_ChosenPath; }
    bool IsImporting() const { return m_Job.IsRunning(); }
    // The import under way (tests hold it with its line observer).
    CoronisImportJob& GetImportJob() { return m_Job; }

    void OnBtnSelectcoronisxml();
    void OnBtnImportcoronisxml();
    void OnBtnClearcoronisxml();

signals:
    // An import ended and the buttons are enabled again.
    void ImportFinished();

protected:
    void done(int result) override;

private:
    void OnInitDialog();
    void OnProgressLines();
    void OnImportFinished();
    // Appends the pending line to the progress text; ShowProgressText then
    // shows what was appended.
    void AddProgressLine();
    void ShowProgressText();
    // The finished import's lines from their first, nothing selected.
    void ShowImportStart();

    QPushButton* m_CloseButton = nullptr;
    QPushButton* m_SelectButton = nullptr;
    QLabel* m_FileLabel = nullptr;
    QLineEdit* m_PathEdit = nullptr;
    QPushButton* m_ImportButton = nullptr;
    QPlainTextEdit* m_ProgressEdit = nullptr;
    QPushButton* m_ClearButton = nullptr;

    QString m_ChosenPath;
    QString m_ProgressText;
    QString m_PendingLine;
    int m_LineNumber = 0;
    // Characters of the progress text already in the edit, and where the
    // last line appended begins in it.
    qsizetype m_ShownLength = 0;
    qsizetype m_LastLineStart = 0;
    // Where the latest import's first line begins in the progress text.
    qsizetype m_ImportStart = 0;
    CoronisImportJob m_Job;
};
