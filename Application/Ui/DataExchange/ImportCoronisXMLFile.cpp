#include "Ui/DataExchange/ImportCoronisXMLFile.h"

#include "Core/DataExchange/CoronisXMLExchange.h"
#include "Core/Shell/ApplicationState.h"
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
    auto horizontal = [](int units) { return units * 3 / 2; };
    auto vertical = [](int units) { return units * 13 / 8; };
    return QRect(horizontal(x), vertical(y), horizontal(width), vertical(height));
}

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
    QFont font = control->font();
    font.setUnderline(true);
    control->setFont(font);
}

} // namespace

CImportCoronisXMLFile::CImportCoronisXMLFile(QWidget* parent)
    : QDialog(parent)
    , m_Import(TheApp().Services(), [this](int number, const QString& line) {
        m_LineNumber = number;
        m_PendingLine = line;
        AddProgressLine();
    })
{
    setWindowTitle(QStringLiteral("Importar Fichero Coronis XML"));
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
    m_ImportButton->setEnabled(false);
    m_ProgressEdit = Place<QPlainTextEdit>(this, IDC_EDIT_PROGRESS, DialogUnits(7, 68, 405, 76));
    m_ProgressEdit->setReadOnly(true);
    m_ProgressEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_ClearButton = Place<QPushButton>(this, IDC_BTN_CLEARCORONISXML, DialogUnits(7, 50, 218, 14));
    m_ClearButton->setText(QStringLiteral("Borrar Fichero Importacion"));
    m_ClearButton->setVisible(false);

    connect(m_CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_SelectButton, &QPushButton::clicked, this, &CImportCoronisXMLFile::OnBtnSelectcoronisxml);
    connect(m_ImportButton, &QPushButton::clicked, this, &CImportCoronisXMLFile::OnBtnImportcoronisxml);
    connect(m_ClearButton, &QPushButton::clicked, this, &CImportCoronisXMLFile::OnBtnClearcoronisxml);

    OnInitDialog();
}

CImportCoronisXMLFile::~CImportCoronisXMLFile() = default;

void CImportCoronisXMLFile::OnInitDialog()
{
    if (!qApp->windowIcon().isNull())
        setWindowIcon(qApp->windowIcon());
    for (QWidget* control : {static_cast<QWidget*>(m_SelectButton), static_cast<QWidget*>(m_FileLabel),
                             static_cast<QWidget*>(m_ClearButton), static_cast<QWidget*>(m_ImportButton),
                             static_cast<QWidget*>(m_CloseButton)})
        Underline(control);
}

void CImportCoronisXMLFile::OnBtnSelectcoronisxml()
{
    const QString folder = m_ChosenPath.isEmpty() ? QString() : QFileInfo(m_ChosenPath).absolutePath();
    const QString path = TheApp().GetUserInterface().ChooseFileToOpen(QString(), folder,
                                                                      QStringLiteral("Coronis XML Files (*.xml)"));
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
    if (m_PathEdit->text().isEmpty())
        return;
    m_LineNumber = 0;
    m_SelectButton->setEnabled(false);
    m_ImportButton->setEnabled(false);
    m_Import.ImportChosenFile(m_ChosenPath);
    m_SelectButton->setEnabled(true);
    m_ImportButton->setEnabled(true);
    TheApp().GetXmlExchange().AnnounceNoctalListsChanged();
}

void CImportCoronisXMLFile::OnBtnClearcoronisxml()
{
    m_PendingLine.clear();
    m_ProgressText.clear();
    m_LineNumber = 0;
    AddProgressLine();
    m_ClearButton->setVisible(false);
}

void CImportCoronisXMLFile::AddProgressLine()
{
    // A blank line between the logs of two imports.
    if (m_LineNumber == 1 && !m_ProgressText.isEmpty())
        m_ProgressText += QStringLiteral("\r\n\r\n");
    const qsizetype start = m_ProgressText.size();
    m_ProgressText += m_PendingLine;

    // The edit shows "\n" line breaks; positions are counted in its text.
    const QString shown = QString(m_ProgressText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int shownStart = int(start - m_ProgressText.left(start).count(QStringLiteral("\r\n")));
    m_ProgressEdit->setPlainText(shown);
    QTextCursor cursor = m_ProgressEdit->textCursor();
    cursor.setPosition(shownStart);
    cursor.setPosition(int(shown.size()), QTextCursor::KeepAnchor);
    m_ProgressEdit->setTextCursor(cursor);
    m_ProgressEdit->ensureCursorVisible();
    m_ProgressEdit->setFocus();
    m_ClearButton->setVisible(!m_ProgressText.isEmpty());
}
