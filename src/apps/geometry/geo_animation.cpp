#include "apps/geometry/geo_animation.h"

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_point_list_figure.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_figure_store.h"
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

std::vector<GeoDependent53*> GeoAnimation::Relations() const {
    std::vector<GeoDependent53*> relations;
    for (GeoFigure* f : Visible())
        if (auto* r = dynamic_cast<GeoDependent53*>(f)) relations.push_back(r);
    return relations;
}

void GeoAnimation::StepFromFractions() {
    direction_ = 1;
    const std::vector<GeoDependent53*> relations = Relations();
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

bool GeoAnimation::SetSteps(std::int32_t n) {
    if (n < kMinSteps || n > kMaxSteps) return false;
    const BcdValue gaps = BcdValue::BcdValFromInt(n - 1);
    for (GeoDependent53* r : Relations()) r->SetIncrement((r->End() - r->Start()) / gaps);
    if (n != steps_) {
        steps_ = n;
        stopRequest_ = 1;
    }
    return true;
}

void GeoAnimation::Reset() {
    SetSteps(steps_);
    for (GeoDependent53* r : Relations()) r->SetInitial(r->Start());
    step_ = 0;
    direction_ = 1;
    stopRequest_ = 0;
}

void GeoAnimation::Start(GeoFigureStore& store) {
    Reset();
    PrepareTraces(store);
    SetTracing(true);
}

bool GeoAnimation::Tick() {
    if (stopRequest_ != 0) {
        stopRequest_ = 0;
        return false;
    }
    const BcdValue direction = BcdValue::BcdValFromInt(direction_);
    for (GeoDependent53* r : Relations()) r->SetInitial(r->Initial() + direction * r->Increment());
    if (tracing_ != 0) RecordTraces();
    ++step_;
    if (step_ < steps_) return true;
    switch (playMode_) {
        case 0: return false;
        case 1:
            Reset();
            SetTracing(false);
            return true;
        case 2:
            direction_ = -direction_;
            step_ = 0;
            SetTracing(false);
            // The parameters stand one step past the end; this brings them
            // back to it, so the turn shows the end twice.
            if (direction_ < 0) return Tick();
            return true;
        default: return true;
    }
}

void GeoAnimation::ShowStep(std::int32_t k) {
    step_ = k;
    const std::int32_t t = direction_ < 0 ? steps_ - k : k;
    const BcdValue f = BcdValue::BcdValFromInt(t) / BcdValue::BcdValFromInt(steps_ - 1);
    for (GeoDependent53* r : Relations()) r->SetFromFraction(f);
}

void GeoAnimation::ClampStep() {
    if (step_ < 0) step_ = 0;
    if (step_ > steps_ - 1) step_ = steps_ - 1;
}

void GeoAnimation::SetFraction(const BcdValue& f) {
    for (GeoDependent53* r : Relations()) r->SetFromFraction(f);
}

void GeoAnimation::SetTracing(bool on) {
    tracing_ = on ? 1 : 0;
    for (GeoTraceEntry& entry : traces_)
        if (auto* curve = static_cast<GeoPointListFigure*>(entry.curve.Get()); curve != nullptr)
            curve->SetRecording(on);
}

void GeoAnimation::AddAnimated(GeoDependent53* relation) {
    Append(relation);
    StepFromFractions();
    changed_ = 1;
}

void GeoAnimation::RemoveAnimated(int i, GeoFigureStore& store) {
    auto* relation = dynamic_cast<GeoDependent53*>(At(i));
    if (relation == nullptr) return;
    store.ClearDeleteMarks();
    GeoFigure* point = relation->ParentA();
    GeoFigure* curve = relation->ParentB();
    if (point != nullptr && curve != nullptr) {
        if (GeoType::IsParameterCurve(curve->TypeCode()))
            store.Insert(new GeoDependent49(point, curve, kGeoLoadedParameter));
        else
            store.Insert(new GeoDependent27(point, curve));
    }
    relation->SetFlagsA(static_cast<std::uint16_t>(relation->FlagsA() | kGeoADeleteMark));
    store.PropagateDeletion();
    changed_ = 1;
}

void GeoAnimation::RemoveAllAnimated(GeoFigureStore& store) {
    // By place in the list, as RemoveAnimated counts: a relation already
    // removed in this operation keeps its place until the next one begins.
    for (int i = 0; i < Size(); ++i) {
        const GeoFigure* relation = At(i);
        if (relation != nullptr && !relation->IsDeleted()) RemoveAnimated(i, store);
    }
    stopRequest_ = 1;
}

bool GeoAnimation::IsShownEntry(const GeoTraceEntry& entry) {
    const auto* figure = static_cast<const GeoFigure*>(entry.figure.Get());
    return entry.state != GeoTraceEntry::kRemoved && figure != nullptr && !figure->IsDeleted();
}

void GeoAnimation::AddTrace(GeoFigure* figure, GeoFigureStore* store) {
    if (figure == nullptr || store == nullptr) return;
    auto* curve = new GeoPointListFigure(steps_ + 1);
    store->Insert(curve);
    GeoTraceEntry entry;
    entry.figure.Assign(figure);
    entry.curve.Assign(curve);
    entry.state = GeoTraceEntry::kNew;
    traces_.push_back(std::move(entry));
    changed_ = 1;
    stopRequest_ = 1;
}

void GeoAnimation::PrepareTraces(GeoFigureStore& store) {
    for (GeoTraceEntry& entry : traces_) {
        if (!IsShownEntry(entry)) continue;
        auto* curve = dynamic_cast<GeoPointListFigure*>(static_cast<GeoFigure*>(entry.curve.Get()));
        if (curve == nullptr || curve->IsDeleted()) {
            curve = new GeoPointListFigure(steps_ + 1);
            store.Insert(curve);
            entry.curve.Assign(curve);
        }
        curve->Restart(steps_ + 1);
    }
}

void GeoAnimation::RecordTraces() {
    for (GeoTraceEntry& entry : traces_) {
        if (!IsShownEntry(entry)) continue;
        auto* curve = dynamic_cast<GeoPointListFigure*>(static_cast<GeoFigure*>(entry.curve.Get()));
        if (curve == nullptr) continue;
        BcdPoint p;
        static_cast<GeoFigure*>(entry.figure.Get())->GetPoint(p);
        curve->AddPoint(p.x, p.y);
    }
}

void GeoAnimation::RemoveTrace(int i, GeoFigureStore& store) {
    if (i < 0 || static_cast<std::size_t>(i) >= traces_.size()) return;
    GeoTraceEntry& entry = traces_[static_cast<std::size_t>(i)];
    if (auto* curve = static_cast<GeoFigure*>(entry.curve.Get()); curve != nullptr) store.DeleteFigure(curve);
    entry.state = GeoTraceEntry::kRemoved;
    changed_ = 1;
}

void GeoAnimation::RemoveAllTraces(GeoFigureStore& store) {
    for (std::size_t i = 0; i < traces_.size(); ++i)
        if (traces_[i].state != GeoTraceEntry::kRemoved) RemoveTrace(static_cast<int>(i), store);
    stopRequest_ = 1;
}

void GeoAnimation::PurgeRemovedTraces() {
    std::vector<GeoTraceEntry> kept;
    for (GeoTraceEntry& entry : traces_) {
        const auto* figure = static_cast<const GeoFigure*>(entry.figure.Get());
        if (entry.state == GeoTraceEntry::kRemoved || (figure != nullptr && figure->IsDeleted())) continue;
        kept.push_back(std::move(entry));
    }
    traces_.swap(kept);
    changed_ = 1;
}

void GeoAnimation::SwapTraceStates() {
    for (GeoTraceEntry& entry : traces_) {
        if (entry.state == GeoTraceEntry::kRemoved)
            entry.state = GeoTraceEntry::kNew;
        else if (entry.state == GeoTraceEntry::kNew)
            entry.state = GeoTraceEntry::kRemoved;
    }
    changed_ = 1;
}

bool GeoAnimation::CheckCounts() {
    const std::int32_t animations = Count();
    std::int32_t shown = 0;
    for (const GeoTraceEntry& entry : traces_)
        if (IsShownEntry(entry)) ++shown;
    if (animations != cachedAnimationCount_ || shown != cachedTraceCount_) {
        cachedAnimationCount_ = animations;
        cachedTraceCount_ = shown;
        return true;
    }
    return changed_ != 0;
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
