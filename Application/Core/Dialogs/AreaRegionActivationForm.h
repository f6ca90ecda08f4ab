#pragma once
// What the area/region activation dialog does: lists an area/region's active
// or inactive loggers, describes one, refuses a second alphabet of a serial
// among those to activate, and switches the chosen loggers in bulk.

#include <QString>
#include <QStringList>

class CTavrinDoc;

class AreaRegionActivationForm
{
public:
    explicit AreaRegionActivationForm(CTavrinDoc& document);

    void SetAreaRegion(const QString& name) { m_AreaRegion = name; }
    QString GetAreaRegion() const { return m_AreaRegion; }

    // Lists the active (true) or inactive loggers; empty when the query fails.
    QStringList ListLoggers(bool active);
    bool IsActiveListed() const { return m_ActiveListed; }
    // The instruction text of the listing.
    QString GetInstruction() const;
    // "ACTIVO (n)" / "INACTIVO (n)" over the left list, the change over the right.
    QString GetLeftTitle(int count) const;
    QString GetRightTitle(int count) const;

    // The details of one logger, empty when it has no history.
    QString Describe(const QString& serialAlphabet) const;

    // When activating, a logger whose serial already stands among those to
    // change is refused with a notice.
    bool MayMoveRight(const QString& serialAlphabet, const QStringList& right) const;

    // Switches every logger of the list; a logger made active gets its
    // leak-state row recounted. One activity line names those changed; the
    // operator is told of those left as they were.
    void Finalise(const QStringList& right);

    // Leaving with loggers still to change asks first; true to leave.
    bool MayClose(int rightCount) const;

private:
    CTavrinDoc& m_Document;
    QString m_AreaRegion;
    bool m_ActiveListed = false;
};
