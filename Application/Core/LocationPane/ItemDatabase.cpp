#include "Core/LocationPane/ItemDatabase.h"

#include "Core/Document/TavrinDoc.h"

bool MakeItemDatabaseCurrent(CTavrinDoc& document, const QString& path)
{
    const CTavrinDatabase& database = document.GetDatabase();
    if (database.IsOpen() && database.GetPath() == path)
        return true;
    return !path.isEmpty() && document.SetCurrentDatabase(path);
}
