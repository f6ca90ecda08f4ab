#pragma once
// The string-table texts of the summary pages: column titles and the search
// fields of "Buscar por:".

namespace SummaryText {
inline constexpr int kSerialNumber = 61722;      // "Numero Serie"
inline constexpr int kDate = 61500;              // "Fecha"
inline constexpr int kLeak = 61490;              // "Fuga"
inline constexpr int kNoLeak = 61491;            // "No Fuga"
inline constexpr int kDaysInLeak = 61874;        // "Dias en Fuga"
inline constexpr int kLevel = 61502;             // "Nivel"
inline constexpr int kSpread = 61503;            // "Dispersion"
inline constexpr int kRadioSignal = 61856;       // "Señal RF N+"
inline constexpr int kBattery = 61587;           // "Nivel Bateria Noctal"
inline constexpr int kSensitivity = 61917;       // "Sensibilidad Tub."
inline constexpr int kLocationNumber = 61603;    // "Numero Localizacion"
inline constexpr int kAddress1 = 61604;          // "Direccion 1"
inline constexpr int kAddress2 = 61605;          // "Direccion 2"
inline constexpr int kFromDate = 61910;          // "Desde Fecha"
inline constexpr int kLevelAtLeast = 61903;      // "Nivel > de"
inline constexpr int kLevelAtMost = 61902;       // "Nivel < de"
inline constexpr int kSpreadAtLeast = 61905;     // "Dispersion > de"
inline constexpr int kSpreadAtMost = 61904;      // "Dispersion < de"
inline constexpr int kRadioAtMost = 61906;       // "Señal Radio N+ < de"
inline constexpr int kRadioAtLeast = 61907;      // "Señal Radio N+ > de"
inline constexpr int kParameterError = 61685;    // "Error Parametro"
inline constexpr int kConfirmOverwrite = 61720;  // "Ya existe un fichero con este nombre.\n\n¿Sobreescribir?"
} // namespace SummaryText
