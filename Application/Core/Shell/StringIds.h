#pragma once
// Ids of the texts in res/StringTable.txt that the code uses, named for what
// the text says. The table holds the texts; the numbers are the program's own
// and never change (a database operation keeps its last error as one of them).

// The program, its windows and start-up
constexpr int IDS_SIGNAL_BAR_BLANK = 103;           // blanks that size the signal bar
constexpr int IDS_MODEM_SIGNAL = 105;               // "Señal Modem:"
constexpr int IDS_APP_TITLE = 57344;                // caption of message boxes
constexpr int IDS_TRAY_TIP_NAME = 61446;            // the tray tip without new SMS, before the version
constexpr int IDS_CONFIRM_EXIT = 61517;
constexpr int IDS_NEW_SMS_COUNT = 61568;            // "%u nuevo SMS recibido"
constexpr int IDS_NO_DATABASE_CHOSEN = 61595;
constexpr int IDS_INCOMING_MODEM_LINK_FAILED = 61597;
constexpr int IDS_ABOUT_DATABASE_VERSION = 61598;
constexpr int IDS_DATABASE_INCOMPATIBLE = 61599;
constexpr int IDS_UPTIME = 61608;                   // "Uptime: %D:%H:%M:%S"
constexpr int IDS_ABOUT_VERSION = 61609;
constexpr int IDS_WINDOW_TITLE = 61620;
constexpr int IDS_ALREADY_RUNNING = 61753;
constexpr int IDS_MODEM_INITIALISED = 61890;
constexpr int IDS_SUMMARY_TITLE = 61911;
constexpr int IDS_CHOOSE_XML_AUTO_IMPORT_FOLDER = 62017;

// Last errors of the modem handler
constexpr int IDS_MODEM_NO_ERROR = 61447;
constexpr int IDS_MODEM_INVALID_PORT = 61448;
constexpr int IDS_MODEM_PORT_ACCESS_FAILED = 61449;
constexpr int IDS_MODEM_LINK_FAILED = 61450;
constexpr int IDS_MODEM_DATA_FORMAT_FAILED = 61451;
constexpr int IDS_MODEM_LINK_NOT_INITIALISED = 61452;
constexpr int IDS_MODEM_INIT_FAILED = 61454;
constexpr int IDS_MODEM_INVALID_MESSAGE_MODE = 61455;
constexpr int IDS_MODEM_NOT_INITIALISED = 61456;
constexpr int IDS_MODEM_MESSAGE_MODE_FAILED = 61457;
constexpr int IDS_MODEM_PORT_INIT_FAILED = 61458;
constexpr int IDS_MODEM_BAD_PARAMETER = 61487;
constexpr int IDS_MODEM_SEND_FAILED = 61488;
constexpr int IDS_SMS_EXPIRY_NOT_SET = 61912;

// Modem initialisation dialog
constexpr int IDS_INIT_INCOMING_MODEM = 61575;      // "Modem Entrante:\r\n%s"
constexpr int IDS_INIT_PORT_CHOSEN = 61884;
constexpr int IDS_INIT_LINK_OK = 61885;
constexpr int IDS_INIT_RETRYING = 61886;
constexpr int IDS_INIT_PORT_LINK_FAILED = 61887;
constexpr int IDS_INIT_LINKING_PORT = 61888;
constexpr int IDS_INIT_MODEM_FAILED = 61889;

// Internal failures written to the error log
constexpr int IDS_MEMORY_ADDRESS_ERROR = 61537;
constexpr int IDS_QUEUE_FAILED = 61621;             // "Fallo al añadir mensaje a la cola."
constexpr int IDS_CRITICAL_INTERNAL_ERROR = 61677;
constexpr int IDS_DOCUMENT_MISSING = 61678;
constexpr int IDS_PENDING_SMS_READ_FAILED = 61684;
constexpr int IDS_PARAMETER_ERROR = 61685;          // "Error Parametro"
constexpr int IDS_OUTGOING_SMS_STORE_FAILED = 61737;
constexpr int IDS_INTERNAL_APPLICATION_ERROR = 61741;
constexpr int IDS_SMS_STORE_FAILED = 61742;
constexpr int IDS_SMS_PROCESS_FAILED = 61803;
constexpr int IDS_SIM_DELETE_FAILED = 61804;
constexpr int IDS_SMS_HAND_ON_FAILED = 61805;
constexpr int IDS_SIM_READ_FAILED = 61806;
constexpr int IDS_SMS_LIST_ADD_FAILED = 61807;
constexpr int IDS_SENT_SMS_LIST_ADD_FAILED = 61808;

// Received messages: balloons, error-log lines and replies to installers
constexpr int IDS_NEW_CONFIG_RECEIVED = 61543;
constexpr int IDS_NEW_CONFIG_DETAIL = 61544;
constexpr int IDS_INSTALL_FAILED_REPLY = 61545;
constexpr int IDS_INSTALL_FAILED = 61546;
constexpr int IDS_INSTALL_FAILED_DETAIL = 61547;
constexpr int IDS_INSTALLED_REPLY = 61548;
constexpr int IDS_INSTALLED = 61549;
constexpr int IDS_INSTALLED_DETAIL = 61550;
constexpr int IDS_UNRECOGNISED_STORE_FAILED = 61551;
constexpr int IDS_UNRECOGNISED_STORE_FAILED_DETAIL = 61552;
constexpr int IDS_UNRECOGNISED_RECEIVED = 61553;
constexpr int IDS_FROM_SENDER = 61554;              // "Desde: %s"
constexpr int IDS_REPORT_STORE_FAILED = 61555;
constexpr int IDS_REPORT_FAILED_DETAIL = 61556;     // "SIM: %s\n\nMotivo: %s"
constexpr int IDS_REPORT_RECEIVED = 61557;
constexpr int IDS_REPORT_LOCATION_DETAIL = 61558;   // "Referencia Localizacion: %s"
constexpr int IDS_REPLACE_FAILED = 61559;
constexpr int IDS_REPLACE_FAILED_DETAIL = 61560;
constexpr int IDS_REPLACED_REPLY = 61561;
constexpr int IDS_DELETE_FAILED_REPLY = 61562;
constexpr int IDS_DELETE_FAILED = 61563;
constexpr int IDS_DELETE_FAILED_DETAIL = 61564;
constexpr int IDS_DELETED_REPLY = 61565;
constexpr int IDS_DELETED = 61566;
constexpr int IDS_DELETED_DETAIL = 61567;
constexpr int IDS_STATUS_REQUEST = 61570;
constexpr int IDS_HISTOGRAM_STORE_FAILED = 61571;
constexpr int IDS_HISTOGRAM_RECEIVED = 61572;
constexpr int IDS_HISTOGRAM_INVALID = 61573;
constexpr int IDS_HISTOGRAM_SCALE_TOO_LARGE = 61574;
constexpr int IDS_REPLACE_FAILED_REPLY = 61610;
constexpr int IDS_REPLACED = 61611;
constexpr int IDS_REPLACED_DETAIL = 61612;
constexpr int IDS_SENDRA_STORE_FAILED = 61651;
constexpr int IDS_GNET_STORE_FAILED = 61743;

// Database files and document commands
constexpr int IDS_NEW_DATABASE_OPEN_FAILED = 61535;
constexpr int IDS_DATABASE_SAVE_FAILED = 61536;
constexpr int IDS_DATABASE_OPEN_FAILED_REASON = 61600;
constexpr int IDS_CONFIRM_OVERWRITE = 61720;
constexpr int IDS_FILE_CREATED = 61770;
constexpr int IDS_FILE_NOT_CREATED = 61771;
constexpr int IDS_ENGINEERING_INFO_NOT_ADDED = 61831;
constexpr int IDS_ENGINEERING_INFO_NOT_DELETED = 61832;
constexpr int IDS_ALARM_CONFIG_NOT_DELETED = 61838;

// CSV exports: labels, titles and notices
constexpr int IDS_CSV_SERIAL = 61721;               // "Serie"
constexpr int IDS_CSV_SERIAL_ALPHABET = 61722;      // "Numero Serie"
constexpr int IDS_CSV_AREA_REGION = 61723;          // "Area/Region"
constexpr int IDS_CSV_REPEATER_TEL = 61724;         // "Numero Telefono Repetidor SMS"
constexpr int IDS_CSV_CANNOT_OPEN = 61740;          // "Incapaz de abrir fichero para editar."
constexpr int IDS_CSV_PIPE_SENSITIVITY = 61917;     // "Sensibilidad Tub."
constexpr int IDS_CSV_EVENT_ID = 61512;             // "ID Evento"
constexpr int IDS_CSV_STATUS = 61499;               // "Estado"
constexpr int IDS_CSV_DATE = 61500;                 // "Fecha"
constexpr int IDS_CSV_LEVEL = 61502;                // "Nivel"
constexpr int IDS_CSV_SPREAD = 61503;               // "Dispersion"
constexpr int IDS_CSV_NOTES = 61504;                // "Notas"
constexpr int IDS_CSV_LOCATION_NUMBER = 61603;      // "Numero Localizacion"
constexpr int IDS_CSV_ADDRESS_1 = 61604;            // "Direccion 1"
constexpr int IDS_CSV_ADDRESS_2 = 61605;            // "Direccion 2"
constexpr int IDS_CSV_DEPLOYED = 61606;             // "Instalado"
constexpr int IDS_CSV_MESSAGE_TYPE = 61854;         // "Tipo Msj"
constexpr int IDS_CSV_NOCTAL_BATTERY = 61855;       // "Bateria N+"
constexpr int IDS_CSV_NOCTAL_RF_SIGNAL = 61856;     // "Señal RF N+"
constexpr int IDS_CSV_SENDRA_BATTERY = 61857;       // "Bateria Sendra"
constexpr int IDS_CSV_SENDRA_RSSI = 61858;          // "RSSI Sendra"
constexpr int IDS_CSV_ALARM_STATE = 61864;          // "Estado Alarma"
constexpr int IDS_CSV_ALARM_HISTORY_TITLES = 61868; // the alarm file's whole title line
constexpr int IDS_REPEATER_SERIAL = 1019;           // "Serie Repetidor"
constexpr int IDS_REPEATER_IDENTITY = 1020;         // "Indentidad Repetidor."
constexpr int IDS_REPEATER_TEL = 1021;              // "Tel Repetidor"
constexpr int IDS_HOST_PC_TEL = 1022;               // "Tel PC"
constexpr int IDS_REPEATER_NUM2 = 1023;             // "Num2"
constexpr int IDS_PATROL_DAYS = 1024;               // "Dias Patrulla"
constexpr int IDS_PATROL_START_TIME = 1025;         // "Hora Inicio Patrulla"
constexpr int IDS_PATROL_DURATION = 1026;           // "Duracion Patrulla (segundos)"
constexpr int IDS_DATA_REPORT_DAYS = 1027;          // "Dias Envio Datos"
constexpr int IDS_DATA_REPORT_TIME = 1028;          // "Hora Envio Datos"
constexpr int IDS_CONFIGURATION_PENDING = 1029;     // "¿Configuracion Pendiente?"
constexpr int IDS_CSV_STAGGERING_DIGITS = 61896;    // label line and "%d"
constexpr int IDS_CSV_STAGGERING_OFFSET = 61897;    // label line and "%d"
constexpr int IDS_CSV_SEND_SPACING = 61898;         // "Espaciado Envio (Segundos)"

// Log-file commands; the five "is now the log" notices follow the log numbers.
constexpr int IDS_LOG_CONFIRM_CLEAR = 61727;
constexpr int IDS_LOG_CLEARED = 61728;
constexpr int IDS_LOG_NOT_CLEARED = 61729;
constexpr int IDS_LOG_CANNOT_CREATE = 61755;
constexpr int IDS_LOG_CHANGED = 61757;
constexpr int IDS_LOG_NOW_APPLICATION = 61758;
constexpr int IDS_LOG_NOW_ERROR = 61759;
constexpr int IDS_LOG_NOW_SENT_SMS = 61760;
constexpr int IDS_LOG_NOW_INCOMING_SMS = 61761;
constexpr int IDS_LOG_NOW_ACTIVITY = 61762;
constexpr int IDS_LOG_NOT_VALID = 61764;

// Last errors of database operations
constexpr int IDS_DB_NO_ERROR = 61622;              // "Error no encontrado"
constexpr int IDS_DB_NOT_OPEN = 61629;
constexpr int IDS_DB_BAD_PARAMETER = 109;           // a required argument is empty
constexpr int IDS_DB_QUERY_FAILED = 61625;          // a query could not be prepared or run
constexpr int IDS_DB_RECORDSET_FAILED = 61626;      // a SELECT or a row write failed
constexpr int IDS_DB_TABLE_FAILED = 61644;          // a table name outside the schema
constexpr int IDS_DB_NO_MEMORY = 61637;
constexpr int IDS_DB_DELETE_QUERY_FAILED = 61636;
constexpr int IDS_DB_FILE_MISSING = 61623;
constexpr int IDS_DB_OPEN_FAILED = 61624;
constexpr int IDS_DB_NOT_RECOGNISED = 61627;
constexpr int IDS_DB_WRONG_MAGIC_NUMBER = 107;      // the table holds no text for it
constexpr int IDS_DB_CONFIGURATION_NOT_UPDATED = 61630;
constexpr int IDS_DB_REPLACE_FAILED = 61635;
// Operations that change one row leave this one ("Failed to set unit as
// dormant") when no row changed.
constexpr int IDS_NO_ROW_CHANGED = 110;
constexpr int IDS_UNIT_ACTIVE_NOT_SET = 111;
constexpr int IDS_OUTGOING_NOT_DELETED = 112;
constexpr int IDS_FAILED_NOT_CLEARED = 113;
constexpr int IDS_LOCATION_SIM_READ_FAILED = 114;
constexpr int IDS_UNIT_LOCK_NOT_SET = 115;
constexpr int IDS_UNIT_FREE_NOT_SET = 116;
constexpr int IDS_SENT_SIMS_READ_FAILED = 118;
constexpr int IDS_HISTOGRAM_NOT_FOUND = 119;
constexpr int IDS_NOCTAL_NOT_FOUND = 120;
constexpr int IDS_SENT_NOT_DELETED = 1013;
constexpr int IDS_INCOMING_NOT_DELETED = 1017;
constexpr int IDS_SERIAL_IN_USE = 61628;
constexpr int IDS_SERIAL_NOT_FOUND = 61631;
constexpr int IDS_SERIAL_NOT_UNIQUE = 61632;
constexpr int IDS_SIM_NOT_UNIQUE = 61633;
constexpr int IDS_NOTES_NOT_UPDATED = 61638;
constexpr int IDS_UNRECOGNISED_NOT_DELETED = 61639;
constexpr int IDS_SIM_IN_USE = 61640;
constexpr int IDS_LOCATION_IN_USE = 61641;
constexpr int IDS_LOCATION_NOT_ACTIVE = 61642;
constexpr int IDS_SIM_NOT_ACTIVE = 61643;
constexpr int IDS_REPAIRED_NOT_SET = 61645;
constexpr int IDS_LEAK_NOT_SET = 61646;
constexpr int IDS_EVENT_NOT_FOUND = 61647;
constexpr int IDS_EVENT_NOT_UNIQUE = 61648;
constexpr int IDS_EVENT_NOT_DELETED = 61649;
constexpr int IDS_USER_FIELDS_FAILED = 61650;
constexpr int IDS_AUTO_CONFIG_SENT_NOT_DELETED = 61891;
constexpr int IDS_HISTORY_DAY_NOT_UPDATED = 61947;
constexpr int IDS_AREA_SENSITIVITY_NOT_UPDATED = 61948;

// Database operations: questions, notices and stored texts
constexpr int IDS_ACK_MODE_DELIVERY_REPORT = 61467; // stored acknowledge mode 0
constexpr int IDS_ACK_MODE_MESSAGE = 61468;         // stored acknowledge mode 1
constexpr int IDS_LEAK = 61490;                     // "Fuga"
constexpr int IDS_NO_LEAK = 61491;                  // "No Fuga"
constexpr int IDS_GENERAL_DMA = 61507;              // "General": the locations without DMA
constexpr int IDS_DATA_REPORT_NOT_DELETED = 61688;
constexpr int IDS_AREA_RENAME_NOT_DONE = 61776;
constexpr int IDS_CONFIRM_CLEAR_SENT = 61816;
constexpr int IDS_CONFIRM_CLEAR_UNRECOGNISED = 61817;
constexpr int IDS_CONFIRM_CLEAR_FAILED = 61818;
constexpr int IDS_CONFIRM_CLEAR_INCOMING = 61819;
constexpr int IDS_HOST_SIM_OPEN_FAILED = 61820;
constexpr int IDS_HOST_SIM_NOT_UPDATED = 61821;
constexpr int IDS_LOGGER_MOVE_NOT_DONE = 61822;
constexpr int IDS_SERIAL_NOT_INACTIVATED = 61823;
constexpr int IDS_ON = 61844;
constexpr int IDS_OFF = 61845;
constexpr int IDS_SCHEDULED = 61850;                // "Programado"
constexpr int IDS_UNSCHEDULED = 61851;              // "No Programado"
constexpr int IDS_BATTERY_LOW = 61852;              // "Bajo"
constexpr int IDS_BATTERY_OK = 61853;
constexpr int IDS_ALARM_BATTERY_LOW = 61859;
constexpr int IDS_ALARM_LOW_RF = 61860;             // "Baja Señal RF %d", then "%"
constexpr int IDS_ALARM_TO_NO_LEAK = 61861;
constexpr int IDS_ALARM_TO_LEAK = 61862;
constexpr int IDS_ALARM_LOW_GSM = 61863;
constexpr int IDS_ALARM_REPEATER = 61865;
constexpr int IDS_ALARM_LOGGER = 61866;
constexpr int IDS_ALARM_REPEATER_AND_LOGGER = 61867;
constexpr int IDS_CONFIRM_CLEAR_ALARMS = 61870;
constexpr int IDS_REPEATER_TEL_NOT_UPDATED = 61878;
constexpr int IDS_MANUAL_ENTRY = 61943;
constexpr int IDS_MANUAL_OVERWRITE = 61944;
constexpr int IDS_XML_ENTRY = 62010;

// Repeater configuration replies
constexpr int IDS_PENDING_CONFIG_NOT_DELETED = 61811;
constexpr int IDS_PENDING_CONFIG_DELETED = 61812;
constexpr int IDS_SEND_ATTEMPT_NOT_STORED = 61813;
constexpr int IDS_PENDING_SENT_THREE_TIMES = 61815;
constexpr int IDS_AUTO_CONFIG_LOG_DELETED = 61892;
constexpr int IDS_AUTO_CONFIG_LOG_NOT_DELETED = 61893;

// Activity-log texts: what a change or a deletion removed
constexpr int IDS_AUDIT_CURRENT_CONFIG_BEFORE = 61777;
constexpr int IDS_AUDIT_CURRENT_CONFIG_AFTER = 61779;
constexpr int IDS_AUDIT_PENDING_CONFIG = 61782;
constexpr int IDS_AUDIT_CURRENT_CONFIG_UPDATED = 61809;
constexpr int IDS_AUDIT_PENDING_CONFIG_DELETED = 61810;
constexpr int IDS_AUDIT_SEND_ATTEMPT_STORED = 61814;
constexpr int IDS_AUDIT_LOGGER = 61824;
constexpr int IDS_AUDIT_REPEATER_LINK = 61825;
constexpr int IDS_AUDIT_HISTORY = 61826;
constexpr int IDS_AUDIT_VERSION_BEFORE = 61835;
constexpr int IDS_AUDIT_VERSION_AFTER = 61836;
constexpr int IDS_AUDIT_ALARM_CONFIG_BEFORE = 61842;
constexpr int IDS_AUDIT_ALARM_CONFIG_AFTER = 61843;
constexpr int IDS_AUDIT_LEAK_MONITOR = 61919;
constexpr int IDS_AUDIT_ALARM = 61921;
constexpr int IDS_AUDIT_LEAK_STATE = 61935;

// Pipe sensitivity
constexpr int IDS_SENSITIVITY_SENSITIVE = 61913;    // "Sensitivo 125%"
constexpr int IDS_SENSITIVITY_PLASTIC = 61914;      // "Plastico 115%"
constexpr int IDS_SENSITIVITY_NORMAL = 61915;       // "Normal 100%"
constexpr int IDS_SENSITIVITY_CUSTOM = 61918;       // "A medida"
constexpr int IDS_LEAK_MONITOR_NOT_UPDATED = 61920;

// Graph pane: bar graphs, the histogram and the information pages
constexpr int IDS_GRAPH_LEVEL = 61502;              // "Nivel"
constexpr int IDS_GRAPH_SPREAD = 61503;             // "Dispersion"
constexpr int IDS_GRAPH_EVENT_ID = 61512;           // "ID Evento"
constexpr int IDS_GRAPH_RECORD_COUNT = 61520;       // "Numero de registros devueltos por la consulta: %ld"
constexpr int IDS_GRAPH_INFORMATION = 61521;        // "Informacion"
constexpr int IDS_GRAPH_HISTOGRAM_FAILED = 61523;   // "Failed to get histogram from database.\n\nReason: %s"
constexpr int IDS_GRAPH_DB = 61525;                 // "dB"
constexpr int IDS_GRAPH_LOCATION_NUMBER = 61603;    // "Numero Localizacion"
constexpr int IDS_GRAPH_COUNTER = 61614;            // "Contador"
constexpr int IDS_GRAPH_FILTERED = 61667;           // " (Filtrado)"
constexpr int IDS_GRAPH_NOT_FILTERED = 61668;       // " (No Filtrado)"
constexpr int IDS_GRAPH_FILTER_ON = 61669;
constexpr int IDS_GRAPH_FILTER_OFF = 61670;
constexpr int IDS_GRAPH_AREA_COUNTS = 61671;        // loggers and histories shown, then the filter state
constexpr int IDS_GRAPH_READ_FAILED = 61690;        // "Fallo al leer informacion desde Base Datos"
constexpr int IDS_GRAPH_SENSITIVITY_ADDRESSES = 61871;
constexpr int IDS_GRAPH_REPEATER = 61872;           // "Repetidores SMS: %s/%s/%s"
constexpr int IDS_GRAPH_ADDITIONAL_INFO = 61873;    // "Informacion Adicional: %s"

// Database update: dialog, progress lines and notices
constexpr int IDS_UPDATE_VALID_VERSIONS = 61949;
constexpr int IDS_UPDATE_AUTO_START = 61950;
constexpr int IDS_UPDATE_AUTO_DONE = 61951;
constexpr int IDS_UPDATE_LOOKING_FOR_VERSION = 61952;
constexpr int IDS_UPDATE_VERSION_FOUND = 61953;
constexpr int IDS_UPDATE_COPYING_SETTINGS = 61954;
constexpr int IDS_UPDATE_AUTO_DONE_NOTICE = 61955;
constexpr int IDS_UPDATE_NO_EARLIER_SETTINGS = 61956;
constexpr int IDS_UPDATE_AUTO_NOT_DONE_NOTICE = 61957;
constexpr int IDS_UPDATE_MAKING_DATABASE = 61958;
constexpr int IDS_UPDATE_COPY_START = 61959;
constexpr int IDS_UPDATE_COPYING_TABLE = 61960;
constexpr int IDS_UPDATE_DELETING_OLD_SETTINGS = 61961;
constexpr int IDS_UPDATE_MANUAL_DONE_NOTICE = 61962;
constexpr int IDS_UPDATE_MANUAL_DONE = 61964;
constexpr int IDS_UPDATE_REFUSED = 61965;
constexpr int IDS_UPDATE_USE_INSTALLATION_FOLDER = 61968;
constexpr int IDS_UPDATE_INSTALLATION_FOLDER_CHANGED = 61969;
constexpr int IDS_UPDATE_CHOOSE_INSTALLATION_FOLDER = 61970;
constexpr int IDS_UPDATE_NO_INSTALLATION_FOLDER = 61971;
constexpr int IDS_UPDATE_NO_INSTALLATION_FOLDER_NOTICE = 61972;
constexpr int IDS_UPDATE_LOOKING_FOR_FOLDERS = 61973;
constexpr int IDS_ARCHIVE_OLD_FOLDER_EMPTIED = 61974;
constexpr int IDS_ARCHIVE_CREATING_FOLDER = 61975;
constexpr int IDS_ARCHIVE_LOOKING_FOR_FOLDER = 61976;
constexpr int IDS_ARCHIVE_COPYING_FOLDER = 61977;
constexpr int IDS_ARCHIVE_EMPTYING_OLD_FOLDER = 61978;
constexpr int IDS_ARCHIVE_OLD_FOLDER_NOT_DELETED = 61979;
constexpr int IDS_ARCHIVE_COPY_FAILED = 61980;
constexpr int IDS_UPDATE_SETTING_INSTALLATION_FOLDER = 61981;
constexpr int IDS_ARCHIVE_FOLDER_NOT_CREATED = 61982;
constexpr int IDS_UPDATE_MANUAL_START = 61983;

// Coronis XML import: progress lines and activity-log events
constexpr int IDS_XML_OPENING = 61984;
constexpr int IDS_XML_READING_NODE = 61985;
constexpr int IDS_XML_CHECKING_COMMAND = 61986;
constexpr int IDS_XML_NO_COMMAND = 61987;
constexpr int IDS_XML_READING = 61988;
constexpr int IDS_XML_HISTORY_EXISTS = 61989;
constexpr int IDS_XML_CHECKING_ACTIVE = 61990;
constexpr int IDS_XML_ACTIVE_FOUND = 61991;
constexpr int IDS_XML_ACTIVE_NOT_FOUND = 61992;
constexpr int IDS_XML_LOGGER_ADDED = 61993;
constexpr int IDS_XML_LOGGER_NOT_ADDED = 61994;
constexpr int IDS_XML_CHECKING_HISTORY = 61995;
constexpr int IDS_XML_ADDING_HISTORY = 61996;
constexpr int IDS_XML_HISTORY_ADDED = 61997;
constexpr int IDS_XML_HISTORY_NOT_ADDED = 61998;
constexpr int IDS_XML_FILE_DONE = 61999;
constexpr int IDS_XML_ARCHIVED = 62011;
constexpr int IDS_XML_ARCHIVED_DUPLICATE_DELETED = 62012;
constexpr int IDS_XML_UNEXTRACTED_ARCHIVED = 62013;
constexpr int IDS_XML_UNEXTRACTED_DUPLICATE_DELETED = 62014;
constexpr int IDS_XML_IMPORT_SUCCEEDED = 62015;
constexpr int IDS_XML_IMPORT_FAILED = 62016;

// Repeater configuration dialog: notices, questions, audit texts, file lines
constexpr int IDS_REPEATER_FILE_TEL_PC = 1022;          // key of a configuration file: "Tel PC"
constexpr int IDS_REPEATER_FILE_NUM2 = 1023;
constexpr int IDS_REPEATER_FILE_PATROL_DAYS = 1024;
constexpr int IDS_REPEATER_FILE_PATROL_START = 1025;
constexpr int IDS_REPEATER_FILE_PATROL_DURATION = 1026;
constexpr int IDS_REPEATER_FILE_REPORT_DAYS = 1027;
constexpr int IDS_REPEATER_FILE_REPORT_TIME = 1028;
constexpr int IDS_REPEATER_FILE_PATH = 61789;           // "[RUTA ARCHIVO]"
constexpr int IDS_REPEATER_FILE_STAGGER_DIGITS = 61896; // key line and "%d"
constexpr int IDS_REPEATER_FILE_STAGGER_OFFSET = 61897; // key line and "%d"
constexpr int IDS_AUDIT_LINKED_LOGGER = 61778;
constexpr int IDS_AUDIT_NO_CHANGES = 61780;             // "Sin cambios"
constexpr int IDS_AUDIT_LINKED_LOGGER_AFTER = 61781;
constexpr int IDS_AUDIT_PENDING_CONFIG_AFTER = 61783;
constexpr int IDS_REPEATER_CONFIG_SENT = 61784;
constexpr int IDS_REPEATER_TEL_MISSING = 61785;
constexpr int IDS_REPEATER_CONFIG_NOT_SENT = 61786;
constexpr int IDS_REPEATER_NOT_UPDATED = 61787;
constexpr int IDS_REPEATER_CONFIG_NOT_ADDED = 61788;
constexpr int IDS_REPEATER_FILE_SAVED = 61790;
constexpr int IDS_REPEATER_FILE_NOT_CREATED = 61791;
constexpr int IDS_CONFIRM_LINKED_UPDATE = 61792;
constexpr int IDS_LINKED_NO_REPEATER_TEL = 61793;
constexpr int IDS_LINKED_NOT_STORED = 61794;
constexpr int IDS_LINKED_UPDATE_CANCELLED = 61795;
constexpr int IDS_NO_PENDING_CONFIG = 61796;
constexpr int IDS_CONFIRM_DELETE_PENDING_CONFIG = 61797;
constexpr int IDS_CONFIRM_DELETE_CURRENT_CONFIG = 61798;
constexpr int IDS_REPEATER_CONFIG_NOT_DELETED = 61799;
constexpr int IDS_AUDIT_CHANGES_IN_CURRENT_TABLE = 61800;
constexpr int IDS_CONFIRM_DELETE_LINKED = 61801;
constexpr int IDS_LINKED_NOT_DELETED = 61802;
constexpr int IDS_DEFAULT_ALARM_CONFIG_NOT_ADDED = 61837;
constexpr int IDS_PATROL_HOUR_INVALID = 62002;
constexpr int IDS_PATROL_MINUTE_INVALID = 62003;
constexpr int IDS_REPORT_HOUR_INVALID = 62004;
constexpr int IDS_REPORT_MINUTE_INVALID = 62005;
constexpr int IDS_STAGGER_DIGITS_INVALID = 62006;
constexpr int IDS_STAGGER_OFFSET_INVALID = 62009;

// Repeater alarm configuration and information dialogs
constexpr int IDS_ALARM_CONFIG_NOT_READ = 61839;
constexpr int IDS_ALARM_CONFIG_PENDING = 61840;         // "CONFIGURACION PENDIENTE"
constexpr int IDS_ALARM_CODE_WRONG = 61966;
constexpr int IDS_ALARM_CONFIG_SENT = 61967;
constexpr int IDS_RF_THRESHOLD_INVALID = 62000;
constexpr int IDS_GSM_THRESHOLD_INVALID = 62001;
constexpr int IDS_EXCHANGE_QUEUE_FAILED = 61676;        // "Fallo al añadir SMS a la cola de intercambio"
constexpr int IDS_GET_LEVELS_SENT = 61833;
constexpr int IDS_GET_VER_SENT = 61834;
