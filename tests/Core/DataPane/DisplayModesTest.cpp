// The display modes' columns, selection, popups and the sort toggle.

#include "Core/DataPane/DisplayModes.h"
#include "Core/Shell/MenuResource.h"
#include "Core/Shell/RegistrySettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each case gives a mode number, its column titles, whether it allows multiple selection, and its
// context popup, where -1 means no popup.
TEST(DisplayModesTest, TheElevenModesHaveTheirColumnsSelectionAndPopup)
{
    struct Case
    {
        int mode;
        QStringList titles;
        bool multiple;
        int popup;
    };
    // Modes 2 and 14 share these titles, and modes 5 and 7 share the sent titles, with mode 7
    // allowing a single selection only.
    const QStringList messages = {"ID", "Fecha/Hora", "SIM", "Mensaje"};
    const QStringList sent = {"ID", "Fecha/Hora", "Tipo Mensaje", "SIM Destino", "Mensaje", "Estado Mensaje Enviado"};
    const Case cases[] = {
        {0, {"IDevento", "Estado", "Fecha", "Nivel", "Dispersion", "Notas"}, false, ContextPopup::LocationHistoryList},
        {1, {"Kalvos in DMA", "Numero de Informes"}, false, -1},
        {2, messages, true, ContextPopup::UnrecognisedMessagesList},
        {5, sent, true, ContextPopup::SentMessagesList},
        {7, sent, false, ContextPopup::FailedMessagesList},
        {9,
         {"Numero de Areas/Regiones", "Numero Noctals", "Numero Informes Datos"},
         true,
         ContextPopup::AreaRegionSummaryList},
        {10, {"Numero de Noctals", "Numero Informes Datos"}, true, -1},
        {11,
         {"IDevento", "Estado", "Fecha", "Nivel", "Dispersion", "Tipo Msj", "Bateria N+", "Señal RF N+",
          "Bateria Sendra", "RSSI Sendra", "Estado Alarma"},
         false,
         ContextPopup::NoctalHistoryList},
        {14, messages, true, ContextPopup::IncomingMessagesList},
        {15,
         {"Serie Repetidor", "Indentidad Repetidor.", "Tel Repetidor", "Tel PC", "Num2", "Dias Patrulla",
          "Hora Inicio Patrulla", "Duracion Patrulla (segundos)", "Dias Envio Datos", "Hora Envio Datos",
          "¿Configuracion Pendiente?"},
         true,
         ContextPopup::RepeaterConfigurationsList},
        {16,
         {"IDevento", "Numero Serie Noctal", "Indentidad Repetidor.", "Serie Repetidor", "Tel Repetidor", "Fecha/Hora",
          "Programado/No Programado", "Tipo Alarma Sendra SMS", "Tipo Alarma Noctal+"},
         true,
         ContextPopup::AlarmHistoryList},
    };
    ASSERT_EQ(DisplayModes::All().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const DisplayModeInfo* info = DisplayModes::Find(c.mode);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(DisplayModes::Titles(*info), c.titles);
        EXPECT_EQ(info->multipleSelection, c.multiple);
        EXPECT_EQ(info->popup, c.popup);
        // Only the Logger mode opens its popup when nothing is selected.
        EXPECT_EQ(info->popupWithoutSelection, c.mode == DisplayKind::Logger);
    }
    // The numbers between the eleven modes have no display mode at all.
    for (int other : {3, 4, 6, 8, 12, 13, 17})
        EXPECT_EQ(DisplayModes::Find(other), nullptr) << other;
}

TEST(DisplayModesTest, OnlyTheLoggerHistoryCentresItsDateLevelAndSpread)
{
    for (const DisplayModeInfo& info : DisplayModes::All())
        for (int i = 0; i < info.columns.size(); ++i) {
            // All other columns of all modes are left-aligned.
            const bool centred = info.mode == DisplayKind::Logger && i >= 2 && i <= 4;
            EXPECT_EQ(info.columns[i].alignment, centred ? Qt::AlignHCenter : Qt::AlignLeft) << info.mode << " " << i;
        }
}

TEST(DisplayModesTest, EachModeKeepsItsWidthsInItsOwnSettings)
{
    // The settings file lives in a temporary folder, so no real settings are read or changed.
    QTemporaryDir folder;
    CRegistrySettings settings(folder.filePath(QStringLiteral("Tavrin.conf")));
    // A distinct width for every column of every mode; none overwrites another.
    for (const DisplayModeInfo& info : DisplayModes::All())
        for (int i = 0; i < info.columns.size(); ++i)
            (settings.*info.setWidth)(i, 300 + info.mode * 20 + i);
    // Each mode has fewer than 20 columns, so no two widths clash. For example, mode 15 column 10
    // gets 610 and mode 16 column 0 gets 620. If two modes shared a key, the later write would
    // overwrite the earlier one and fail here.
    for (const DisplayModeInfo& info : DisplayModes::All())
        for (int i = 0; i < info.columns.size(); ++i)
            EXPECT_EQ((settings.*info.getWidth)(i), 300 + info.mode * 20 + i) << info.mode << " " << i;
}

TEST(DisplayModesTest, AColumnClickSortsAscendingUnlessItRepeatsTheLastClickOfTheMode)
{
    struct Click
    {
        int column;
        int mode;
        bool ascending;
    };
    const Click clicks[] = {
        {0, 2, true},                // first click after start
        {0, 2, false},               // the same column again turns round
        {0, 2, true},                // and back
        {0, 2, false}, {3, 2, true}, // another column
        {3, 5, true},                // another mode, whatever went before
        {3, 5, false}, {3, 2, true}, // back in the first mode: its last column was left for another mode
    };
    // For each click, UpdateSortOrder sets the direction and column, and then Sorted records the
    // click that the next one is compared against.
    SortState state;
    for (const Click& click : clicks) {
        state.UpdateSortOrder(click.column, click.mode);
        EXPECT_EQ(state.ascending, click.ascending) << click.column << " " << click.mode;
        EXPECT_EQ(state.column, click.column);
        // Without this call, each click would be compared with an older click and the direction
        // would not turn round.
        state.Sorted(click.column, click.mode);
    }
}

} // namespace
