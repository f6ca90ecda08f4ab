#include "Core/Rules/SerialAlphabetAllocator.h"

namespace {

// Candidates of one length in ascending order: an odometer over a..z that
// turns its last letter first.
void Advance(QString& candidate)
{
    for (int i = candidate.size() - 1; i >= 0; --i) {
        if (candidate[i] != QLatin1Char('z')) {
            candidate[i] = QChar(candidate[i].unicode() + 1);
            return;
        }
        candidate[i] = QLatin1Char('a');
    }
}

} // namespace

bool CSerialAlphabetAllocator::FindFreeAlphabet(const QStringList& alphabets, QString serial)
{
    m_Serial = serial;
    // Serials come in any length (the repeaters give eight digits, the
    // operator types what the logger shows): the letters are what stands
    // between the serial's " (" and the closing ")".
    const QString head = serial + QStringLiteral(" (");
    for (const QString& alphabet : alphabets) {
        if (!alphabet.startsWith(head) || !alphabet.endsWith(QLatin1Char(')')))
            continue; // not an alphabet of this serial
        switch (alphabet.size() - head.size() - 1) {
        case 1:
            m_OneLetterAlphabets.append(alphabet);
            break;
        case 2:
            m_TwoLetterAlphabets.append(alphabet);
            break;
        case 3:
            m_ThreeLetterAlphabets.append(alphabet);
            break;
        case 4:
            m_FourLetterAlphabets.append(alphabet);
            break;
        default:
            break; // not an alphabet of this program
        }
    }

    const struct
    {
        const QStringList* taken;
        int letters;
        qsizetype candidates;
    } lengths[] = {
        {&m_OneLetterAlphabets, 1, 26},
        {&m_TwoLetterAlphabets, 2, 26 * 26},
        {&m_ThreeLetterAlphabets, 3, 26 * 26 * 26},
        {&m_FourLetterAlphabets, 4, 26 * 26 * 26 * 26},
    };
    for (const auto& length : lengths) {
        if (length.taken->size() >= length.candidates)
            continue;
        m_AllocatedAlphabet = SearchLength(*length.taken, length.letters);
        return true;
    }
    return false;
}

QString CSerialAlphabetAllocator::SearchLength(const QStringList& taken, int letters) const
{
    QString candidate(letters, QLatin1Char('a'));
    auto alphabetOf = [this](const QString& letterText) {
        return m_Serial + QStringLiteral(" (") + letterText + QLatin1Char(')');
    };
    for (const QString& entry : taken) {
        const QString text = alphabetOf(candidate);
        if (text != entry)
            return text;
        Advance(candidate);
    }
    return alphabetOf(candidate);
}
