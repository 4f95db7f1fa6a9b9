#include "apps/geometry/geo_figure_store.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_equal_length.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_transform_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_labeller.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "plot/geo_distance.h"

namespace tl {

namespace {

constexpr int kClassCurve = 13;
constexpr std::uint16_t kGeoADetermined = kGeoASkipped;
constexpr std::uint16_t kGeoAQueued = kGeoABit8;

bool IsDetermined(const GeoFigure* f) { return (f->FlagsA() & kGeoADetermined) != 0; }
bool IsQueued(const GeoFigure* f) { return (f->FlagsA() & kGeoAQueued) != 0; }
bool IsPinned(const GeoFigure* f) { return (f->FlagsC() & kGeoCFixed) != 0; }
bool OwnFreedom(const GeoFigure* f) { return (f->FlagsC() & kGeoCFixed2) != 0; }
void SetOwnFreedom(GeoFigure* f, bool on) {
    f->SetFlagsC(static_cast<std::uint16_t>(on ? (f->FlagsC() | kGeoCFixed2) : (f->FlagsC() & ~kGeoCFixed2)));
}

BcdPoint PositionOf(const GeoFigure& f) {
    BcdPoint p;
    f.GetPoint(p);
    return p;
}

GeoFigure* OtherParentOf(GeoFigure* relation, const GeoFigure* figure) {
    auto* link = dynamic_cast<GeoDependentFigure*>(relation);
    return link != nullptr ? GeoDependentFigure::OtherParent(*link, figure) : nullptr;
}

// The first two dependents of the figure, skipping none.
// Whether a relation of the type joins the two figures, whether or not the
// planner has placed it yet: the planner marks the relations it has placed
// as skipped, and the link between two figures stays all the same.
bool JoinedByType(const GeoFigure& a, const GeoFigure& b, int type) {
    for (int i = 0; GeoFigure* f = a.DependentFrom(i);) {
        auto* link = dynamic_cast<GeoDependentFigure*>(f);
        if (link != nullptr && f->TypeCode() == type && GeoDependentFigure::OtherParent(*link, &a) == &b)
            return true;
    }
    return false;
}

int FirstTwoDependents(const GeoFigure& f, GeoFigure* (&d)[2]) {
    int n = 0;
    for (int i = 0; n < 2;) {
        GeoFigure* g = f.DependentFrom(i);
        if (g == nullptr) break;
        d[n++] = g;
    }
    return n;
}


}  // namespace

GeoFigureStore::GeoFigureStore() : plan_(std::make_unique<ConstructionList>()) {}

GeoFigureStore::~GeoFigureStore() {
    // The plan's constructions hold figures: they go before the lists.
    plan_.reset();
    queue_.Clear();
    Clear();
}

void GeoFigureStore::DetachEvery() {
    // Every listed figure and every parent of one stays alive until all are
    // detached: relations point at their parents without holding them, and
    // deleted figures kept for undo are detached too, since relations that
    // hold each other (the image pairs) would otherwise outlive the sheet.
    std::vector<GeoFigure*> all;
    std::vector<OsRefHandle> held;
    for (FigureList* list : {&list1_, &list2_}) {
        for (GeoFigure* f : list->Raw()) {
            all.push_back(f);
            held.emplace_back(f);
            if (const auto* relation = dynamic_cast<const GeoDependentFigure*>(f)) {
                held.emplace_back(relation->ParentA());
                held.emplace_back(relation->ParentB());
            }
        }
    }
    for (GeoFigure* f : all) f->DetachLinks();
    list1_.Clear();
    list2_.Clear();
    failed_.Release();
}

GeoFigure* GeoFigureStore::FindEqual(const GeoFigure* figure) {
    const auto* relation = dynamic_cast<const GeoDependentFigure*>(figure);
    if (relation == nullptr) return nullptr;
    for (GeoFigure* f : list1_.Visible()) {
        const auto* other = dynamic_cast<const GeoDependentFigure*>(f);
        if (other == nullptr || other == relation || f->ShapeClass() != figure->ShapeClass()) continue;
        const bool same = other->ParentA() == relation->ParentA() && other->ParentB() == relation->ParentB();
        const bool swapped = other->ParentA() == relation->ParentB() && other->ParentB() == relation->ParentA();
        if (same || swapped) return f;
    }
    return nullptr;
}

GeoFigure* GeoFigureStore::Add(GeoFigure* figure) {
    if (figure == nullptr) return nullptr;
    if (figure->IsDependent() != 0) {
        if (GeoFigure* stored = FindEqual(figure)) return stored;
    }
    Insert(figure);
    list2_.Append(figure);
    return nullptr;
}

void GeoFigureStore::Insert(GeoFigure* figure) {
    if (figure == nullptr) return;
    figure->SetUndoState(2);
    if (figure->TypeCode() == GeoType::kTransform) ++anchorCount_;
    if (auto* held = dynamic_cast<GeoDependent29*>(figure); held != nullptr && held->HasUsableValue())
        ApplyAnchorScaling(held->ExtraValue(), held->CurrentValue());
    if (auto* link = dynamic_cast<GeoDependent48*>(figure);
        link != nullptr && figure->TypeCode() == GeoType::kHeldComponents) {
        const BcdValue length = link->Point().Length();
        const BcdValue apart = link->ParentA() != nullptr && link->ParentB() != nullptr
                                   ? GeoPointDistance(PositionOf(*link->ParentA()), PositionOf(*link->ParentB()))
                                   : BcdValue();
        ApplyAnchorScaling(length, apart);
        ++anchorCount_;
    }
    list1_.Prepend(figure);
    figure->OnAttach(0);
    // A figure held by link relations makes them now, and they join the
    // sheet behind it.
    figure->AddHelpers(*this);
    dirty_ = 1;
    if (figure->TypeCode() == GeoType::kEqualLengthAtPoint ||
        figure->TypeCode() == GeoType::kEqualLength)
        GroupMarks();
}

GeoFigure* GeoFigureStore::ImageOf(GeoFigure* transform, GeoFigure* figure, GeoFigure* fixed) {
    if (figure == nullptr) return nullptr;
    if (figure == fixed) return figure;
    if (GeoFigure* made = figure->FindType40Target(transform)) return made;
    GeoFigure* image = figure->MakeImage(transform);
    if (image == nullptr) return nullptr;
    const MbString label = figure->GetLabel();
    if (label.ByteLength() > 0) {
        MbString name = label;
        name.AppendCStr("'");
        GeoTrimName(*image, name);
    }
    image->CopyStyleFrom(*figure);
    GeoFigure* stored = image->IsDependent() != 0 ? FindEqual(image) : nullptr;
    if (stored != nullptr) {
        // The sheet has this image already: the new one, held by nobody,
        // goes, and the stored one is paired with the figure.
        OsRefHandle unused(image);
        image = stored;
    } else {
        Insert(image);
        list2_.Append(image);
    }
    MakePointImagePair(transform, figure, image);
    return image;
}

void GeoFigureStore::MakePointImagePair(GeoFigure* transform, GeoFigure* figure, GeoFigure* image) {
    auto* source = new GeoDependent40(transform, figure, 1);
    auto* target = new GeoDependent40(transform, image, 0);
    Insert(source);
    Insert(target);
    source->SetPartner(target);
    target->SetPartner(source);
}

void GeoFigureStore::Discard(GeoFigure* figure) {
    if (figure == nullptr) return;
    OsRefHandle held(figure);
    figure->DetachLinks();
    list2_.Remove(figure);
    list1_.Remove(figure);
    dirty_ = 1;
}

void GeoFigureStore::ReleaseLabel(const MbString& label) {
    if (labeller_ != nullptr) labeller_->Release(label);
}

void GeoFigureStore::BeginOperation() {
    list1_.Purge(this);
    list2_.Purge(this);
    list1_.RefreshAll();
    for (GeoFigure* f : list1_.Visible()) f->NoteDragged(nullptr);
    undoState_ = kCanUndo;
    transformPending_ = 0;
    savedAnchorCount_ = anchorCount_;
}

void GeoFigureStore::Clear() {
    // Constructions hold figures; a new plan is made on the next rebuild.
    plan_ = std::make_unique<ConstructionList>();
    queue_.Clear();
    DetachEvery();
    undoState_ = kNothingToUndo;
    anchorCount_ = 0;
    transformPending_ = 0;
}

void GeoFigureStore::Write(DataOutStream& out) {
    list1_.Write(out);
    list2_.Write(out);
}

std::int32_t GeoFigureStore::Read(DataInStream& in) {
    if (list1_.Read(in, true, &failed_) == 0) list2_.Read(in, false, &failed_);
    undoState_ = kNothingToUndo;
    dirty_ = 1;
    planResult_ = 0;
    plan_ = std::make_unique<ConstructionList>();
    transformPending_ = 1;
    labeller_ = nullptr;
    CountAnchors();
    // The stored groups drive the tick loops: numbered densely, a mark never
    // draws more ticks than there are groups.
    std::vector<GeoSegment*> segments;
    for (GeoFigure* f : list1_.Visible()) {
        if (auto* segment = dynamic_cast<GeoSegment*>(f);
            segment != nullptr && f->TypeCode() == GeoType::kSegment)
            segments.push_back(segment);
    }
    GeoDenseMarkGroups(segments);
    return in.GetError();
}

void GeoFigureStore::CountAnchors() {
    anchorCount_ = 0;
    for (GeoFigure* f : list1_.Visible()) {
        const int code = f->TypeCode();
        const bool valueEntered = (f->FlagsB() & kGeoBNoAttachment) != 0;
        if ((code == GeoType::kCircle || code == GeoType::kCircleByPoints) && valueEntered)
            ++anchorCount_;
        if (code == GeoType::kTransform || code == GeoType::kHeldComponents) ++anchorCount_;
        const auto* held = dynamic_cast<const GeoDependent29*>(f);
        if (held != nullptr && held->HasUsableValue()) ++anchorCount_;
    }
}

// --- deletion and undo ---------------------------------------------------------------

void GeoFigureStore::DeleteFigure(GeoFigure* figure) {
    if (figure == nullptr) return;
    list1_.ClearMark2And3();
    figure->SetFlagsA(static_cast<std::uint16_t>(figure->FlagsA() | kGeoADeleteMark));
    PropagateDeletion();
}

void GeoFigureStore::MarkAndPromote(GeoFigure* figure) {
    list1_.ClearMark2And3();
    figure->SetFlagsA(static_cast<std::uint16_t>(figure->FlagsA() | kGeoADeleteMark));
    for (int pass = 0; pass < 4; ++pass) list1_.PropagateDeletedAll();
    list1_.PromoteDeletions();
    dirty_ = 1;
}

void GeoFigureStore::DeleteFigureNow(GeoFigure* figure) {
    if (figure != nullptr) MarkAndPromote(figure);
}

bool GeoFigureStore::DeleteFigureNowAndPurge(GeoFigure* figure) {
    if (figure == nullptr) return false;
    MarkAndPromote(figure);
    const bool removed = list1_.Purge(nullptr);
    list2_.Purge(nullptr);
    return removed;
}

bool GeoFigureStore::DeleteFigureAndPurge(GeoFigure* figure) {
    if (figure == nullptr) return false;
    DeleteFigure(figure);
    const bool removed = list1_.Purge(nullptr);
    list2_.Purge(nullptr);
    return removed;
}

void GeoFigureStore::ClearDeleteMarks() { list1_.ClearMark2And3(); }

void GeoFigureStore::ClearConstraints() {
    list1_.ClearMark2And3();
    list1_.MarkDisposableAll();
    list1_.UnmarkPartsAll();
    for (int pass = 0; pass < 4; ++pass) list1_.PropagateDeletedAll();
    list1_.PromoteDeletions();
    for (GeoFigure* f : list1_.Visible()) {
        f->SetFlagsC(static_cast<std::uint16_t>(f->FlagsC() & ~kGeoCFixed));
        f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() & ~kGeoBNoAttachment));
        f->ForgetConstraints(*this);
    }
}

void GeoFigureStore::InvalidateCurves() {
    for (GeoFigure* f : list1_.Visible()) {
        if (f->ShapeClass() == kClassCurve) f->InvalidateCurveCache();
    }
}

GeoFigure* GeoFigureStore::FindMark(const GeoFigure* first, const GeoFigure* second) const {
    for (GeoFigure* f : list1_.Visible()) {
        const GeoSegment* a = nullptr;
        const GeoSegment* b = nullptr;
        if (const auto* m = dynamic_cast<const GeoEqualLength*>(f)) {
            a = m->SegmentA();
            b = m->SegmentB();
        } else if (const auto* p = dynamic_cast<const GeoEqualLengthAtPoint*>(f)) {
            a = p->SegmentA();
            b = p->SegmentB();
        } else {
            continue;
        }
        if ((a == first && b == second) || (a == second && b == first)) return f;
    }
    return nullptr;
}

GeoFigure* GeoFigureStore::AddCongruence(GeoFigure* first, GeoFigure* second) {
    auto* a = dynamic_cast<GeoSegment*>(first);
    auto* b = dynamic_cast<GeoSegment*>(second);
    if (a == nullptr || b == nullptr || first->TypeCode() != GeoType::kSegment ||
        second->TypeCode() != GeoType::kSegment)
        return nullptr;
    if (GeoFigure* stored = FindMark(a, b); stored != nullptr) return stored;
    return MakeMark(a, b);
}

GeoFigure* GeoFigureStore::MakeMark(GeoSegment* first, GeoSegment* second) {
    if (first == nullptr || second == nullptr) return nullptr;
    GeoFigure* shared = first->CommonEndPoint(*second);
    GeoFigure* mark = shared != nullptr ? static_cast<GeoFigure*>(new GeoEqualLengthAtPoint(first, second, shared))
                                        : static_cast<GeoFigure*>(new GeoEqualLength(first, second));
    GeoFigure* stored = FindMark(first, second);
    // The pair has its figure already: the new one stays the caller's.
    if (stored != nullptr && mark->CanMerge(stored)) return mark;
    Insert(mark);
    list2_.Append(mark);
    return mark;
}

GeoFigure* GeoFigureStore::StoreTransform(GeoFigure* transform, GeoFigure* source) {
    Insert(transform);
    Insert(new GeoDependent41(transform, source));
    return transform;
}

GeoFigure* GeoFigureStore::MakeTranslation(GeoFigure* vector) {
    if (vector == nullptr) return nullptr;
    BcdPoint d;
    if (const auto* ended = dynamic_cast<const GeoEndedLine*>(vector)) {
        d = ended->EndDirection();
    } else {
        vector->GetDirection(d);
    }
    return StoreTransform(new GeoTranslation(d.x, d.y), vector);
}

GeoFigure* GeoFigureStore::MakeRotation(GeoFigure* centre, const BcdValue& angle) {
    if (centre == nullptr) return nullptr;
    return StoreTransform(new GeoRotation(PositionOf(*centre), angle), centre);
}

GeoFigure* GeoFigureStore::MakeDilation(GeoFigure* centre, const BcdValue& factor) {
    if (centre == nullptr) return nullptr;
    return StoreTransform(new GeoDilation(PositionOf(*centre), factor), centre);
}

void GeoFigureStore::SetFigureValue(GeoFigure* figure, const BcdValue& value) {
    auto* shape = dynamic_cast<GeoShapeFigure*>(figure);
    if (shape == nullptr) return;
    BcdValue radius;
    shape->GetRadius(radius);
    ApplyAnchorScaling(value, radius);
    shape->SetRadius(value);
    shape->SetFlagsB(static_cast<std::uint16_t>(shape->FlagsB() | kGeoBNoAttachment));
    dirty_ = 1;
}

void GeoFigureStore::DeleteSelection() {
    list1_.ClearMark2And3();
    for (GeoFigure* f : list1_.Visible()) {
        if (f->IsSelected() != 0) f->SetFlagsA(static_cast<std::uint16_t>(f->FlagsA() | kGeoADeleteMark));
    }
    PropagateDeletion();
}

void GeoFigureStore::PropagateDeletion() {
    for (int pass = 0; pass < 3; ++pass) {
        int count = list1_.CountDeleteMarked();
        for (int round = 0;; ++round) {
            list1_.PropagateDeletedAll();
            list1_.PassDeletedMarkAll();
            const int now = list1_.CountDeleteMarked();
            const bool settled = now == count;
            count = now;
            if (round >= 1 && settled) break;
        }
        list1_.KeepPartsAll();
        list1_.PromoteDeletions();
    }
    dirty_ = 1;
}

void GeoFigureStore::Undo() {
    if (undoState_ == kNothingToUndo) return;
    if (list1_.SwapHiddenStates()) dirty_ = 1;
    if (transformPending_ != 0 && listener_) {
        listener_(undoState_ == kCanUndo ? sheetTransform_.Inverse() : sheetTransform_);
    }
    undoState_ = undoState_ == kCanUndo ? kUndone : kCanUndo;
    std::swap(anchorCount_, savedAnchorCount_);
}

// --- the whole sheet ---------------------------------------------------------------------

GeoFigure* GeoFigureStore::PinnedPoints(int& count) const {
    count = 0;
    GeoFigure* last = nullptr;
    for (GeoFigure* f : list1_.Visible()) {
        if (f->TypeCode() == GeoType::kPoint && IsPinned(f)) {
            ++count;
            last = f;
        }
    }
    return last;
}

void GeoFigureStore::ApplyAnchorScaling(const BcdValue& a, const BcdValue& b) {
    if (anchorCount_ == 0) {
        int pinned = 0;
        GeoFigure* pin = PinnedPoints(pinned);
        if (pinned <= 1 && !BcdValIsTiny(a) && !BcdValIsTiny(b)) {
            const BcdValue factor = BcdValDiv(a, b);
            if (!BcdValIsTiny(factor) && GeoIsPlainReal(factor)) {
                const GeoMatrix3 m = pin != nullptr ? GeoMatrix3::ScalingAbout(factor, PositionOf(*pin))
                                                    : GeoMatrix3::UniformScaling(factor);
                sheetTransform_ = m;
                transformPending_ = 1;
                list1_.TransformByAll(m);
                if (listener_) listener_(m);
            }
        }
    }
    ++anchorCount_;
}

void GeoFigureStore::TranslateAll(const BcdValue& dx, const BcdValue& dy) {
    for (GeoFigure* f : list1_.Visible()) {
        if (IsPinned(f) || f->TypeCode() == GeoType::kHeldOnCurve) return;
    }
    list1_.TransformByAll(GeoMatrix3::Translation(BcdPoint(dx, dy)));
}

void GeoFigureStore::MakeFree(GeoFigure* figure) {
    for (GeoFigure* f : list1_.Visible()) {
        if (f->TypeCode() != GeoType::kPoint && OwnFreedom(f)) {
            SetOwnFreedom(f, false);
            dirty_ = 1;
        }
    }
    // Some figures answer a drag of one of their points with another
    // construction (an axis ellipse carried by its centre).
    for (GeoFigure* f : list1_.Visible()) f->NoteDragged(figure);
    if (figure == nullptr) return;
    // Last in the list, the dragged figure is the last one the planner asks
    // to give up its freedom.
    OsRefHandle held(figure);
    list1_.Remove(figure);
    if (!IsPinned(figure)) SetOwnFreedom(figure, true);
    list1_.Append(figure);
    dirty_ = 1;
    figure->PrepareDrag(*this);
}

// --- the planner -------------------------------------------------------------------------

std::int32_t GeoFigureStore::Rebuild() {
    if (dirty_ != 0) {
        for (GeoFigure* f : list1_.Visible()) {
            if (f->TypeCode() == GeoType::kPoint && (f->FlagsC() & kGeoCBit2) != 0 && !IsPinned(f))
                SetOwnFreedom(f, true);
        }
        Replan();
        dirty_ = 0;
    }
    if (planResult_ == 0) plan_->RecomputeAll();
    return planResult_;
}

std::int32_t GeoFigureStore::Replan() {
    std::unique_ptr<ConstructionList> old = std::move(plan_);
    plan_ = std::make_unique<ConstructionList>();
    const std::int32_t result = BuildPlan(true);
    if (result != 0) {
        plan_ = std::move(old);
    } else {
        old.reset();
        plan_->MarkAll();
        plan_->BindAll();
    }
    planResult_ = result;
    return result;
}

void GeoFigureStore::Queue(GeoFigure* figure, bool first) {
    if (first) {
        queue_.Prepend(figure);
    } else {
        queue_.Insert(figure);
    }
    figure->SetFlagsA(static_cast<std::uint16_t>(figure->FlagsA() | kGeoAQueued));
}

bool GeoFigureStore::TryQueue(GeoFigure* figure, bool force) {
    GeoConstruction* made = nullptr;
    if (!figure->MakeConstruction(&made, true) || made == nullptr) return false;
    const std::unique_ptr<GeoConstruction> construction(made);
    construction->Bind();
    if (force || !GeoIsValid(figure) || construction->CanSolve() != 0) {
        Queue(figure, construction->QueuesFirst() != 0);
        return true;
    }
    return false;
}

void GeoFigureStore::Determine(GeoFigure* figure) {
    // A walk of its own rather than recursion: an image pair lists each of
    // its relations among the other's dependents, so the dependents form
    // cycles, and a figure determined once is never determined again.
    std::vector<OsRefHandle> pending;
    pending.emplace_back(figure);
    while (!pending.empty()) {
        OsRefHandle held(std::move(pending.back()));
        pending.pop_back();
        auto* f = static_cast<GeoFigure*>(held.Get());
        if (f == nullptr || IsDetermined(f)) continue;
        f->SetFlagsA(static_cast<std::uint16_t>(f->FlagsA() | kGeoADetermined));
        if (const auto* relation = dynamic_cast<const GeoDependentFigure*>(f); relation != nullptr && f->CanMerge(f)) {
            for (GeoFigure* parent : {relation->ParentA(), relation->ParentB()}) {
                if (parent == nullptr || IsDetermined(parent)) continue;
                parent->AddToWeightSum(-f->Weight());
                if (!IsQueued(parent)) TryQueue(parent, false);
            }
        }
        for (int i = 0; GeoFigure* d = f->DependentFrom(i);) {
            if (!IsDetermined(d)) pending.emplace_back(d);
        }
    }
}

int GeoFigureStore::FreePriority(GeoFigure* figure) const {
    if (figure->TypeCode() != GeoType::kPoint) return 1;
    GeoFigure* d[2] = {};
    if (FirstTwoDependents(*figure, d) < 2) return 1;
    GeoFigure* p = OtherParentOf(d[0], figure);
    GeoFigure* q = OtherParentOf(d[1], figure);
    if (p != nullptr && q != nullptr && JoinedByType(*p, *q, GeoType::kCircleTangency)) return 2;
    if (d[0]->TypeCode() == GeoType::kPointOn && d[1]->TypeCode() == GeoType::kPointOn &&
        p != nullptr && q != nullptr && p->TypeCode() == GeoType::kSegment &&
        q->TypeCode() == GeoType::kSegment && p->IsLinkedToByType(q, GeoType::kHeldAngle))
        return 0;
    return 1;
}

bool GeoFigureStore::TryConsumeFreedom(GeoFigure* figure, bool force) {
    SetOwnFreedom(figure, false);
    figure->AddToWeightSum(-2);
    GeoConstruction* made = nullptr;
    if (figure->MakeConstruction(&made, true) && made != nullptr) {
        const std::unique_ptr<GeoConstruction> construction(made);
        construction->Bind();
        if (force || !GeoIsValid(figure) || construction->CanSolve() != 0) return true;
    }
    SetOwnFreedom(figure, true);
    figure->AddToWeightSum(2);
    return false;
}

GeoFigure* GeoFigureStore::FindFreeFigure(bool force, int level) {
    for (; level >= 0; --level) {
        for (GeoFigure* f : list1_.Visible()) {
            if (IsDetermined(f) || !OwnFreedom(f) || IsPinned(f)) continue;
            const int limit = f->ShapeClass() == 10 ? 5 : 4;
            if (f->WeightSum() > limit || FreePriority(f) < level) continue;
            if (TryConsumeFreedom(f, force)) return f;
        }
    }
    return force ? nullptr : FindFreeFigure(true, 2);
}

std::int32_t GeoFigureStore::RebuildSettled() {
    // The plan takes the weights the last plan left; from a stored sheet's
    // weights it may choose other constructions than it then marks. Two
    // more rounds have always sufficed; the bound keeps a sheet that never
    // settles from holding the window.
    constexpr int kRounds = 4;
    const auto flags = [this] {
        std::vector<std::uint16_t> words;
        for (GeoFigure* f : list1_.Visible()) {
            words.push_back(f->FlagsA());
            words.push_back(f->FlagsB());
            words.push_back(f->FlagsC());
        }
        return words;
    };
    std::int32_t result = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<std::uint16_t> before = flags();
        // Planned afresh each round, as after the next read.
        dirty_ = 1;
        result = Rebuild();
        if (flags() == before) break;
    }
    return result;
}

std::int32_t GeoFigureStore::BuildPlan(bool record) {
    queue_.Clear();
    for (GeoFigure* f : list1_.Visible()) f->RecountWeight();
    for (GeoFigure* f : list1_.Visible()) {
        if (f->TypeCode() != GeoType::kCurveParameter) continue;
        GeoFigure* point = static_cast<GeoDependentFigure*>(f)->ParentA();
        if (point != nullptr && OwnFreedom(point) && !IsPinned(point)) {
            SetOwnFreedom(point, false);
            point->AddToWeightSum(-2);
        }
    }
    for (GeoFigure* f : list1_.Visible()) {
        if (!IsDetermined(f) && !IsQueued(f)) TryQueue(f, false);
    }
    for (;;) {
        OsRefHandle taken;
        while (queue_.TakeFirst(taken) && IsDetermined(static_cast<GeoFigure*>(taken.Get()))) taken.Release();
        if (!taken.IsSet()) taken.Assign(FindFreeFigure(false, 2));
        if (!taken.IsSet()) {
            for (GeoFigure* f : list1_.Visible()) {
                if (IsDetermined(f) || IsQueued(f)) continue;
                GeoConstruction* made = nullptr;
                if (!f->MakeConstruction(&made, true) || made == nullptr) continue;
                const std::unique_ptr<GeoConstruction> construction(made);
                Queue(f, construction->QueuesFirst() != 0);
            }
            while (queue_.TakeFirst(taken) && IsDetermined(static_cast<GeoFigure*>(taken.Get()))) taken.Release();
        }
        if (!taken.IsSet()) taken.Assign(LastResortFigure());
        auto* figure = static_cast<GeoFigure*>(taken.Get());
        if (figure == nullptr || IsDetermined(figure)) break;
        if (record) {
            GeoConstruction* made = nullptr;
            if (figure->MakeConstruction(&made, true) && made != nullptr) plan_->Add(made);
        }
        Determine(figure);
    }
    queue_.Clear();
    for (GeoFigure* f : list1_.Visible()) {
        if (!IsDetermined(f)) return 1;
    }
    return 0;
}

// --- equal-length groups ------------------------------------------------------------------

namespace {

// The two segments an equal-length figure relates.
bool MarkSegments(GeoFigure* f, GeoSegment*& first, GeoSegment*& second) {
    first = second = nullptr;
    if (const auto* five = dynamic_cast<const GeoEqualLengthAtPoint*>(f)) {
        first = five->SegmentA();
        second = five->SegmentB();
    } else if (const auto* six = dynamic_cast<const GeoEqualLength*>(f)) {
        first = six->SegmentA();
        second = six->SegmentB();
    }
    return first != nullptr && second != nullptr;
}

}  // namespace

void GeoFigureStore::GroupMarks() {
    std::vector<GeoSegment*> segments;
    std::vector<std::pair<GeoSegment*, GeoSegment*>> marks;
    for (GeoFigure* f : list1_.Visible()) {
        if (f->TypeCode() == GeoType::kSegment) {
            if (auto* segment = dynamic_cast<GeoSegment*>(f)) segments.push_back(segment);
        }
    }
    for (GeoSegment* segment : segments) segment->SetMarkGroup(0);
    for (GeoFigure* f : list1_.Visible()) {
        GeoSegment* first = nullptr;
        GeoSegment* second = nullptr;
        if ((f->TypeCode() == GeoType::kEqualLengthAtPoint ||
             f->TypeCode() == GeoType::kEqualLength) &&
            MarkSegments(f, first, second))
            marks.emplace_back(first, second);
    }
    std::int32_t number = 0;
    for (auto& [first, second] : marks) {
        ++number;
        first->SetMarkGroup(number);
        second->SetMarkGroup(number);
    }
    // Marks that share a segment join their groups under the smaller number.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto& [first, second] : marks) {
            const std::int32_t least = std::min(first->MarkGroup(), second->MarkGroup());
            if (first->MarkGroup() != least || second->MarkGroup() != least) {
                first->SetMarkGroup(least);
                second->SetMarkGroup(least);
                changed = true;
            }
        }
    }
    GeoDenseMarkGroups(segments);
}

void GeoDenseMarkGroups(const std::vector<GeoSegment*>& segments) {
    // Group numbers come from the file and may be anything: rank the ones in
    // use instead of indexing by them.
    std::vector<std::int32_t> used;
    for (const GeoSegment* s : segments)
        if (s->MarkGroup() > 0) used.push_back(s->MarkGroup());
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    for (GeoSegment* s : segments) {
        if (s->MarkGroup() <= 0) continue;
        const auto at = std::lower_bound(used.begin(), used.end(), s->MarkGroup());
        s->SetMarkGroup(static_cast<std::int32_t>(at - used.begin()) + 1);
    }
}

}  // namespace tl
