#pragma once
// The ids of the summary pages' controls. A control's object name is its kind
// and its id ("combo1127"), the name the tests find it by. The pages reuse
// ids, one control per page each, so several names may share a value.

#include <QString>
#include <QWidget>

namespace SummaryControls {

enum ControlId : int {
    // The search rows and the buttons that several pages share.
    IDC_DATE = 1099,
    IDC_SEARCH_BY = 1119,
    IDC_SEARCH_VALUE = 1127,
    IDC_EXPORT = 1129,
    IDC_SEARCH = 1157,
    IDC_BACK = 1165,
    IDC_REFRESH = 1174,

    // The status page: the counts, the buttons that open their lists, and
    // the titles around them.
    IDC_REGISTERED_COUNT = 1053,
    IDC_NEWEST_LEAK = 1054,
    IDC_OLDEST_LEAK = 1055,
    IDC_NEW_COUNT = 1056,
    IDC_ACTIVE_COUNT = 1057,
    IDC_LEAK_COUNT = 1170,
    IDC_SHOW_REGISTERED = 1146,
    IDC_SHOW_NEW = 1147,
    IDC_SHOW_ALL = 1148,
    IDC_SHOW_IN_LEAK = 1149,
    IDC_LOGGERS_GROUP = 1191,
    IDC_LEAKS_GROUP = 1192,
    IDC_NEWEST_LEAK_LABEL = 1193,
    IDC_OLDEST_LEAK_LABEL = 1194,

    // The sensor index.
    IDC_SENSOR_LIST = 1167,
    IDC_SENSOR_COUNT = 1168,

    // The device-administration lists.
    IDC_ALL_LIST = 1155,
    IDC_ALL_COUNT = 1149,
    IDC_REGISTERED_LIST = 1161,
    IDC_REGISTERED_LIST_COUNT = 1148,
    IDC_NEW_LIST = 1162,
    IDC_NEW_LIST_COUNT = 1053,

    // The search results: what was searched by, for which value, and the rows found.
    IDC_FOUND_SEARCH_BY = 1053,
    IDC_FOUND_VALUE = 1054,
    IDC_FOUND_COUNT = 1055,
    IDC_FOUND_LIST = 1156,

    // A logger's history.
    IDC_SERIAL = 1053,
    IDC_INSTALLED = 1054,
    IDC_LOCATION_NUMBER = 1055,
    IDC_ADDRESS_1 = 1056,
    IDC_ADDRESS_2 = 1057,
    IDC_NOTES = 1058,
    IDC_HISTORY_COUNT = 1059,
    IDC_HISTORY_LIST = 1163,
    IDC_SENSITIVITY = 1173,

    // The meters page.
    IDC_METERS_LIST = 65536,
};

// The object name of a control of the given kind ("edit", "list", "button",
// "combo", "date", "group", "label").
inline QString ControlName(const char* kind, int id)
{
    return QString::fromLatin1(kind) + QString::number(id);
}

// The search row that the sensor index and the history pages share.
inline void NameSearchRow(QWidget* date, QWidget* values, QWidget* searchBy, QWidget* search, QWidget* back)
{
    date->setObjectName(ControlName("date", IDC_DATE));
    values->setObjectName(ControlName("combo", IDC_SEARCH_VALUE));
    searchBy->setObjectName(ControlName("combo", IDC_SEARCH_BY));
    search->setObjectName(ControlName("button", IDC_SEARCH));
    back->setObjectName(ControlName("button", IDC_BACK));
}

} // namespace SummaryControls
