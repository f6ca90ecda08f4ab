#pragma once
// One stored noise histogram (a tHistogram row) as the graph pane draws it:
// the 200 hexadecimal digits as stored and the 100 bins they encode.

#include <QString>

#include <array>
#include <cstdint>

class CHistogramData
{
public:
    static constexpr int kBinCount = 100;

    void SetID(int id) { m_ID = id; }
    void SetLocation(const QString& location) { m_Location = location; }
    // Calendar time in seconds since 1970-01-01 UTC.
    void SetDateTime(qint64 seconds) { m_DateTime = seconds; }
    // Keeps the text and decodes bin i from characters 2i and 2i+1, high
    // digit first, in either case. A bin whose two digits are missing or not
    // hexadecimal reads 0; characters beyond the 100 bins are ignored.
    void SetData(const QString& data);
    // 0 for a "LH" histogram, 1 otherwise.
    void SetType(int type) { m_Type = type; }
    void SetScale(int scale) { m_Scale = scale; }

    int GetID() const { return m_ID; }
    QString GetLocation() const { return m_Location; }
    qint64 GetDateTime() const { return m_DateTime; }
    QString GetData() const { return m_Data; }
    int GetBin(int index) const;
    const std::array<int, kBinCount>& GetBins() const { return m_Bins; }
    int GetType() const { return m_Type; }
    int GetScale() const { return m_Scale; }

private:
    int m_ID = 0;
    QString m_Location;
    qint64 m_DateTime = 0;
    QString m_Data;
    std::array<int, kBinCount> m_Bins{};
    int m_Type = 0;
    int m_Scale = 0;
};
