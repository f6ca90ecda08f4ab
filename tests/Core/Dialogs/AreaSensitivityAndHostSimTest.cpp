// The area/region pipe-sensitivity change behind its access code, and the
// host PC's SIM number.

#include "Core/Dialogs/AreaRegionSensitivityForm.h"
#include "Core/Dialogs/HostPCSIMNumberForm.h"

#include "Core/Dialogs/DialogFixture.h"

namespace {

using Outcome = AreaRegionSensitivityForm::Outcome;

// Three loggers in Norte make the sensitivity form choose among active and inactive loggers. The
// sensitivity settings are read back in row order.
class AreaSensitivityAndHostSimTest : public DialogFixture
{
protected:
    void AddNorte()
    {
        // The loggers are 11111111 (a, setting 15, ACTIVE), 22222222 (b, setting 12, ACTIVE) and
        // 33333333 (a, setting 15, INACTIVE), so an untouched table reads "15,12,15".
        AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"), "a", 15);
        AddLogger(QStringLiteral("22222222"), QStringLiteral("Norte"), "b", 12);
        AddLogger(QStringLiteral("33333333"), QStringLiteral("Norte"), "a", 15, QStringLiteral("INACTIVE"));
    }
    QString Settings()
    {
        // Joins SensitivityFilter over the rows in rowid order, so each position stays tied to one
        // logger.
        return Sql("SELECT group_concat(SensitivityFilter, ',') FROM (SELECT SensitivityFilter FROM tNoctal ORDER "
                   "BY rowid)")
            .toString();
    }
    // A fresh form on Norte, as each opening of the dialog makes one.
    AreaRegionSensitivityForm& Form()
    {
        // Each call replaces the form kept in sensitivity, destroying the one before, so every
        // Submit in a test runs on a newly opened form.
        sensitivity = std::make_unique<AreaRegionSensitivityForm>(*document);
        sensitivity->SetAreaRegion(QStringLiteral("Norte"));
        return *sensitivity;
    }
    // Keeps the latest form alive while the test uses the reference that Form() returned.
    std::unique_ptr<AreaRegionSensitivityForm> sensitivity;
};

TEST_F(AreaSensitivityAndHostSimTest, TheHigherCodeChangesTheChosenLoggersOnceAndLogsBeforeAndAfter)
{
    AddNorte();
    EXPECT_TRUE(Form().IsCodeNeeded());
    // The arguments traced from these tests are the code, the list index, active loggers, inactive
    // loggers. Index 5 gives setting 10, and the log turns settings into percentages at 5% a step
    // below 100% for 15: 15 is 100%, 12 is 115% and 10 is 125%. Only the two active loggers
    // change, giving "10,10,15".
    EXPECT_EQ(Form().Submit("564738291", 5, true, false), Outcome::Close);
    EXPECT_EQ(Settings(), "10,10,15");
    EXPECT_TRUE(ActivityLog().contains(
        "|CChangeAreaRegionLoggersPipeSensitivity::OnOK()|GetandUpdateAreaRegionLoggersPipeSensitivityActivity"
        "StatusDependent|Area/Region: Norte | ACTIVO | Anterior a los cambios (Noctal/SensitividadTuberia): "
        "11111111 (a)<100%>, 22222222 (b)<115%>| Nueva Sensibilidad Tuberia Actualizada 125% |"));
    // This code applies once and leaves pipe sensitivity changes disabled.
    EXPECT_FALSE(app.GetSettings().IsPipeSensitivityChangesEnabled());
}

TEST_F(AreaSensitivityAndHostSimTest, TheLowerCodeUnlocksForGoodAndAppliesInTheSameOk)
{
    AddNorte();
    // Index 20 gives setting 25 for active and inactive loggers alike. The log names both
    // statuses.
    EXPECT_EQ(Form().Submit("938274", 20, true, true), Outcome::Close);
    EXPECT_EQ(Settings(), "25,25,25");
    EXPECT_TRUE(ActivityLog().contains("Area/Region: Norte | ACTIVO & INACTIVO | "));
    // This code also enables sensitivity changes in the settings, and they stay enabled.
    EXPECT_TRUE(app.GetSettings().IsPipeSensitivityChangesEnabled());
    // Unlocked, no code is asked and none is needed.
    EXPECT_FALSE(Form().IsCodeNeeded());
    // With changes enabled no code is needed. Only the inactive logger is chosen, and index 10
    // gives setting 15, so the reading goes from "25,25,25" to "25,25,15".
    EXPECT_EQ(Form().Submit("", 10, false, true), Outcome::Close);
    EXPECT_EQ(Settings(), "25,25,15");
}

TEST_F(AreaSensitivityAndHostSimTest, RefusalsAreToldAndChangeNothing)
{
    AddNorte();
    // Index -1 means no sensitivity was chosen. An empty code is reported as no key found. Both
    // close the form after a notice.
    EXPECT_EQ(Form().Submit("564738291", -1, true, false), Outcome::Close);
    EXPECT_EQ(Form().Submit("", 3, true, false), Outcome::Close);
    EXPECT_EQ(NoticeTexts(),
              QStringList({"Sensibilidad Tuberia no seleccionada.\n\nNo se ha hecho modificacion al Area/Region "
                           "seleccionada: Norte.",
                           QString::fromUtf8("¡No se detecto clave de autorizacion!\n\nNo se ha hecho modificacion "
                                             "al Area/Region seleccionada: Norte.")}));
    ui.answers.enqueue(UserInterface::Answer::Yes);
    // A wrong code asks a question. A Yes offers another try (TryAgain). The second wrong code is
    // asked about again, finds no Yes queued, and closes.
    EXPECT_EQ(Form().Submit("1234", 3, true, false), Outcome::TryAgain);
    EXPECT_EQ(Form().Submit("1234", 3, true, false), Outcome::Close);
    EXPECT_EQ(ui.questions.size(), 2);
    // No refusal touches a setting or writes to the activity log.
    EXPECT_EQ(Settings(), "15,12,15");
    EXPECT_TRUE(ActivityLog().isEmpty());
}

TEST_F(AreaSensitivityAndHostSimTest, AnAreaWithoutSuchLoggersClosesSilently)
{
    // The only logger is in Sur, so Norte has nothing to change. The form closes without a notice
    // or a log entry.
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Sur"), "a", 15);
    EXPECT_EQ(Form().Submit("564738291", 5, true, false), Outcome::Close);
    EXPECT_TRUE(ui.notices.isEmpty());
    EXPECT_TRUE(ActivityLog().isEmpty());
}

TEST_F(AreaSensitivityAndHostSimTest, TheHostNumberIsSetChangedAndDeletedAfterAsking)
{
    const struct
    {
        const char* typed;
        const char* question;
        const char* told;
    } steps[] = {
        {"+34600111222", "¿Actualizar Numero PC con +34600111222?", "Numero PC en blanco actualizado a +34600111222."},
        {"+34600999888", "Por favor confirme cambiar Numero Telefono PC de +34600111222 a +34600999888.",
         "Numero PC actualizado de +34600111222 a +34600999888."},
        {"", "Por favor confirme borrar Numero PC", "Actualizado. No se especifico Numero PC."},
    };
    // Each step opens a new form, which reads the number stored by the step before. The steps set
    // the number on a blank, change it, then clear it, and each is confirmed with a Yes.
    for (const auto& step : steps) {
        ui.questions.clear();
        ui.notices.clear();
        HostPCSIMNumberForm form(*document);
        ui.answers.enqueue(UserInterface::Answer::Yes);
        EXPECT_TRUE(form.Submit(QString::fromLatin1(step.typed)));
        EXPECT_EQ(ui.questions, QStringList{QString::fromUtf8(step.question)});
        EXPECT_EQ(NoticeTexts(), QStringList{QString::fromUtf8(step.told)});
        QString stored;
        // The stored number always matches what was typed, including the empty one in the last
        // step.
        ASSERT_TRUE(document->GetHostPCSIMNumber(stored));
        EXPECT_EQ(stored, QString::fromLatin1(step.typed));
    }
    const QString log = ActivityLog();
    EXPECT_TRUE(log.contains("|OnOK|UpdateHostPCSIMNumber|Numero PC en blanco actualizado a +34600111222.\r\n"));
    // Clearing is logged as a deletion of the number that was stored before it.
    EXPECT_TRUE(log.contains("|OnOK|UpdateHostPCSIMNumber|Numero Telefono PC: +34600999888 borrado.\r\n"));
}

TEST_F(AreaSensitivityAndHostSimTest, NoChangeOrNoKeepsTheNumber)
{
    HostPCSIMNumberForm form(*document);
    // Submitting the number the form opened with is refused with "Cambios No Detectados." and asks
    // nothing.
    EXPECT_FALSE(form.Submit(form.GetNumber()));
    EXPECT_EQ(NoticeTexts(), QStringList{"Cambios No Detectados. "});
    ui.answers.enqueue(UserInterface::Answer::No);
    // A No still returns true but leaves the stored number unchanged, as a newly opened form
    // shows. Nothing is logged.
    EXPECT_TRUE(form.Submit("+34600111222"));
    HostPCSIMNumberForm again(*document);
    EXPECT_EQ(again.GetNumber(), form.GetNumber());
    EXPECT_TRUE(ActivityLog().isEmpty());
}

// The field filters typing, not a paste: a number pasted with blanks once
// became the NUM1 of every new repeater configuration.
TEST_F(AreaSensitivityAndHostSimTest, APastedNumberThatIsNotPlusAndDigitsIsRefused)
{
    HostPCSIMNumberForm form(*document);
    // The pasted values are a number with blanks, one with a line break, one with a command tail,
    // and a bare "+". Each is refused before any question is asked.
    for (const char* pasted : {"+34 600 111 222", "600111222\r\n", "+34600111222 PAT-DUR 0", "+"}) {
        ui.notices.clear();
        EXPECT_FALSE(form.Submit(QString::fromLatin1(pasted))) << pasted;
        EXPECT_EQ(NoticeTexts(), QStringList{"Numero Telefono PC no valido.\n\nIntroduzca solo \"+\" y digitos."});
    }
    EXPECT_TRUE(ui.questions.isEmpty());
    HostPCSIMNumberForm again(*document);
    EXPECT_EQ(again.GetNumber(), form.GetNumber());
    EXPECT_TRUE(ActivityLog().isEmpty());
}

} // namespace
