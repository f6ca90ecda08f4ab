/*
 * Lets the operator pick one XML file and import it through m_Job, which runs the import and
 * reports its progress through signals. Each LinesReady batch passes line by line through
 * AddProgressLine into m_ProgressText, which keeps "\r\n" breaks. ShowProgressText then copies
 * only the part not yet shown into the read-only edit. When Finished arrives, the last lines are
 * taken, the view returns to the start of the latest import's log, the buttons come back, the
 * noctal lists are announced as changed and ImportFinished is emitted. m_ShownLength,
 * m_LastLineStart and m_ImportStart are offsets into m_ProgressText that these steps share, and
 * Clear resets them together.
 */
#include "Ui/DataExchange/ImportCoronisXMLFile.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/CoronisXMLExchange.h"
#include "Core/Shell/UserInterface.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace {

// Dialog units of the 8-point dialog font, in pixels.
QRect DialogUnits(int x, int y, int width, int height)
{
    // Integer scaling, so fractions are dropped: the dialog's 426 by 169 units become 426*3/2 =
    // 639 by 169*13/8 = 274 pixels.
    auto horizontal = [](int units) { return units * 3 / 2; };
    auto vertical = [](int units) { return units * 13 / 8; };
    return QRect(horizontal(x), vertical(y), horizontal(width), vertical(height));
}

// The control is a child of parent, which owns it; its object name is the decimal id, so a control
// can be found by its id, and its geometry is absolute, with no layout.
template <typename Control>
Control* Place(QWidget* parent, int id, const QRect& rect)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::number(id));
    control->setGeometry(rect);
    return control;
}

void Underline(QWidget* control)
{
    // The widget's font is copied, changed and set back, because a widget only changes its font
    // through setFont.
    QFont font = control->font();
    font.setUnderline(true);
    control->setFont(font);
}

} // namespace

CImportCoronisXMLFile::CImportCoronisXMLFile(QWidget* parent)
    : QDialog(parent)
    , m_Job(TheApp().Services())
{
    setWindowTitle(QStringLiteral("Importar Fichero Coronis XML"));
    // The controls are placed at fixed dialog-unit positions, so the window cannot be resized.
    setFixedSize(DialogUnits(0, 0, 426, 169).size());

    m_CloseButton = Place<QPushButton>(this, IDOK, DialogUnits(369, 148, 50, 14));
    m_CloseButton->setText(QStringLiteral("Cerrar"));
    m_CloseButton->setDefault(true);
    m_SelectButton = Place<QPushButton>(this, IDC_BTN_SELECTCORONISXML, DialogUnits(7, 7, 194, 14));
    m_SelectButton->setText(QStringLiteral("Seleccionar Fichero XML a Abrir"));
    m_FileLabel = Place<QLabel>(this, IDC_STATIC_XMLFILE, DialogUnits(7, 27, 73, 20));
    m_FileLabel->setText(QStringLiteral("Fichero XML a Abrir"));
    m_FileLabel->setWordWrap(true);
    m_PathEdit = Place<QLineEdit>(this, IDC_EDIT_XMLFILEPATH, DialogUnits(85, 28, 328, 16));
    m_PathEdit->setReadOnly(true);
    m_ImportButton = Place<QPushButton>(this, IDC_BTN_IMPORTCORONISXML, DialogUnits(363, 46, 50, 14));
    m_ImportButton->setText(QStringLiteral("Importar"));
    // Stays disabled until OnBtnSelectcoronisxml has a path.
    m_ImportButton->setEnabled(false);
    m_ProgressEdit = Place<QPlainTextEdit>(this, IDC_EDIT_PROGRESS, DialogUnits(7, 68, 405, 76));
    m_ProgressEdit->setReadOnly(true);
    m_ProgressEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_ClearButton = Place<QPushButton>(this, IDC_BTN_CLEARCORONISXML, DialogUnits(7, 50, 218, 14));
    m_ClearButton->setText(QStringLiteral("Borrar Fichero Importacion"));
    // ShowProgressText shows it whenever the log holds text.
    m_ClearButton->setVisible(false);

    // accept ends the dialog through done, which stops a running import.
    connect(m_CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_SelectButton, &QPushButton::clicked, this, &CImportCoronisXMLFile::OnBtnSelectcoronisxml);
    connect(m_ImportButton, &QPushButton::clicked, this, &CImportCoronisXMLFile::OnBtnImportcoronisxml);
    connect(m_ClearButton, &QPushButton::clicked, this, &CImportCoronisXMLFile::OnBtnClearcoronisxml);
    connect(&m_Job, &CoronisImportJob::LinesReady, this, &CImportCoronisXMLFile::OnProgressLines);
    connect(&m_Job, &CoronisImportJob::Finished, this, &CImportCoronisXMLFile::OnImportFinished);

    // Runs after all controls exist, because it changes their fonts.
    OnInitDialog();
}

CImportCoronisXMLFile::~CImportCoronisXMLFile() = default;

void CImportCoronisXMLFile::OnInitDialog()
{
    // The application icon is copied only when one is set, so an empty icon never replaces the
    // default.
    if (!qApp->windowIcon().isNull())
        setWindowIcon(qApp->windowIcon());
    for (QWidget* control : {static_cast<QWidget*>(m_SelectButton), static_cast<QWidget*>(m_FileLabel),
                             static_cast<QWidget*>(m_ClearButton), static_cast<QWidget*>(m_ImportButton),
                             static_cast<QWidget*>(m_CloseButton)})
        Underline(control);
}

void CImportCoronisXMLFile::OnBtnSelectcoronisxml()
{
    // The file chooser opens in the folder of the last file chosen; before any choice it gets no
    // folder.
    const QString folder = m_ChosenPath.isEmpty() ? QString() : QFileInfo(m_ChosenPath).absolutePath();
    const QString path =
        TheApp().GetUserInterface().ChooseFileToOpen(QString(), folder, QStringLiteral("Coronis XML Files (*.xml)"));
    // A cancelled choice clears the shown path, and Import checks that path, so the earlier
    // m_ChosenPath only serves as the starting folder.
    if (path.isEmpty()) {
        m_PathEdit->clear();
        m_ImportButton->setEnabled(false);
        return;
    }
    m_ChosenPath = path;
    m_PathEdit->setText(path);
    m_ImportButton->setEnabled(true);
}

void CImportCoronisXMLFile::OnBtnImportcoronisxml()
{
    // Returns when there is no path or an import is already running, so one job never starts
    // twice.
    if (m_PathEdit->text().isEmpty() || m_Job.IsRunning())
        return;
    // Select and Import stay disabled until OnImportFinished, so the file cannot change during the
    // run.
    m_LineNumber = 0;
    m_SelectButton->setEnabled(false);
    m_ImportButton->setEnabled(false);
    m_Job.Start(m_ChosenPath);
}

void CImportCoronisXMLFile::OnProgressLines()
{
    // An empty batch returns without touching the edit.
    const QList<CoronisImportJob::Line> lines = m_Job.TakeLines();
    if (lines.isEmpty())
        return;
    for (const CoronisImportJob::Line& line : lines) {
        // AddProgressLine reads the line from these two fields, so each line passes through them.
        m_LineNumber = line.number;
        m_PendingLine = line.text;
        AddProgressLine();
    }
    // The edit is updated once for the whole batch, not once per line.
    ShowProgressText();
}

void CImportCoronisXMLFile::OnImportFinished()
{
    // Takes any lines that arrived before Finished but have not been shown yet, so the log is
    // complete before the view moves.
    OnProgressLines();
    ShowImportStart();
    m_SelectButton->setEnabled(true);
    m_ImportButton->setEnabled(true);
    TheApp().GetXmlExchange().AnnounceNoctalListsChanged();
    emit ImportFinished();
}

void CImportCoronisXMLFile::done(int result)
{
    // What the import committed stays; the rest of the file is not read.
    m_Job.Stop();
    // Stopping first means no more lines or Finished signals reach a dialog that has ended.
    QDialog::done(result);
}

void CImportCoronisXMLFile::OnBtnClearcoronisxml()
{
    // All offsets go back to zero together, because ShowProgressText works out edit positions from
    // them. The empty pending line leaves the text empty, so the Clear button is hidden again.
    m_PendingLine.clear();
    m_ProgressText.clear();
    m_LineNumber = 0;
    m_ShownLength = 0;
    m_LastLineStart = 0;
    m_ImportStart = 0;
    m_ProgressEdit->clear();
    AddProgressLine();
    ShowProgressText();
    m_ClearButton->setVisible(false);
}

void CImportCoronisXMLFile::AddProgressLine()
{
    // A blank line between the logs of two imports.
    if (m_LineNumber == 1 && !m_ProgressText.isEmpty())
        m_ProgressText += QStringLiteral("\r\n\r\n");
    m_LastLineStart = m_ProgressText.size();
    if (m_LineNumber == 1)
        m_ImportStart = m_LastLineStart;
    m_ProgressText += m_PendingLine;
}

void CImportCoronisXMLFile::ShowProgressText()
{
    // The edit shows "\n" line breaks; only what it does not hold yet is
    // added, so a long log is not laid out again at every line.
    const auto shown = [](QStringView text) {
        return text.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    // The edit is assumed to hold exactly the first m_ShownLength characters of the log, with each
    // "\r\n" turned into "\n". editStart is its length before the new text is added.
    QTextCursor cursor = m_ProgressEdit->textCursor();
    cursor.movePosition(QTextCursor::End);
    const int editStart = cursor.position();
    const QString added = shown(QStringView(m_ProgressText).mid(m_ShownLength));
    cursor.insertText(added);
    // This is how far into the unshown part the last line starts, or 0 if it started earlier. For
    // example, with m_ShownLength 10 and m_LastLineStart 14, the 4 characters "\r\n\r\n" become 2
    // in the edit, so the selection starts at editStart + 2.
    const qsizetype lastLineOffset = qMax<qsizetype>(0, m_LastLineStart - m_ShownLength);
    const QString beforeLastLine = shown(QStringView(m_ProgressText).mid(m_ShownLength, lastLineOffset));
    m_ShownLength = m_ProgressText.size();

    // The cursor is moved to the start of the last line with no anchor, then kept anchored while
    // it moves to the end, so the newest line is selected and scrolled into view.
    cursor.setPosition(editStart + int(beforeLastLine.size()));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    m_ProgressEdit->setTextCursor(cursor);
    m_ProgressEdit->ensureCursorVisible();
    m_ProgressEdit->setFocus();
    // The Clear button is shown only when the log holds text.
    m_ClearButton->setVisible(!m_ProgressText.isEmpty());
}

void CImportCoronisXMLFile::ShowImportStart()
{
    // While the import runs each new line is selected and scrolled into
    // view; once it has ended the operator reads the result from its top
    // (a long last line, the file's path, would leave the view scrolled to
    // its far right).
    const qsizetype lineBreaks = QStringView(m_ProgressText).left(m_ImportStart).count(QStringLiteral("\r\n"));
    QTextCursor cursor = m_ProgressEdit->textCursor();
    // Setting the position without an anchor also drops the selection made while the import ran.
    cursor.setPosition(int(m_ImportStart - lineBreaks));
    m_ProgressEdit->setTextCursor(cursor);
    m_ProgressEdit->horizontalScrollBar()->setValue(m_ProgressEdit->horizontalScrollBar()->minimum());
    m_ProgressEdit->ensureCursorVisible();
}
