#pragma once
// String-table ids that database operations leave as their last error.
// The operator sees the text of the id (StringTable::Text).

namespace DbError {
// Any operation
constexpr int NoError = 61622;                 // "Error no encontrado"
constexpr int NotOpen = 61629;                 // the object is closed
constexpr int BadParameter = 109;              // a required argument is empty
constexpr int QueryFailed = 61625;             // a query could not be prepared or run
constexpr int RecordsetFailed = 61626;         // a SELECT or a row write failed
constexpr int TableFailed = 61644;             // a table name outside the schema
constexpr int NoMemory = 61637;
constexpr int NoRowChanged = 110;              // "Failed to set unit as dormant"
constexpr int DeleteQueryFailed = 61636;       // "Error Interno Base Datos - Fallo Borrar Consulta"
constexpr int ParameterError = 61685;          // "Error Parametro", error-log text

// Opening
constexpr int FileMissing = 61623;
constexpr int OpenFailed = 61624;
constexpr int NotRecognised = 61627;
constexpr int WrongMagicNumber = 107;
constexpr int HostSimOpenFailed = 61820;       // notice, with the number
constexpr int HostSimNotUpdated = 61821;       // notice, with the number

// Units
constexpr int SerialInUse = 61628;
constexpr int SimInUse = 61640;
constexpr int LocationKnown = 61641;
constexpr int LocationNotActive = 61642;
constexpr int SimNotActive = 61643;
constexpr int SerialNotFound = 61631;
constexpr int SerialNotUnique = 61632;
constexpr int SimNotUnique = 61633;
constexpr int ConfigurationNotUpdated = 61630;
constexpr int ReplaceFailed = 61635;
constexpr int NotesNotUpdated = 61638;
constexpr int UserFieldsFailed = 61650;
constexpr int ActiveNotSet = 111;
constexpr int LocationSimNull = 114;
constexpr int LockNotSet = 115;
constexpr int FreeNotSet = 116;
constexpr int AckModeMessage = 61468;          // "Mensaje": stored acknowledge mode 1
constexpr int AckModeDeliveryReport = 61467;   // "Informe Entrega": stored acknowledge mode 0
constexpr int GeneralDma = 61507;              // "General": the locations without DMA

// Unit history and histograms
constexpr int RepairedNotSet = 61645;
constexpr int LeakNotSet = 61646;
constexpr int EventNotFound = 61647;
constexpr int EventNotUnique = 61648;
constexpr int EventNotDeleted = 61649;
constexpr int HistogramNotFound = 119;

// SMS tables
constexpr int OutgoingNotDeleted = 112;
constexpr int FailedNotCleared = 113;
constexpr int SentSimsFailed = 118;
constexpr int SentNotDeleted = 1013;
constexpr int IncomingNotDeleted = 1017;
constexpr int UnrecognisedNotDeleted = 61639;
constexpr int ConfirmClearSent = 61816;
constexpr int ConfirmClearUnrecognised = 61817;
constexpr int ConfirmClearFailed = 61818;
constexpr int ConfirmClearIncoming = 61819;
// Loggers, areas/regions, repeaters, alarms and leak states
constexpr int NoctalNotFound = 120;            // "Noctal no encontrado en Base Datos"
constexpr int HistoryDayNotUpdated = 61947;
constexpr int AreaSensitivityNotUpdated = 61948;
constexpr int AutoConfigLogNotDeleted = 61891;
} // namespace DbError
