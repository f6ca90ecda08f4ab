#include "Ui/Summary/SummaryScreenPropertyPage1Status.h"

#include "Core/Summary/SummaryNavigation.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFont Underlined(QFont font)
{
    font.setUnderline(true);
    return font;
}

// A group box whose title is underlined while its controls keep the page's font.
QGroupBox* UnderlinedGroup(const QString& title, int id, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QStringLiteral("group%1").arg(id));
    group->setFont(Underlined(parent->font()));
    return group;
}

} // namespace

CSummaryScreenPropertyPage1Status::CSummaryScreenPropertyPage1Status(ApplicationState& app, SummaryState& summary,
                                                                     QWidget* parent)
    : CSummaryPage(parent)
    , m_App(app)
    , m_Summary(summary)
    , m_Counts(app, summary)
    , m_pLeakCount(AddEdit(1170))
    , m_pOldestLeak(AddEdit(1055))
    , m_pNewestLeak(AddEdit(1054))
    , m_pNewCount(AddEdit(1056))
    , m_pActiveCount(AddEdit(1057))
    , m_pRegisteredCount(AddEdit(1053))
{
    using SummaryNavigation::List;
    QPushButton* registered = AddButton(1146, QStringLiteral("Noctals Registrados"));
    QPushButton* fresh = AddButton(1147, QStringLiteral("Noctals No registrados / Nuevos"));
    QPushButton* all = AddButton(1148, QStringLiteral("Num Total Noctals"));
    QPushButton* inLeak = AddButton(1149, QStringLiteral("Total Nocs Fuga"));
    connect(registered, &QPushButton::clicked, this, [this] { OpenList(int(List::Registered)); });
    connect(fresh, &QPushButton::clicked, this, [this] { OpenList(int(List::New)); });
    connect(all, &QPushButton::clicked, this, [this] { OpenList(int(List::All)); });
    connect(inLeak, &QPushButton::clicked, this, [this] { OpenList(int(List::InLeak)); });

    // Set the underline off explicitly: a font that only equals the page's
    // would still take the group box's underline.
    QFont plain = font();
    plain.setUnderline(false);
    QGroupBox* loggers = UnderlinedGroup(QStringLiteral("Numero Unidades Noctals"), 1191, this);
    auto* loggersLayout = new QGridLayout(loggers);
    const std::pair<QLineEdit*, QPushButton*> columns[] = {
        {m_pRegisteredCount, registered}, {m_pNewCount, fresh}, {m_pActiveCount, all}};
    int column = 0;
    for (const auto& [edit, button] : columns) {
        edit->setFont(plain);
        button->setFont(plain);
        loggersLayout->addWidget(edit, 0, column);
        loggersLayout->addWidget(button, 1, column++);
    }

    QGroupBox* leaks = UnderlinedGroup(QStringLiteral("Numero Unidades Noctal en Fuga"), 1192, this);
    auto* leaksLayout = new QGridLayout(leaks);
    m_pLeakCount->setFont(plain);
    inLeak->setFont(plain);
    leaksLayout->addWidget(m_pLeakCount, 0, 0);
    leaksLayout->addWidget(inLeak, 1, 0, 3, 1);
    auto* newestLabel = new QLabel(QStringLiteral("Fuga mas reciente"), leaks);
    newestLabel->setObjectName(QStringLiteral("label1193"));
    newestLabel->setFont(Underlined(plain));
    auto* oldestLabel = new QLabel(QStringLiteral("Fuga mas antigua"), leaks);
    oldestLabel->setObjectName(QStringLiteral("label1194"));
    oldestLabel->setFont(Underlined(plain));
    m_pNewestLeak->setFont(plain);
    m_pOldestLeak->setFont(plain);
    leaksLayout->addWidget(newestLabel, 0, 1);
    leaksLayout->addWidget(m_pNewestLeak, 1, 1);
    leaksLayout->addWidget(oldestLabel, 2, 1);
    leaksLayout->addWidget(m_pOldestLeak, 3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(loggers);
    layout->addWidget(leaks);
    layout->addStretch();
}

QLineEdit* CSummaryScreenPropertyPage1Status::AddEdit(int id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edit%1").arg(id));
    edit->setReadOnly(true);
    return edit;
}

QPushButton* CSummaryScreenPropertyPage1Status::AddButton(int id, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QStringLiteral("button%1").arg(id));
    return button;
}

void CSummaryScreenPropertyPage1Status::OnInitDialog()
{
    m_bInitialised = true;
    CountNoctals();
    CountNoctalsInLeak();
}

void CSummaryScreenPropertyPage1Status::OnSetActive()
{
    // The leak count is judged once per opening of the sheet; the logger
    // counts on every activation, since other pages change them.
    if (!m_bInitialised) {
        OnInitDialog();
        return;
    }
    CountNoctals();
}

void CSummaryScreenPropertyPage1Status::CountNoctals()
{
    if (!m_Counts.CountNoctals())
        return;
    m_pActiveCount->setText(QString::number(m_Counts.GetActiveCount()));
    m_pRegisteredCount->setText(QString::number(m_Counts.GetRegisteredCount()));
    m_pNewCount->setText(QString::number(m_Counts.GetNewCount()));
}

void CSummaryScreenPropertyPage1Status::CountNoctalsInLeak()
{
    m_Counts.CountNoctalsInLeak();
    if (m_Counts.GetNewestLeakTime().isValid())
        m_pNewestLeak->setText(m_Counts.GetNewestLeakText());
    if (m_Counts.GetOldestLeakTime().isValid())
        m_pOldestLeak->setText(m_Counts.GetOldestLeakText());
    m_pLeakCount->setText(QString::number(m_Counts.GetLeakCount()));
}

void CSummaryScreenPropertyPage1Status::OpenList(int list)
{
    emit SelectPage(SummaryNavigation::OpenList(m_Summary, static_cast<SummaryNavigation::List>(list)));
}
