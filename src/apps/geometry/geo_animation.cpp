#include "apps/geometry/geo_animation.h"

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_relations.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "base/stream_packer.h"

namespace tl {

namespace {

// Bytes of a trace pair at the least: two object references.
constexpr std::uint64_t kTracePairBytes = 8;
// A packed copy of two stored bytes gives at most this many bytes.
constexpr std::uint64_t kMaxExpansion = (StreamPacker::kMaxCopy + 1) / 2;

// The bytes the rest of the stream can give at the most.
std::uint64_t MostBytesLeft(DataInStream& in) {
    const std::uint64_t most = static_cast<std::uint64_t>(in.Size()) * kMaxExpansion;
    const std::uint64_t read = in.TotalRead();
    return most > read ? most - read : 0;
}

}  // namespace

void GeoAnimation::Write(DataOutStream& out) {
    out.WriteU32(static_cast<std::uint32_t>(steps_));
    FigureList::Write(out);
    std::uint32_t n = 0;
    for (const GeoTraceEntry& entry : traces_)
        if (entry.state != GeoTraceEntry::kRemoved) ++n;
    out.WriteU32(n);
    for (const GeoTraceEntry& entry : traces_) {
        if (entry.state == GeoTraceEntry::kRemoved) continue;
        GeoWriteFigureRef(out, entry.figure);
        GeoWriteFigureRef(out, entry.curve);
    }
    changed_ = 1;
}

void GeoAnimation::ClearAll() {
    Clear();
    traces_.clear();
    failed_.Release();
}

void GeoAnimation::StepFromFractions() {
    direction_ = 1;
    std::vector<GeoDependent53*> relations;
    for (GeoFigure* f : Visible())
        if (auto* r = dynamic_cast<GeoDependent53*>(f)) relations.push_back(r);
    if (relations.empty()) return;
    BcdValue sum = BcdValue::BcdValFromInt(0);
    for (GeoDependent53* r : relations) sum = BcdValAdd(sum, r->CurrentFraction());
    const BcdValue mean = BcdValDiv(sum, BcdValue::BcdValFromInt(static_cast<std::int32_t>(relations.size())));
    for (GeoDependent53* r : relations) r->SetFromFraction(mean);
    const BcdValue at = BcdValFloor(BcdValMul(mean, BcdValue::BcdValFromInt(steps_ - 1)));
    const std::int32_t step = at.BcdValToIntSaturated();
    step_ = step < 0 ? 0 : (step > steps_ ? steps_ : step);
}

void GeoAnimation::SettleAfterOperation() {
    std::vector<GeoFigure*> deleted;
    for (GeoFigure* f : Raw())
        if (f->IsDeleted()) deleted.push_back(f);
    for (GeoFigure* f : deleted) Remove(f);
    if (!deleted.empty()) changed_ = 1;
    std::vector<GeoTraceEntry> kept;
    for (GeoTraceEntry& entry : traces_) {
        if (entry.state == GeoTraceEntry::kRemoved) continue;
        entry.state = GeoTraceEntry::kSettled;
        kept.push_back(std::move(entry));
    }
    traces_.swap(kept);
}

std::int32_t GeoAnimation::Read(DataInStream& in) {
    if (in.HasError()) return in.GetError();
    const auto steps = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return in.GetError();
    // One step would divide by zero when the increments are made.
    if (steps < kMinSteps || steps > kMaxSteps) {
        in.LatchError(kStreamErrUnknownData);
        return in.GetError();
    }
    steps_ = steps;
    ClearAll();
    if (FigureList::Read(in, false, &failed_) != 0) return in.GetError();
    const std::uint32_t n = in.ReadU32();
    if (in.HasError()) return in.GetError();
    if (static_cast<std::uint64_t>(n) * kTracePairBytes > MostBytesLeft(in)) {
        in.LatchError(kStreamErrUnknownData);
        return in.GetError();
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        GeoTraceEntry entry;
        if (in.IsGood()) GeoReadFigureRef(in, entry.figure);
        if (in.IsGood()) GeoReadFigureRef(in, entry.curve);
        traces_.push_back(std::move(entry));
    }
    changed_ = 1;
    StepFromFractions();
    return in.GetError();
}

}  // namespace tl
