#pragma once
// Dialog 144, "Modify User Field Names": the five names under which a unit's
// user fields are shown, each with its new name; OK stores the names that
// changed. No command opens it.

#include <QDialog>
#include <array>

class CRegistrySettings;
class QLineEdit;

class CModifyUserFieldNames : public QDialog
{
    Q_OBJECT
public:
    // Each user field's current and new name, two ids apart from the next field's.
    enum ControlId { IDC_FIRST_CURRENT_NAME = 1024, IDC_FIRST_NEW_NAME = 1025 };

    explicit CModifyUserFieldNames(CRegistrySettings& settings, QWidget* parent = nullptr);

    QLineEdit* GetNewName(int index) const { return m_NewNames.at(index); }

private:
    void OnOK();

    CRegistrySettings& m_Settings;
    std::array<QLineEdit*, 5> m_CurrentNames{};
    std::array<QLineEdit*, 5> m_NewNames{};
};
