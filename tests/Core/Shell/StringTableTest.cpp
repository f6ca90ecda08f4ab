/*
 * Tests StringTable, a fixed table of texts looked up by numeric id, and its Format, which fills
 * printf-style conversions with ready-made strings. Text gives an empty string for an unknown id
 * and Contains tells whether an id exists; Format accepts either a pattern or an id whose text is
 * used as the pattern.
 */
#include "Core/Shell/StringTable.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(StringTableTest, GivesTheApplicationName)
{
    EXPECT_EQ(StringTable::Text(57344), QStringLiteral("Tavrin"));
}

TEST(StringTableTest, UnknownIdGivesEmptyText)
{
    // Text alone cannot tell a missing id from a stored empty text, which is why Contains is
    // checked too.
    EXPECT_FALSE(StringTable::Contains(2));
    EXPECT_TRUE(StringTable::Text(2).isEmpty());
}

struct StringCase
{
    int id;
    const char16_t* text;
};

// Texts whose bytes are easy to get wrong: line breaks, accents, trailing
// blanks, literal backslashes and quotes, a text made only of blanks.
TEST(StringTableTest, KeepsTextsByteForByte)
{
    // The char16_t literals give exact UTF-16 text, so accents compare without any encoding step,
    // and a doubled backslash before an escaped quote puts a literal backslash and a quote into
    // the expected text.
    const StringCase cases[] = {
        {61595, u"Debe seleccionar una Base Datos para ejecutar\nla aplicacion Tavrin."},
        {61753, u"¡Ya esta activa una ventana de Tavrin!"},
        {61621, u"Fallo al añadir mensaje a la cola."},
        {61517, u"Esto cerrara la aplicacion Tavrin.\n\n¿Esta seguro?"},
        {61942, u"Entrada historico %s pedida añadida correctamente. "},
        {61951, u"\r\n%d. Actualizacion Automatica Base Datos se ha completado correctamente. "},
        {61597, u"Fallo al crear enlace modem entrante,"},
        {61495, u"Failed to get the sim number associated with the location \\\"%s\\\".\n\nReason: %s"},
        {61891, u"Fallo al borrar Tel SNet del registro de SMS \"GET CONFIG\" enviados auto "},
        {61972,
         u"¡Fallo actualizacion automatica Base de Datos!\n¡El directorio de instalacion no se pudo "
         u"encontrar!\nPor favor, realice la actualizacion usando la opcion manual de Tavrin una vez que la "
         u"aplicacion haya arrancado.\n\nEl directorio de instalacion por defecto deberia ser:\n\nC:\\Archivos "
         u"de programa\\Velmor Vuzavuvizav\\Tavrin\\"},
        {103, u"                "},
        {109, u"Error parametro interno Base Datos"},
        {61622, u"Error no encontrado"},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(StringTable::Contains(c.id));
        EXPECT_EQ(StringTable::Text(c.id), QString::fromUtf16(c.text));
    }
}

// The report-day list reads seven consecutive ids, Monday first.
TEST(StringTableTest, HoldsEveryDayName)
{
    const QStringList days = {QStringLiteral("Lunes"),  QStringLiteral("Martes"),  QStringLiteral("Miercoles"),
                              QStringLiteral("Jueves"), QStringLiteral("Viernes"), QStringLiteral("Sabado"),
                              QStringLiteral("Domingo")};
    // Ids 61459 to 61465 hold the seven days in order.
    for (int i = 0; i < days.size(); ++i)
        EXPECT_EQ(StringTable::Text(61459 + i), days[i]);
}

TEST(StringTableTest, FormatFillsConversionsInOrder)
{
    struct Case
    {
        const char16_t* format;
        QStringList args;
        const char16_t* result;
    };
    // Width and flags are honoured, %% gives one percent sign, missing arguments become empty, and
    // unknown letters such as %D and a lone trailing % stay as written.
    const Case cases[] = {
        {u"%s cambiado a %s.", {QStringLiteral("a"), QStringLiteral("b")}, u"a cambiado a b."},
        {u"Pagina: %d", {QStringLiteral("3")}, u"Pagina: 3"},
        {u"%ld|%u|%i", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, u"1|2|3"},
        {u"%02d:%02d", {QStringLiteral("7"), QStringLiteral("45")}, u"07:45"},
        {u"[%-4s]", {QStringLiteral("ab")}, u"[ab  ]"},
        {u"100%% y %s", {QStringLiteral("x")}, u"100% y x"},
        {u"%s y %s", {QStringLiteral("solo")}, u"solo y "},
        {u"Uptime: %D:%H", {}, u"Uptime: %D:%H"},
        {u"fin %", {}, u"fin %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringTable::Format(QString::fromUtf16(c.format), c.args), QString::fromUtf16(c.result));
    // The id overload looks up the text and formats it the same way as the first pattern case.
    EXPECT_EQ(StringTable::Format(61757, {QStringLiteral("/a.log"), QStringLiteral("/b.log")}),
              QStringLiteral("/a.log cambiado a /b.log."));
}
