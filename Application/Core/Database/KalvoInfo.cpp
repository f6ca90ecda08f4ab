/*
 * Builds a unit record for a location and compares two records by report settings alone; status,
 * notes and identity play no part.
 */
#include "Core/Database/KalvoInfo.h"

CKalvoInfo::CKalvoInfo(const QString& locationRef)
    : m_LocationRef(locationRef)
{
}

bool CKalvoInfo::IsSameConfiguration(const CKalvoInfo& other) const
{
    return m_ReportDay == other.m_ReportDay && m_ReportTime == other.m_ReportTime && m_RetryCount == other.m_RetryCount
        && m_RetryHours == other.m_RetryHours && m_AckMode == other.m_AckMode && m_Tavr1 == other.m_Tavr1
        && m_Tavr2 == other.m_Tavr2;
}
