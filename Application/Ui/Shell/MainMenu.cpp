/*
 * Builds the menu bar's menus and keeps one QAction per command id. Every item goes through Add,
 * which tags the action with its id, turns its trigger into the Command signal and records it in
 * m_Actions. Action, IsChecked, SetChecked and CommandIds all answer from that record, so an item
 * made any other way would be invisible to them. Checkable items do not flip on a click: the
 * handler of Command decides the new state and sets it through SetChecked.
 */
#include "Ui/Shell/MainMenu.h"

#include "Core/Shell/CommandIds.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

CMainMenu::CMainMenu(QMenuBar* menuBar, QObject* parent)
    : QObject(parent)
{
    QMenu* file = menuBar->addMenu(QStringLiteral("&Fichero"));
    Add(file, ID_FILE_NEW, QStringLiteral("&Nueva Base Datos"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    Add(file, ID_FILE_OPEN, QStringLiteral("&Abrir Base Datos"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    QAction* save = Add(file, ID_FILE_SAVE, QStringLiteral("&Guardar"));
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    // Save starts disabled, but it is still recorded, so Action(ID_FILE_SAVE) finds it and can
    // enable it later.
    save->setEnabled(false);
    Add(file, ID_FILE_SAVE_AS, QStringLiteral("Guardar &Como..."));
    file->addSeparator();
    Add(file, ID_NEW_AREAS, QStringLiteral("Nuevas Areas/Regiones"));
    file->addSeparator();
    Add(file, ID_FILE_PRINT, QStringLiteral("&Imprimir..."))->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    Add(file, ID_FILE_PRINT_SETUP, QStringLiteral("Configurar I&mpresora..."));
    file->addSeparator();
    Add(file, ID_APP_EXIT, QStringLiteral("S&alir"));

    QMenu* edit = menuBar->addMenu(QStringLiteral("&Edicion"));
    Add(edit, ID_EDIT_CUT, QStringLiteral("Cor&tar"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    Add(edit, ID_EDIT_COPY, QStringLiteral("&Copiar"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    Add(edit, ID_EDIT_PASTE, QStringLiteral("&Pegar"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));

    QMenu* view = menuBar->addMenu(QStringLiteral("&Ver"));
    QMenu* filters = view->addMenu(QStringLiteral("Filtros"));
    // Each filter is a checkable item on its own, with no action group, so several can be checked
    // at once and any exclusivity is left to the Command handler.
    Add(filters, ID_FILTER_DATE_RANGE, QStringLiteral("Rango Fechas"), true);
    Add(filters, ID_FILTER_REPEATER_NUMBER, QStringLiteral("Num Sendra (Serie/SIM)"), true);
    Add(filters, ID_FILTER_LEAK_ONLY, QStringLiteral("Solo Fuga"), true);
    Add(filters, ID_FILTER_NO_LEAK_ONLY, QStringLiteral("Solo NO Fuga"), true);
    Add(filters, ID_FILTER_ACTIVE_ONLY, QStringLiteral("Solo Noctals Activos"), true);
    Add(filters, ID_FILTER_INACTIVE_ONLY, QStringLiteral("Solo Noctals Incativos"), true);
    Add(filters, ID_FILTER_LOCATION_NUMBER, QStringLiteral("Numero Serie"), true);

    QMenu* data = menuBar->addMenu(QStringLiteral("&Datos"));
    Add(data, ID_UPDATE_DATABASE, QStringLiteral("Actualizar Base Datos"));
    Add(data, ID_IMPORT_CORONIS_XML_FILE, QStringLiteral("Importar Fichero Coronis XML"));
    Add(data, ID_AUTO_IMPORT_CORONIS_XML, QStringLiteral("Auto-Importar Fichero Coronis XML"), true);
    Add(data, ID_SET_CORONIS_XML_AUTO_IMPORT_FOLDER, QStringLiteral("Set Coronis XML Auto-Import Folder"));

    QMenu* settings = menuBar->addMenu(QStringLiteral("&Configuracion"));
    QMenu* modem = settings->addMenu(QStringLiteral("Configuracion Modem"));
    QMenu* ports = modem->addMenu(QStringLiteral("Puerto"));
    // Port ids must be consecutive from first to last. The number in each label is the offset plus
    // one: the id ID_MODEM_PORT_FIRST + 2 gives "COM3".
    for (int id = ID_MODEM_PORT_FIRST; id <= ID_MODEM_PORT_LAST; ++id)
        Add(ports, id, QStringLiteral("COM%1").arg(id - ID_MODEM_PORT_FIRST + 1), true);
    QMenu* types = modem->addMenu(QStringLiteral("Tipo"));
    // The two modem types, like the date formats below, are independent checkable items. Keeping
    // only one checked depends on the Command handler.
    Add(types, ID_MODEM_TYPE_FALCOM_A2D, QStringLiteral("Familia Falcom A2D"), true);
    Add(types, ID_MODEM_TYPE_FALCOM_SAMBA, QStringLiteral("Falcom Samba"), true);
    QMenu* dates = settings->addMenu(QStringLiteral("Nuevos Ficheros Registro"));
    Add(dates, ID_DATE_FORMAT_DDMMYY, QStringLiteral("DD/MM/AA"), true);
    Add(dates, ID_DATE_FORMAT_MMDDYY, QStringLiteral("MM/DD/AA"), true);
    Add(dates, ID_DATE_FORMAT_YYYYMMDD, QStringLiteral("AAAA/MM/DD"), true);
    QMenu* logs = settings->addMenu(QStringLiteral("FicherosRegistro"));
    QMenu* newLogs = logs->addMenu(QStringLiteral("Nuevos Ficheros"));
    Add(newLogs, ID_LOG_NEW_APPLICATION, QStringLiteral("Nuevo Fichero &Aplicacion Tavrin"));
    Add(newLogs, ID_LOG_NEW_ERROR, QStringLiteral("Nuevo Fichero &Error Tavrin"));
    Add(newLogs, ID_LOG_NEW_SENT_SMS, QStringLiteral("Nuevo Fichero SMS &Salientes"));
    Add(newLogs, ID_LOG_NEW_INCOMING_SMS, QStringLiteral("Nuevo Fichero SMS &Entrantes"));
    Add(newLogs, ID_LOG_NEW_ACTIVITY, QStringLiteral("Nuevo Fichero Actividad"));
    QMenu* clearLogs = logs->addMenu(QStringLiteral("Limpiar Ficheros Registro"));
    Add(clearLogs, ID_LOG_CLEAR_APPLICATION, QStringLiteral("Limpiar Fichero &Aplicacion Tavrin"));
    Add(clearLogs, ID_LOG_CLEAR_ERROR, QStringLiteral("Limpiar Fichero &Error Tavrin"));
    Add(clearLogs, ID_LOG_CLEAR_SENT_SMS, QStringLiteral("Limpiar Fichero SMS &Salientes"));
    Add(clearLogs, ID_LOG_CLEAR_INCOMING_SMS, QStringLiteral("Limpiar Fichero SMS &Entrantes"));
    Add(clearLogs, ID_LOG_CLEAR_ACTIVITY, QStringLiteral("Limpiar Fichero Actividad"));
    Add(logs, ID_VIEW_LOG_FILE_PATHS, QStringLiteral("Ver Ruta Archivos Registro"));
    // Checked in the menu as built; start-up unchecks it when the setting is off.
    Add(settings, ID_AUTO_SEND_GET_CONFIG, QStringLiteral("Enviar Auto SMS para recuperar Config Sendra"), true)
        ->setChecked(true);

    QMenu* help = menuBar->addMenu(QStringLiteral("Ay&uda"));
    Add(help, ID_APP_ABOUT, QStringLiteral("&Acerca Tavrin..."));
}

QAction* CMainMenu::Add(QMenu* menu, int commandId, const QString& text, bool checkable)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QStringLiteral("command%1").arg(commandId));
    action->setData(commandId);
    action->setCheckable(checkable);
    // A toggle command decides by the check mark it had before the click, so
    // the click itself must not flip it; the command sets it.
    if (checkable)
        connect(action, &QAction::triggered, this, [action, commandId, this](bool checked) {
            // Qt has already flipped the mark when triggered fires, so it is put back first.
            // Clicking an unchecked filter gives checked == true, setChecked(false) restores it,
            // and Command is then emitted while the item still reads unchecked.
            action->setChecked(!checked);
            emit Command(commandId);
        });
    else
        connect(action, &QAction::triggered, this, [commandId, this] { emit Command(commandId); });
    // A second Add with the same id replaces the first in the record. The earlier action stays in
    // its menu and still emits Command, but lookups reach only the later one.
    m_Actions.insert(commandId, action);
    return action;
}

QAction* CMainMenu::Action(int commandId) const
{
    // An id that was never added gives a null pointer, which the callers below test for.
    return m_Actions.value(commandId);
}

bool CMainMenu::IsChecked(int commandId) const
{
    const QAction* action = Action(commandId);
    // An unknown id reads as unchecked.
    return action && action->isChecked();
}

void CMainMenu::SetChecked(int commandId, bool checked)
{
    // An unknown id is ignored.
    if (QAction* action = Action(commandId))
        action->setChecked(checked);
}

QList<int> CMainMenu::CommandIds() const
{
    // Each id added through Add appears once, because a repeated id keeps only one entry.
    return m_Actions.keys();
}
