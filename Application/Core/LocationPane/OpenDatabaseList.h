#pragma once
// The databases the location pane shows, at most five, each as a label (its
// root's text) and a path. A root is found again by its label, so labels are
// kept unique. The list also keeps whether the database named in the
// settings is appended when the roots are next built.

#include <QList>
#include <QString>

class OpenDatabaseList
{
public:
    static constexpr int kMaxDatabases = 5;

    // Empty: nothing was appended yet (or the last one was closed and one
    // rebuild has passed); Listing: the list holds databases; Closing: a
    // database was just removed, so the one the settings still name is not
    // appended again by the rebuild that follows.
    enum class State { Empty = 0, Listing = 1, Closing = 2 };

    enum class AddResult {
        Added,
        AlreadyListed,
        Full,     // a sixth database: the operator is told, nothing changes
        NotAdded, // the rebuild after the last database was closed
    };

    struct Entry
    {
        QString label;
        QString path;
    };

    // The file name of a path, extension included.
    static QString GetFileTitleFromPath(const QString& path);
    // Puts " [n]" after the label, with the smallest n >= 1 that gives a
    // label the list does not hold yet; a label not yet held stays as it is.
    void MakeUniqueRootName(QString& label) const;

    // The list part of building the roots, for the database path the settings name.
    AddResult AddFromSettings(const QString& path);
    // The end of a rebuild: Closing becomes Listing, or Empty when nothing is left.
    void FinishRebuild();

    // The close-database command: removes the slot's entry and marks the
    // list Closing. False for a slot that holds no database.
    bool Remove(int slot);

    // Positions count as the two texts of each entry did: 1, 3, 5, 7 and 9
    // are the paths of slots 0 to 4. False (path unchanged) for any other
    // position or one past the list.
    bool GetOpenDatabasePath(int position, QString& path) const;

    // -1, or an empty path, when the label or path is not listed.
    int SlotOfLabel(const QString& label) const;
    QString PathOfLabel(const QString& label) const;
    QString LabelOfPath(const QString& path) const;

    const QList<Entry>& Entries() const { return m_Entries; }
    int Count() const { return m_Entries.size(); }
    State GetState() const { return m_State; }

private:
    bool HoldsLabel(const QString& label) const;

    QList<Entry> m_Entries;
    State m_State = State::Empty;
};
