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
constexpr int ID_NEW_AREAS = 32948;
constexpr int ID_APP_EXIT = 57665;

// Edit
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;

// Help
constexpr int ID_APP_ABOUT = 57664;

// Date formats: DD/MM/AA, MM/DD/AA, AAAA/MM/DD.
constexpr int ID_DATE_FORMAT_DDMMYY = 32955;
constexpr int ID_DATE_FORMAT_MMDDYY = 32956;
constexpr int ID_DATE_FORMAT_YYYYMMDD = 32957;

// Modem: ports COM1 to COM16, then the two modem types.
constexpr int ID_MODEM_PORT_FIRST = 32927;
constexpr int ID_MODEM_PORT_LAST = 32942;
constexpr int ID_MODEM_TYPE_FALCOM_A2D = 32943; // type 0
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
