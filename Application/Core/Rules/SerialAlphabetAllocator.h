#pragma once
// Picks the serial alphabet of a new logger installation: the serial, " (",
// one to four lower-case letters and ")", the first one that the serial's
// existing installations do not use.

#include <QString>
#include <QStringList>

class CSerialAlphabetAllocator
{
public:
    CSerialAlphabetAllocator() = default;
    virtual ~CSerialAlphabetAllocator() = default;

    // alphabets: the serial's existing alphabets in ascending text order, as
    // the logger table lists them. True when a free alphabet was found; it is
    // then GetAllocatedAlphabet().
    bool FindFreeAlphabet(const QStringList& alphabets, QString serial);

    QString GetAllocatedAlphabet() const { return m_AllocatedAlphabet; }

private:
    // The first candidate of `letters` letters that `taken` (ascending) does
    // not hold: the first gap, or the candidate after the last entry.
    QString SearchLength(const QStringList& taken, int letters) const;

    QString m_AllocatedAlphabet;
    QStringList m_FourLetterAlphabets;
    QStringList m_ThreeLetterAlphabets;
    QStringList m_TwoLetterAlphabets;
    QStringList m_OneLetterAlphabets;
    QString m_Serial;
};
