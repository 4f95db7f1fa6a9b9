// What a chart keeps with its sheet: the cells it reads (ChartSource) and its
// settings (ChartSettings), shared by counted handles and stored in the
// sheet's stream.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/spreadsheet/sheet_range_ref.h"
#include "plot/real_range.h"

namespace tl {

class DataInStream;
class DataOutStream;
class SheetDocument;

inline constexpr int kChartMaxSeries = 64;

struct ChartSource {
    ChartSource() = default;
    // Both indexes start at 0; the origin range is normalised.
    ChartSource(SheetDocument* document, const SheetRange& range, int orientation);

    static SheetRange NormaliseOrigin(const SheetRange& range);
    void WriteTo(DataOutStream& out) const;
    // The document link is cleared.
    void ReadFrom(DataInStream& in);
    bool operator==(const ChartSource& o) const;

    // The document is not counted: a sheet holds its own chart's settings,
    // and a counted link back would keep both alive for ever.
    SheetDocument* document = nullptr;
    SheetRange origin;  // normalised
    SheetRange given;   // the range as given
    std::uint16_t orientation = 0;
    std::uint16_t nameIndex = 0;
    std::uint16_t labelIndex = 0;
};

struct ChartRegressionEntry {
    std::int32_t modelCode = 0;
    std::int32_t series = 0;
    bool operator==(const ChartRegressionEntry&) const = default;
};

class ChartSettings {
public:
    static constexpr std::uint16_t kFlagAutoBins = 1u << 2;

    // View 0-10 by 0-10, nothing fitted or marked, bins 0; axes mode 0 and
    // the flags with automatic bins, so that stored settings are defined.
    ChartSettings();
    explicit ChartSettings(const ChartSource& source);
    ChartSettings(const ChartSettings& other);
    ChartSettings& operator=(const ChartSettings&) = delete;
    void Assign(const ChartSettings& other);

    void WriteTo(DataOutStream& out) const;
    // Bin start and width are read only from records of version 3 on; a count
    // above 64 or one the stream cannot hold is an error before anything is
    // made of it.
    void ReadFrom(DataInStream& in, int version);

    int UseCount() const { return useCount_; }

    RealRange xRange;
    RealRange yRange;
    ChartSource source;
    std::vector<ChartRegressionEntry> regressions;
    std::int32_t kind = 0;
    std::int32_t axesMode = 0;
    std::uint16_t flags = kFlagAutoBins;
    std::vector<std::int32_t> marked;
    BcdValue binStart;
    BcdValue binWidth;

private:
    friend class ChartSettingsRef;
    std::uint16_t useCount_ = 0;
};

// A counted handle on ChartSettings.
class ChartSettingsRef {
public:
    ChartSettingsRef() = default;
    explicit ChartSettingsRef(ChartSettings* settings) { Assign(settings); }
    ChartSettingsRef(const ChartSettingsRef& other) { Assign(other.settings_); }
    ChartSettingsRef& operator=(const ChartSettingsRef& other) {
        Assign(other.settings_);
        return *this;
    }
    ~ChartSettingsRef() { Release(); }

    ChartSettings* Get() const { return settings_; }
    ChartSettings* operator->() const { return settings_; }
    explicit operator bool() const { return settings_ != nullptr; }
    void Assign(ChartSettings* settings);
    void Release();
    // A shared record is copied so that this handle holds its own.
    void MakeUnique();

private:
    ChartSettings* settings_ = nullptr;
};

}  // namespace tl
