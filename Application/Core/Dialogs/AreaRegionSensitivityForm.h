#pragma once
// What OK of the area/region pipe-sensitivity dialog does: checks the access
// code (the lower one unlocks changes for good) and sets one pipe sensitivity
// on the active, inactive or all loggers of one area/region.

#include <QString>

class CTavrinDoc;

class AreaRegionSensitivityForm
{
public:
    enum class Outcome { Close, TryAgain };

    explicit AreaRegionSensitivityForm(CTavrinDoc& document);

    void SetAreaRegion(const QString& name) { m_AreaRegion = name; }
    QString GetAreaRegion() const { return m_AreaRegion; }
    // With changes unlocked, no code is asked for.
    bool IsCodeNeeded() const;

    // selectedIndex: the position chosen in the sensitivity list, -1 for none.
    Outcome Submit(const QString& code, int selectedIndex, bool active, bool inactive);

private:
    // Sets the loggers' sensitivity; the text for the activity log, empty
    // when nothing was changed.
    QString Update(int n, bool active, bool inactive);

    CTavrinDoc& m_Document;
    QString m_AreaRegion;
};
