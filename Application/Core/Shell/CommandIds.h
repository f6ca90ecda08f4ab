#pragma once
// Command ids of the main window's menu and toolbar. The numbers are the
// program's own: they appear in settings (DateTimeFormat holds one) and name
// the commands alike in every window.

// File
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_NEW_AREAS = 32948;
constexpr int ID_APP_EXIT = 57665;

// Edit
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_SELECT_ALL = 57642;

// Help
constexpr int ID_APP_ABOUT = 57664;

// Date formats: DD/MM/AA, MM/DD/AA, AAAA/MM/DD.
constexpr int ID_DATE_FORMAT_DDMMYY = 32955;
constexpr int ID_DATE_FORMAT_MMDDYY = 32956;
constexpr int ID_DATE_FORMAT_YYYYMMDD = 32957;

// Modem: ports COM1 to COM16, then the two modem types.
constexpr int ID_MODEM_PORT_FIRST = 32927;
constexpr int ID_MODEM_PORT_LAST = 32942;
constexpr int ID_MODEM_TYPE_FALCOM_A2D = 32943;   // type 0
constexpr int ID_MODEM_TYPE_FALCOM_SAMBA = 32944; // type 2

// Log files
constexpr int ID_LOG_NEW_ERROR = 32980;
constexpr int ID_LOG_NEW_SENT_SMS = 32981;
constexpr int ID_LOG_NEW_INCOMING_SMS = 32982;
constexpr int ID_LOG_NEW_APPLICATION = 32983;
constexpr int ID_LOG_CLEAR_APPLICATION = 32985;
constexpr int ID_LOG_CLEAR_ERROR = 32986;
constexpr int ID_LOG_CLEAR_INCOMING_SMS = 32987;
constexpr int ID_LOG_CLEAR_SENT_SMS = 32988;
constexpr int ID_LOG_NEW_ACTIVITY = 33014;
constexpr int ID_LOG_CLEAR_ACTIVITY = 33015;
constexpr int ID_VIEW_LOG_FILE_PATHS = 33043;

// List filters
constexpr int ID_FILTER_DATE_RANGE = 33017;
constexpr int ID_FILTER_LEAK_ONLY = 33018;
constexpr int ID_FILTER_NO_LEAK_ONLY = 33019;
constexpr int ID_FILTER_LOCATION_NUMBER = 33020;
constexpr int ID_FILTERS = 33024;
constexpr int ID_FILTER_REPEATER_NUMBER = 33050;
constexpr int ID_FILTER_ACTIVE_ONLY = 33051;
constexpr int ID_FILTER_INACTIVE_ONLY = 33052;

// Automatic behaviours, summary and data
constexpr int ID_AUTO_SEND_GET_CONFIG = 33053;
constexpr int ID_SUMMARY_SCREENS = 33054;
constexpr int ID_UPDATE_DATABASE = 33067;
constexpr int ID_IMPORT_CORONIS_XML_FILE = 33068;
constexpr int ID_AUTO_IMPORT_CORONIS_XML = 33069;
constexpr int ID_SET_CORONIS_XML_AUTO_IMPORT_FOLDER = 33070;

// Commands of the context popups (menu 161, res/ContextMenus.txt). Each id is
// named after the routine that answers it, without its "On", split where the
// routine's name starts a capital (OnSentmessagesClearallsentmessages ->
// ID_SENTMESSAGES_CLEARALLSENTMESSAGES). Ids that the framework's print and
// preview answer, or that share one routine, are named for what they do.

// Unit location (popup 0)
constexpr int ID_COMMANDMENU_CONFIGURE = 32834;
constexpr int ID_COMMAND_REQUESTCONFIGURATION = 32858;
constexpr int ID_COMMANDMENU_SYNCHRONISETIME = 32835;
constexpr int ID_COMMANDMENU_GETRECENTHISTOGRAM = 32837;
constexpr int ID_COMMANDMENU_GETLEAKHISTOGRAM = 32836;
constexpr int ID_VIEW_HISTOGRAM = 32852; // becomes the submenu of stored histograms
constexpr int ID_VIEW_HISTORY_GRAPH = 32853;
constexpr int ID_COMMANDMENU_MAKEINACTIVE = 32838;
constexpr int ID_COMMANDMENU_MAKEACTIVE = 32839;
constexpr int ID_COMMAND_REPORTINGLOCKED = 32840;
constexpr int ID_COMMAND_PURGE = 32859;
// The stored histograms of a unit, newest first: 108 + position, at most 1000.
constexpr int ID_HISTOGRAM_FIRST = 108;
constexpr int ID_HISTOGRAM_LAST = 1107;

// DMA (popup 5) and its "Show" submenu
constexpr int ID_DMA_BATCHREPORTTIME = 32842;
constexpr int ID_DMA_SYNCHRONISETIME = 32841;
constexpr int ID_DMA_SHOW_ALL = 32847;
constexpr int ID_DMA_SHOW_LEAKONLY = 32845;
constexpr int ID_DMA_SHOW_LATEREPORT = 32850;
constexpr int ID_DMA_SHOW_LOWBATTERYONLY = 32846;
constexpr int ID_DMA_SHOW_INCORRECTTIME = 32851;
constexpr int ID_DMA_SHOW_CHANGEDSTATE = 32862;
// Set one show filter on every DMA item of a tree level; no menu carries them.
constexpr int ID_DMA_SHOW_FILTER_FIRST = 32863;
constexpr int ID_DMA_SHOW_FILTER_LAST = 32868;

// Area/region (popup 7)
constexpr int ID_ADD_NOCTAL = 32945;
constexpr int ID_EXPORT_AREA_NOCTAL_DATA_TO_CSV = 32964;
constexpr int ID_EXPORT_AREA_NOCTAL_DETAILS_TO_CSV = 32970;
constexpr int ID_EXPORT_ACTIVE_NOCTALS_FOR_READER_TO_CSV = 33009;
constexpr int ID_EXPORT_ACTIVE_NOCTAL_PHONES_TO_CSV = 33013;
constexpr int ID_VARDELAREAREGION_RENAMEAREAREGION = 32997;
constexpr int ID_VARDELDATABASE_REMOVEDATABASE = 32855;
constexpr int ID_TEST_SEND_SAMPLE_MESSAGES = 32968;
constexpr int ID_AREAREGION_INACTIVATEALLLOGGERS = 33063;
constexpr int ID_SELECT_AREA_ACTIVATION = 33064;
constexpr int ID_CHANGE_AREA_PIPE_SENSITIVITY = 33065;

// Logger (popup 8)
constexpr int ID_VIEW_NOCTAL_DETAILS = 32952;
constexpr int ID_MODIFY_NOCTAL = 32947;
constexpr int ID_EXPORT_NOCTAL_DATA_TO_CSV = 32954;
constexpr int ID_CONFIGURE_SMS_REPEATER = 32969;
constexpr int ID_MOVE_NOCTAL = 32953;
constexpr int ID_NOCTALSLOGGERS_MAKELOGGERACTIVE = 33008;
constexpr int ID_VARDEL_DELETE = 32946;
constexpr int ID_NOCTALSLOGGERS_MAKELOGGERINACTIVE = 33007;
constexpr int ID_MANUAL_LEVEL_SPREAD = 33066;

// Database root (popup 9)
constexpr int ID_ADD_AREAS_REGIONS = 32949;
constexpr int ID_MSACCESSDATABASE_REMOVE_ACCESS_DATABASE = 32951;
constexpr int ID_PC_PHONE_NUMBER = 32993;
constexpr int ID_VIEW_NOCTALS_IN_LEAK = 33044;

// Message folders of the location pane (popups 12, 13, 14, 16, 18, 20)
constexpr int ID_SENTMESSAGES_CLEARALLSENTMESSAGES = 32975;
constexpr int ID_SENTMESSAGES_CLEAROUTGOINGMESSAGELOGFILE = 32978;
constexpr int ID_UNRECOGNISEDMESSAGES_CLEARALLUNRECOGNISEDMESSAGES = 32976;
constexpr int ID_UNRECOGNISEDMESSAGES_CLEARALLINCOMINGSMSLOG = 32984;
constexpr int ID_FAILEDMESSAGES_CLEARALLFAILEDMESSAGES = 32977;
constexpr int ID_FAILEDMESSAGES_CLEAROUTGOINGMESSAGELOGFILE = 32979;
constexpr int ID_RECEIVEDSMS_CLEARALLRECEIVEDMESSAGES = 32991;
constexpr int ID_RECEIVEDSMS_CLEARINCOMINGMESSAGELOGFILE = 32992;
constexpr int ID_ADD_SMS_REPEATER_CONFIGURATION = 33005;
constexpr int ID_EXPORT_REPEATER_CONFIGURATIONS_TO_CSV = 33006;
constexpr int ID_EXPORT_ALARM_HISTORY_TO_CSV = 33042;
constexpr int ID_LOCATIONPANEALARMHISTORY_CLEARALLALARMHISTORYS = 33041;

// List pane: history of a unit location (popup 1)
constexpr int ID_MARK_AS_REPAIRED = 32825;
constexpr int ID_MARK_AS_LEAK = 32826;
constexpr int ID_ADD_NOTES = 32827;
constexpr int ID_MODIFY_NOTES = 32828;
constexpr int ID_VIEW_NOTES = 32829;
constexpr int ID_LOCATIONCOMMANDS_CLEARNOTES = 32830;
constexpr int ID_LOCATIONCOMMANDS_REMOVE = 32831;

// List pane: message lists (popups 3, 4, 6, 15). The four copy commands share
// one routine that copies the selected rows' texts.
constexpr int ID_COPY_UNRECOGNISED_MESSAGES = 32833;
constexpr int ID_UNRECOGNISEDMESSAGES_REMOVE = 32832;
constexpr int ID_COPY_SENT_MESSAGES = 32999;
constexpr int ID_DATAPANESENTMESSAGES_CLEARSELECTEDSENTMESSAGE = 32974;
constexpr int ID_DATAPANE_SENTMESSAGES_CLEAR_ALLSENTMESSAGES = 32973;
constexpr int ID_COPY_FAILED_MESSAGES = 32998;
constexpr int ID_DATAPANEFAILED_SENDNOW = 32823;
constexpr int ID_DATAPANEFAILED_REMOVE = 32870;
constexpr int ID_COPY_INCOMING_MESSAGES = 33000;
constexpr int ID_DATAPANEINCOMING_REMOVESELECTEDMESSAGE = 32989;
constexpr int ID_DATAPANEINCOMING_CLEARALLINCOMINGMESSAGES = 32990;

// List pane: history of a logger (popup 10), areas/regions summary (popup 21)
constexpr int ID_PRINT_NOCTAL_HISTORY = 32958;
constexpr int ID_PREVIEW_NOCTAL_HISTORY = 32960;
constexpr int ID_DATAPANENOCTAL_DELETESELECTEDDATAREPORT = 33011;
constexpr int ID_PRINT_LOGGERS_IN_LEAK = 33047;
constexpr int ID_PREVIEW_LOGGERS_IN_LEAK = 33048;
constexpr int ID_VIEW_LOGGERS_IN_LEAK = 33049;

// List pane: repeater configurations (popup 17) and alarm history (popup 19)
constexpr int ID_DATAPANESMSREPEATERCONFIG_DELETESELECTEDCONFIGURATION = 33002;
constexpr int ID_ADD_REPEATER_CONFIGURATION = 33004;
constexpr int ID_EDIT_REPEATER_CONFIGURATION = 33001;
constexpr int ID_DATAPANESMSREPEATERCONFIG_GETSMSREPEATERCONFIGURATION = 33012;
constexpr int ID_REPEATER_INFORMATION = 33036;
constexpr int ID_REPEATER_ALARM_SPECIFICATION = 33037;
constexpr int ID_EXPORT_ALARM_HISTORY = 33039;
constexpr int ID_DATAPANEALARMHISTORY_DELETESELECTEDALARMHISTORY = 33040;
constexpr int ID_PRINT_ALARM_HISTORY = 33045;
constexpr int ID_PREVIEW_ALARM_HISTORY = 33046;

// Graph pane (popup 11)
constexpr int ID_PRINT_GRAPH = 32961;
constexpr int ID_PREVIEW_GRAPH = 32962;

// Summary sheet (popup 22) and loggers-in-leak dialog (popup 23); both
// windows name their routines alike, so the ids carry the window's name.
constexpr int ID_SUMMARY_MODIFY_LOGGER_STATUS = 33055;
constexpr int ID_SUMMARY_VIEW_LOGGER_STATUS = 33056;
constexpr int ID_SUMMARY_SHOW_HISTORY = 33058;
constexpr int ID_LOGGERS_IN_LEAK_MODIFY_LOGGER = 33059;
constexpr int ID_LOGGERS_IN_LEAK_VIEW_LOGGER_STATUS = 33060;
