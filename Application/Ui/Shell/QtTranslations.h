#pragma once
// Qt's own texts (standard buttons, file, print and page-setup dialogs) in
// the program's language, from the Spanish translation Qt ships.

// Installs the translation once for the whole program; false when it is not
// installed on this machine (Qt's texts then stay in English).
bool InstallQtTranslations();
