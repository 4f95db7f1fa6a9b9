#include "apps/spreadsheet/chart_settings.h"

#include <algorithm>

#include "apps/spreadsheet/sheet_document.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"

namespace tl {

namespace {

void WriteRange(DataOutStream& out, const SheetRange& r) {
    std::uint8_t b[8];
    r.WriteBytes(b);
    out.Write(b, 8);
}

SheetRange ReadRange(DataInStream& in) {
    std::uint8_t b[8] = {};
    in.Read(b, 8);
    return SheetRange::ReadBytes(b);
}

// The flags and the model codes lie in the record low byte first.
void WriteLe(DataOutStream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.WriteByte(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t ReadLe(DataInStream& in, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(in.ReadByte()) << (8 * i);
    return value;
}

// A count read from outside: above the limit it is an error before any array
// is sized to it.
bool CountOk(DataInStream& in, std::int32_t count) {
    if (count <= kChartMaxSeries) return true;
    in.LatchError(kStreamErrUnknownData);
    return false;
}

}  // namespace

// --- source -----------------------------------------------------------------

ChartSource::ChartSource(SheetDocument* document, const SheetRange& range, int orientation)
    : document(document),
      origin(NormaliseOrigin(range)),
      given(range),
      orientation(static_cast<std::uint16_t>(orientation)) {}

SheetRange ChartSource::NormaliseOrigin(const SheetRange& range) {
    SheetRange r = range;
    if (r.row1 > r.row2) std::swap(r.row1, r.row2);
    if (r.col1 > r.col2) std::swap(r.col1, r.col2);
    if (r.col1 <= 0) {
        r.col1 = 1;
        r.col2 = kSheetColumns;
    }
    if (r.row1 <= 0) {
        r.row1 = 1;
        r.row2 = kSheetRows;
    }
    r.row2 = static_cast<std::int16_t>(std::clamp<int>(r.row2, 1, kSheetRows));
    r.col2 = static_cast<std::int16_t>(std::clamp<int>(r.col2, 1, kSheetColumns));
    return r;
}

void ChartSource::WriteTo(DataOutStream& out) const {
    if (out.HasError()) return;
    WriteRange(out, origin);
    WriteRange(out, given);
    out.WriteU16(orientation);
    out.WriteU16(nameIndex);
    out.WriteU16(labelIndex);
}

void ChartSource::ReadFrom(DataInStream& in) {
    if (in.HasError()) return;
    document = nullptr;
    origin = ReadRange(in);
    given = ReadRange(in);
    orientation = in.ReadU16();
    nameIndex = in.ReadU16();
    labelIndex = in.ReadU16();
}

bool ChartSource::operator==(const ChartSource& o) const {
    const SheetRange& a = origin;
    const SheetRange& b = o.origin;
    return a.row1 == b.row1 && a.col1 == b.col1 && a.row2 == b.row2 && a.col2 == b.col2 &&
           given.row1 == o.given.row1 && given.col1 == o.given.col1 && given.row2 == o.given.row2 &&
           given.col2 == o.given.col2 && orientation == o.orientation && nameIndex == o.nameIndex &&
           labelIndex == o.labelIndex;
}

// --- settings ---------------------------------------------------------------

ChartSettings::ChartSettings()
    : xRange(BcdValue::BcdValFromInt(0), BcdValue::BcdValFromInt(10)),
      yRange(BcdValue::BcdValFromInt(0), BcdValue::BcdValFromInt(10)),
      binStart(BcdValue::BcdValFromInt(0)),
      binWidth(BcdValue::BcdValFromInt(0)) {}

ChartSettings::ChartSettings(const ChartSource& from) : ChartSettings() { source = from; }

ChartSettings::ChartSettings(const ChartSettings& other) { Assign(other); }

void ChartSettings::Assign(const ChartSettings& other) {
    if (&other == this) return;
    xRange = other.xRange;
    yRange = other.yRange;
    source = other.source;
    regressions = other.regressions;
    kind = other.kind;
    axesMode = other.axesMode;
    flags = other.flags;
    marked = other.marked;
    binStart = other.binStart;
    binWidth = other.binWidth;
}

void ChartSettings::WriteTo(DataOutStream& out) const {
    if (out.HasError()) return;
    source.WriteTo(out);
    xRange.WriteTo(out);
    yRange.WriteTo(out);
    out.WriteU32(static_cast<std::uint32_t>(kind));
    out.WriteU32(static_cast<std::uint32_t>(axesMode));
    WriteLe(out, flags, 2);
    out.WriteU32(static_cast<std::uint32_t>(regressions.size()));
    for (const ChartRegressionEntry& e : regressions) {
        WriteLe(out, static_cast<std::uint32_t>(e.modelCode), 4);
        out.WriteU32(static_cast<std::uint32_t>(e.series));
    }
    out.WriteU32(static_cast<std::uint32_t>(marked.size()));
    for (std::int32_t m : marked) out.WriteU32(static_cast<std::uint32_t>(m));
    binStart.WriteTo(out);
    binWidth.WriteTo(out);
}

void ChartSettings::ReadFrom(DataInStream& in, int version) {
    if (in.HasError()) return;
    source.ReadFrom(in);
    xRange.ReadFrom(in);
    yRange.ReadFrom(in);
    kind = static_cast<std::int32_t>(in.ReadU32());
    axesMode = static_cast<std::int32_t>(in.ReadU32());
    flags = static_cast<std::uint16_t>(ReadLe(in, 2));
    regressions.clear();
    const auto count = static_cast<std::int32_t>(in.ReadU32());
    if (!CountOk(in, count)) return;
    for (std::int32_t i = 0; i < count && in.IsGood(); ++i) {
        ChartRegressionEntry e;
        e.modelCode = static_cast<std::int32_t>(ReadLe(in, 4));
        e.series = static_cast<std::int32_t>(in.ReadU32());
        regressions.push_back(e);
    }
    marked.clear();
    const auto markedCount = static_cast<std::int32_t>(in.ReadU32());
    if (!CountOk(in, markedCount)) return;
    for (std::int32_t i = 0; i < markedCount && in.IsGood(); ++i)
        marked.push_back(static_cast<std::int32_t>(in.ReadU32()));
    if (version >= 3) {
        binStart.ReadFrom(in);
        binWidth.ReadFrom(in);
    }
}

// --- handle -----------------------------------------------------------------

void ChartSettingsRef::Assign(ChartSettings* settings) {
    if (settings == settings_) return;
    if (settings) ++settings->useCount_;
    Release();
    settings_ = settings;
}

void ChartSettingsRef::Release() {
    ChartSettings* s = settings_;
    settings_ = nullptr;
    if (!s) return;
    if (s->useCount_ <= 1)
        delete s;
    else
        --s->useCount_;
}

void ChartSettingsRef::MakeUnique() {
    if (!settings_ || settings_->useCount_ <= 1) return;
    auto* copy = new ChartSettings(*settings_);
    --settings_->useCount_;
    settings_ = copy;
    copy->useCount_ = 1;
}

}  // namespace tl
