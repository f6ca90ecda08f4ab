/*
 * Builds the status page: read-only fields for the logger counts and the leak figures, and four
 * buttons that open list pages. All numbers come from m_Counts. The first activation runs
 * OnInitDialog, which fills both the logger counts and the leak figures. Later activations refresh
 * only the logger counts. Each button passes a SummaryNavigation::List value to OpenList, which
 * turns it into a page index and emits SelectPage so the sheet can switch to that page.
 */
#include "Ui/Summary/SummaryScreenPropertyPage1Status.h"

#include "Core/Summary/SummaryNavigation.h"
#include "Ui/Summary/SummaryControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace SummaryControls;

namespace {

// The font is taken by value, so the caller's font stays as it was and only the returned copy is
// underlined.
QFont Underlined(QFont font)
{
    font.setUnderline(true);
    return font;
}

// A group box whose title is underlined while its controls keep the page's font.
QGroupBox* UnderlinedGroup(const QString& title, int id, QWidget* parent)
{
    // The group's children inherit the underlined font unless they are given their own, which is
    // why the constructor sets the plain font on each control it places inside.
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(ControlName("group", id));
    group->setFont(Underlined(parent->font()));
    return group;
}

} // namespace

// The edits are made in the member initialisers, in the order the members are declared; the base
// page already exists there, so they can be parented to this.
CSummaryScreenPropertyPage1Status::CSummaryScreenPropertyPage1Status(ApplicationState& app, SummaryState& summary,
                                                                     QWidget* parent)
    : CSummaryPage(parent)
    , m_App(app)
    , m_Summary(summary)
    , m_Counts(app, summary)
    , m_pLeakCount(AddEdit(IDC_LEAK_COUNT))
    , m_pOldestLeak(AddEdit(IDC_OLDEST_LEAK))
    , m_pNewestLeak(AddEdit(IDC_NEWEST_LEAK))
    , m_pNewCount(AddEdit(IDC_NEW_COUNT))
    , m_pActiveCount(AddEdit(IDC_ACTIVE_COUNT))
    , m_pRegisteredCount(AddEdit(IDC_REGISTERED_COUNT))
{
    using SummaryNavigation::List;
    QPushButton* registered = AddButton(IDC_SHOW_REGISTERED, QStringLiteral("Noctals Registrados"));
    QPushButton* fresh = AddButton(IDC_SHOW_NEW, QStringLiteral("Noctals No registrados / Nuevos"));
    QPushButton* all = AddButton(IDC_SHOW_ALL, QStringLiteral("Num Total Noctals"));
    QPushButton* inLeak = AddButton(IDC_SHOW_IN_LEAK, QStringLiteral("Total Nocs Fuga"));
    // Each lambda passes the List value as an int; OpenList casts it back.
    connect(registered, &QPushButton::clicked, this, [this] { OpenList(int(List::Registered)); });
    connect(fresh, &QPushButton::clicked, this, [this] { OpenList(int(List::New)); });
    connect(all, &QPushButton::clicked, this, [this] { OpenList(int(List::All)); });
    connect(inLeak, &QPushButton::clicked, this, [this] { OpenList(int(List::InLeak)); });

    // Set the underline off explicitly: a font that only equals the page's
    // would still take the group box's underline.
    QFont plain = font();
    plain.setUnderline(false);
    QGroupBox* loggers = UnderlinedGroup(QStringLiteral("Numero Unidades Noctals"), IDC_LOGGERS_GROUP, this);
    auto* loggersLayout = new QGridLayout(loggers);
    // Each pair is one column of the group: the count in row 0 and its button below it in row 1,
    // in the order registered, new, all.
    const std::pair<QLineEdit*, QPushButton*> columns[] = {
        {m_pRegisteredCount, registered}, {m_pNewCount, fresh}, {m_pActiveCount, all}};
    int column = 0;
    for (const auto& [edit, button] : columns) {
        edit->setFont(plain);
        button->setFont(plain);
        loggersLayout->addWidget(edit, 0, column);
        // The post-increment places the three pairs in columns 0, 1 and 2.
        loggersLayout->addWidget(button, 1, column++);
    }

    QGroupBox* leaks = UnderlinedGroup(QStringLiteral("Numero Unidades Noctal en Fuga"), IDC_LEAKS_GROUP, this);
    auto* leaksLayout = new QGridLayout(leaks);
    m_pLeakCount->setFont(plain);
    inLeak->setFont(plain);
    leaksLayout->addWidget(m_pLeakCount, 0, 0);
    // The leak button spans rows 1 to 3 of column 0, so it stands beside the newest and oldest
    // labels and fields in column 1.
    leaksLayout->addWidget(inLeak, 1, 0, 3, 1);
    auto* newestLabel = new QLabel(QStringLiteral("Fuga mas reciente"), leaks);
    newestLabel->setObjectName(ControlName("label", IDC_NEWEST_LEAK_LABEL));
    // The labels are underlined from the plain font rather than inheriting the group's font, so
    // only they and the group title carry the underline.
    newestLabel->setFont(Underlined(plain));
    auto* oldestLabel = new QLabel(QStringLiteral("Fuga mas antigua"), leaks);
    oldestLabel->setObjectName(ControlName("label", IDC_OLDEST_LEAK_LABEL));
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
    // The stretch keeps both groups at the top when the page is taller than they need.
    layout->addStretch();
}

QLineEdit* CSummaryScreenPropertyPage1Status::AddEdit(int id)
{
    auto* edit = new QLineEdit(this);
    // The object name comes from ControlName and the control id, so the field can be found by
    // name.
    edit->setObjectName(ControlName("edit", id));
    edit->setReadOnly(true);
    return edit;
}

QPushButton* CSummaryScreenPropertyPage1Status::AddButton(int id, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(ControlName("button", id));
    return button;
}

void CSummaryScreenPropertyPage1Status::OnInitDialog()
{
    // The flag is set before counting, so every later OnSetActive takes the refresh path even if a
    // count fails.
    m_bInitialised = true;
    CountNoctals();
    CountNoctalsInLeak();
}

void CSummaryScreenPropertyPage1Status::OnSetActive()
{
    // The leak count is judged once per opening of the sheet; the logger
    // counts on every activation, since other pages change them.
    if (!m_bInitialised) {
        // Initialisation already counts the loggers, so returning here avoids a second count.
        OnInitDialog();
        return;
    }
    CountNoctals();
}

void CSummaryScreenPropertyPage1Status::CountNoctals()
{
    // When counting fails, the three fields keep their previous text, which is empty before the
    // first success.
    if (!m_Counts.CountNoctals())
        return;
    m_pActiveCount->setText(QString::number(m_Counts.GetActiveCount()));
    m_pRegisteredCount->setText(QString::number(m_Counts.GetRegisteredCount()));
    m_pNewCount->setText(QString::number(m_Counts.GetNewCount()));
}

void CSummaryScreenPropertyPage1Status::CountNoctalsInLeak()
{
    m_Counts.CountNoctalsInLeak();
    // A leak time that is not valid leaves its field unchanged; the leak count is written in every
    // case.
    if (m_Counts.GetNewestLeakTime().isValid())
        m_pNewestLeak->setText(m_Counts.GetNewestLeakText());
    if (m_Counts.GetOldestLeakTime().isValid())
        m_pOldestLeak->setText(m_Counts.GetOldestLeakText());
    m_pLeakCount->setText(QString::number(m_Counts.GetLeakCount()));
}

void CSummaryScreenPropertyPage1Status::OpenList(int list)
{
    // The int is cast back to List; the page index returned for the summary state is emitted for
    // the sheet to show.
    emit SelectPage(SummaryNavigation::OpenList(m_Summary, static_cast<SummaryNavigation::List>(list)));
}
