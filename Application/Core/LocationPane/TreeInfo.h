#pragma once
// The item data of every location-tree item but the placeholders: what the
// item is, a DMA item's show filter, and a logger item's area/region. The
// tree keeps it by value in each item.

#include "Core/LocationPane/TreeItemKind.h"

#include <QMetaType>
#include <QString>

struct CTreeInfo
{
    int kind = TreeItemKind::Unset;
    int value = 6; // a DMA item's show filter 0-5; 0 for roots and areas/regions
    QString text;  // a logger item's area/region

    CTreeInfo() = default;
    explicit CTreeInfo(int itemKind, int itemValue = 6, const QString& itemText = QString())
        : kind(itemKind)
        , value(itemValue)
        , text(itemText)
    {
    }
};

Q_DECLARE_METATYPE(CTreeInfo)
