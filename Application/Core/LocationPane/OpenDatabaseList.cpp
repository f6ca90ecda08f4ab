/*
 * Keeps the open databases as label and path pairs, each label unique so that roots can be found
 * by label. A small state moves between Empty, Listing and Closing as AddFromSettings, Remove and
 * FinishRebuild are called.
 */
#include "Core/LocationPane/OpenDatabaseList.h"

#include <QFileInfo>

QString OpenDatabaseList::GetFileTitleFromPath(const QString& path)
{
    return QFileInfo(path).fileName();
}

bool OpenDatabaseList::HoldsLabel(const QString& label) const
{
    for (const Entry& entry : m_Entries)
        if (entry.label == label)
            return true;
    return false;
}

void OpenDatabaseList::MakeUniqueRootName(QString& label) const
{
    // Roots are found by label: keep counting until the label is free, also
    // when "Red.mdb [1]" stands before the first "Red.mdb" in the list.
    const QString base = label;
    // Example: with "Red.mdb" and "Red.mdb [1]" held, n runs to 2 and the label becomes "Red.mdb
    // [2]"; each attempt is built from the unchanged base.
    for (int n = 1; HoldsLabel(label); ++n)
        label = base + QStringLiteral(" [") + QString::number(n) + QStringLiteral("]");
}

OpenDatabaseList::AddResult OpenDatabaseList::AddFromSettings(const QString& path)
{
    // The first path into an empty list in the Empty state is added under its bare file name and
    // moves the state to Listing.
    if (m_Entries.isEmpty() && m_State == State::Empty) {
        m_Entries.append({GetFileTitleFromPath(path), path});
        m_State = State::Listing;
        return AddResult::Added;
    }
    // An empty list still in the Listing state adds nothing this time and falls back to Empty, so
    // the next call adds.
    if (m_Entries.isEmpty() && m_State == State::Listing) {
        m_State = State::Empty;
        return AddResult::NotAdded;
    }
    for (const Entry& entry : m_Entries)
        if (entry.path == path)
            return AddResult::AlreadyListed;
    if (m_Entries.size() >= kMaxDatabases)
        return AddResult::Full;
    if (m_State == State::Closing)
        return AddResult::NotAdded;
    QString label = GetFileTitleFromPath(path);
    MakeUniqueRootName(label);
    m_Entries.append({label, path});
    return AddResult::Added;
}

void OpenDatabaseList::FinishRebuild()
{
    if (m_State == State::Closing)
        m_State = m_Entries.isEmpty() ? State::Empty : State::Listing;
}

bool OpenDatabaseList::Remove(int slot)
{
    if (slot < 0 || slot >= m_Entries.size())
        return false;
    m_Entries.removeAt(slot);
    // Any removal marks the list Closing, which refuses new paths until FinishRebuild sets Empty
    // or Listing from what is left.
    m_State = State::Closing;
    return true;
}

bool OpenDatabaseList::GetOpenDatabasePath(int position, QString& path) const
{
    // Only odd positions map to slots: 1 gives slot 0 and 3 gives slot 1. Zero, even numbers and
    // positions past the list are refused.
    if (position < 1 || position % 2 == 0 || position / 2 >= m_Entries.size())
        return false;
    path = m_Entries.at(position / 2).path;
    return true;
}

int OpenDatabaseList::SlotOfLabel(const QString& label) const
{
    for (int slot = 0; slot < m_Entries.size(); ++slot)
        if (m_Entries.at(slot).label == label)
            return slot;
    return -1;
}

QString OpenDatabaseList::PathOfLabel(const QString& label) const
{
    const int slot = SlotOfLabel(label);
    return slot < 0 ? QString() : m_Entries.at(slot).path;
}

QString OpenDatabaseList::LabelOfPath(const QString& path) const
{
    for (const Entry& entry : m_Entries)
        if (entry.path == path)
            return entry.label;
    return {};
}
