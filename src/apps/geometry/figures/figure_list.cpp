#include "apps/geometry/figures/figure_list.h"

#include <utility>

#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "plot/view_box.h"

namespace tl {

namespace {

bool Skipped(const GeoFigure* figure, FigureWalk::Kind kind) {
    if (kind == FigureWalk::Kind::kRaw) return false;
    if (figure->IsDeleted()) return true;
    return kind == FigureWalk::Kind::kUnflagged && (figure->FlagsA() & kGeoASkipped) != 0;
}

void SetStateOf(GeoFigure* figure, int state) { figure->SetUndoState(state); }

}  // namespace

// --- walks ------------------------------------------------------------------

GeoFigure* FigureWalk::Next() {
    while (at_ < list_->handles_.size()) {
        auto* figure = static_cast<GeoFigure*>(list_->handles_[at_++].Get());
        if (!Skipped(figure, kind_)) return figure;
    }
    return nullptr;
}

GeoFigure* FigureList::WalkFrom(std::size_t index, FigureWalk::Kind kind) {
    for (; index < handles_.size(); ++index) {
        auto* figure = static_cast<GeoFigure*>(handles_[index].Get());
        if (Skipped(figure, kind)) continue;
        cursor_ = index + 1;
        return figure;
    }
    cursor_ = handles_.size();
    return nullptr;
}

GeoFigure* FigureList::First() { return WalkFrom(0, FigureWalk::Kind::kVisible); }
GeoFigure* FigureList::Next() { return WalkFrom(cursor_, FigureWalk::Kind::kVisible); }
GeoFigure* FigureList::FirstRaw() { return WalkFrom(0, FigureWalk::Kind::kRaw); }
GeoFigure* FigureList::NextRaw() { return WalkFrom(cursor_, FigureWalk::Kind::kRaw); }
GeoFigure* FigureList::FirstUnflagged() { return WalkFrom(0, FigureWalk::Kind::kUnflagged); }
GeoFigure* FigureList::NextUnflagged() { return WalkFrom(cursor_, FigureWalk::Kind::kUnflagged); }

std::vector<GeoFigure*> FigureList::VisibleNow() const {
    std::vector<GeoFigure*> out;
    for (GeoFigure* figure : Visible()) out.push_back(figure);
    return out;
}

int FigureList::Count() const {
    int n = 0;
    for (GeoFigure* figure : Visible()) {
        (void)figure;
        ++n;
    }
    return n;
}

GeoFigure* FigureList::At(int index) const {
    if (index < 0 || index >= Size()) return nullptr;
    return static_cast<GeoFigure*>(handles_[static_cast<std::size_t>(index)].Get());
}

bool FigureList::Contains(const GeoFigure* figure) const {
    for (const OsRefHandle& h : handles_) {
        if (h.Get() == figure) return true;
    }
    return false;
}

// --- membership ---------------------------------------------------------------

FigureList::~FigureList() { Clear(); }

void FigureList::Append(GeoFigure* figure) {
    if (figure == nullptr) return;
    handles_.emplace_back(figure);
}

void FigureList::Prepend(GeoFigure* figure) { InsertAfter(-1, figure); }

void FigureList::InsertAfter(int index, GeoFigure* figure) {
    if (figure == nullptr) return;
    if (index >= Size() - 1) {
        Append(figure);
        return;
    }
    const auto at = static_cast<std::size_t>(index + 1);
    handles_.insert(handles_.begin() + static_cast<std::ptrdiff_t>(at), OsRefHandle(figure));
    if (at < cursor_) ++cursor_;
}

void FigureList::InsertOrdered(GeoFigure* figure) {
    if (figure == nullptr) return;
    const int shapeClass = figure->ShapeClass();
    int at = 0;
    while (at < Size() && At(at)->ShapeClass() < shapeClass) ++at;
    InsertAfter(at - 1, figure);
}

bool FigureList::ReplaceItem(GeoFigure* old, GeoFigure* figure) {
    for (OsRefHandle& h : handles_) {
        if (h.Get() != old) continue;
        // Assign counts the new figure before the old one is let go.
        h.Assign(figure);
        return true;
    }
    return false;
}

bool FigureList::Remove(GeoFigure* figure) {
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        if (handles_[i].Get() != figure) continue;
        // Out of the list first: letting go may delete the figure, and with
        // it figures that walk this list.
        OsRefHandle gone = std::move(handles_[i]);
        handles_.erase(handles_.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < cursor_) --cursor_;
        gone.Release();
        return true;
    }
    return false;
}

bool FigureList::TakeFirst(OsRefHandle& out) {
    if (handles_.empty()) return false;
    OsRefHandle first = std::move(handles_.front());
    handles_.erase(handles_.begin());
    if (cursor_ > 0) --cursor_;
    out = std::move(first);
    return true;
}

void FigureList::Clear() {
    std::vector<OsRefHandle> gone;
    gone.swap(handles_);
    cursor_ = 0;
    gone.clear();
}

bool FigureList::Purge(GeoSheetServices* store) {
    std::vector<GeoFigure*> deleted;
    for (GeoFigure* figure : Raw())
        if (figure->IsDeleted()) deleted.push_back(figure);
    for (GeoFigure* figure : deleted) {
        if (store != nullptr && figure->LabelText()[0] != '\0') store->ReleaseLabel(figure->GetLabel());
        figure->DetachLinks();
        figure->MarkChanged();
    }
    bool any = false;
    for (GeoFigure* figure : deleted) any = Remove(figure) || any;
    return any;
}

// --- broadcasts ---------------------------------------------------------------

void FigureList::PropagateDeletedAll() {
    for (GeoFigure* f : VisibleNow()) f->InheritDeletion();
}
void FigureList::PropagateMarkedAll() {
    for (GeoFigure* f : VisibleNow()) f->InheritSelection();
}
void FigureList::PassDeletedMarkAll() {
    for (GeoFigure* f : VisibleNow()) {
        f->PassDeletedMark();
        f->RequestParentDeletion();
    }
}
void FigureList::KeepPartsAll() {
    for (GeoFigure* f : VisibleNow()) f->CancelParentDeletion();
}
void FigureList::DetachAll() {
    for (GeoFigure* f : VisibleNow()) f->DetachLinks();
}
void FigureList::MarkDisposableAll() {
    for (GeoFigure* f : VisibleNow()) f->MarkDelete();
}
void FigureList::UnmarkPartsAll() {
    for (GeoFigure* f : VisibleNow()) f->ClearPointRequests();
}
void FigureList::MarkParentsAll() {
    for (GeoFigure* f : VisibleNow()) f->AfterMove();
}
void FigureList::TransformByAll(const GeoMatrix3& m) {
    for (GeoFigure* f : VisibleNow()) f->Transform(m);
}
void FigureList::DrawAll(PlotCanvas& canvas) {
    for (GeoFigure* f : VisibleNow()) f->Draw(canvas);
}
void FigureList::DrawSelectedAll(PlotCanvas& canvas) {
    for (GeoFigure* f : VisibleNow()) f->DrawSelection(canvas);
}

// --- flags and states -----------------------------------------------------------

void FigureList::ClearMark2And3() {
    for (GeoFigure* f : Visible())
        f->SetFlagsA(static_cast<std::uint16_t>(f->FlagsA() & ~(kGeoADeleteMark | kGeoADeleteRequest)));
}

int FigureList::CountDeleteMarked() const {
    int n = 0;
    for (GeoFigure* f : Visible())
        if ((f->FlagsA() & kGeoADeleteMark) != 0) ++n;
    return n;
}

void FigureList::MarkAll(bool on) {
    for (GeoFigure* f : Visible())
        f->SetFlagsB(static_cast<std::uint16_t>(on ? f->FlagsB() | kGeoBSelected : f->FlagsB() & ~kGeoBSelected));
}

void FigureList::SetCopyMarkAll(bool on) {
    for (GeoFigure* f : Visible())
        f->SetFlagsB(static_cast<std::uint16_t>(on ? f->FlagsB() | kGeoBInherited : f->FlagsB() & ~kGeoBInherited));
}

void FigureList::PromoteDeletions() {
    for (GeoFigure* f : Visible()) {
        if ((f->FlagsA() & kGeoADeleteRequest) != 0) f->SetFlagsA(f->FlagsA() | kGeoADeleteMark);
        if ((f->FlagsA() & kGeoADeleteMark) != 0) SetStateOf(f, 1);
    }
}

void FigureList::RefreshAll() {
    for (GeoFigure* f : Raw()) {
        f->SaveState();
        SetStateOf(f, 0);
    }
}

bool FigureList::SwapHiddenStates() {
    bool any = false;
    for (GeoFigure* f : Raw()) {
        switch (f->UndoState()) {
            case 1:
                SetStateOf(f, 2);
                any = true;
                break;
            case 2:
                SetStateOf(f, 1);
                any = true;
                break;
            default:
                f->SwapState();
                SetStateOf(f, 0);
                break;
        }
    }
    return any;
}

// --- queries --------------------------------------------------------------------

bool FigureList::AnyAcceptedBy(const GeoFigure* figure) const {
    if (figure == nullptr) return false;
    for (GeoFigure* f : Visible())
        if (figure->Accepts(f)) return true;
    return false;
}

bool FigureList::GetBoundingBox(ViewBox& out, bool onlySelected, int option) const {
    bool any = false;
    for (GeoFigure* figure : Visible()) {
        ViewBox box;
        if (onlySelected && figure->IsSelected() == 0) continue;
        if (!figure->GetBoundingBox(box, option)) continue;
        if (any) {
            out.IncludeBox(box);
        } else {
            out = box;
            any = true;
        }
    }
    return any;
}

bool FigureList::IsShadedArea(const GeoFigure* f) const {
    if (f->IsDefined() == 0 || !f->IsVisible()) return false;
    if (f->TypeCode() == GeoType::kRegion) return true;
    const int code = f->TypeCode();
    return (f->FlagsC() & kGeoCAreaShown) != 0 &&
           (code == GeoType::kEllipseByPoints || code == GeoType::kCircleByPoints ||
            code == GeoType::kEllipseArc);
}

int FigureList::CountShaded() const {
    int n = 0;
    for (GeoFigure* f : Visible())
        if (IsShadedArea(f)) ++n;
    return n;
}

// Circles and ellipses; a shaded hyperbola or parabola has no area or
// perimeter and adds nothing. Regions add theirs as their class comes.
BcdValue FigureList::SumShadedAreas() const {
    BcdValue sum = BcdValue::BcdValFromInt(0);
    for (GeoFigure* f : Visible()) {
        if (!IsShadedArea(f)) continue;
        BcdValue v;
        if (const auto* circle = dynamic_cast<const GeoCircle*>(f); circle != nullptr)
            sum = BcdValAdd(sum, circle->Area());
        else if (const auto* conic = dynamic_cast<const GeoEllipse*>(f); conic != nullptr && conic->Area(v))
            sum = BcdValAdd(sum, v);
    }
    return sum;
}

BcdValue FigureList::SumShadedPerimeters() const {
    BcdValue sum = BcdValue::BcdValFromInt(0);
    for (GeoFigure* f : Visible()) {
        if (!IsShadedArea(f)) continue;
        BcdValue v;
        if (const auto* circle = dynamic_cast<const GeoCircle*>(f); circle != nullptr)
            sum = BcdValAdd(sum, circle->Perimeter());
        else if (const auto* conic = dynamic_cast<const GeoEllipse*>(f);
                 conic != nullptr && conic->Perimeter(v))
            sum = BcdValAdd(sum, v);
    }
    return sum;
}

void FigureList::DuplicateSelected(FigureList& target) {
    const std::vector<GeoFigure*> figures = VisibleNow();
    for (GeoFigure* f : figures) f->ClearCopy();
    for (GeoFigure* f : figures)
        if (f->IsSelected() != 0 || (f->FlagsB() & kGeoBInherited) != 0) f->CopyInto(target);
}

// --- stored form ------------------------------------------------------------------

void FigureList::Write(DataOutStream& out) const {
    out.WriteByte(kListVersion);
    for (GeoFigure* f : VisibleNow()) out.WriteObject(f);
    out.WriteU32(0);
}

std::int32_t FigureList::Read(DataInStream& in, bool attach, OsRefHandle* failed) {
    const std::uint16_t mode = in.SwapMode(0);
    in.SwapMode(mode);
    // Every way out puts the caller's mode word back.
    struct ModeGuard {
        DataInStream& in;
        std::uint16_t mode;
        ~ModeGuard() { in.SwapMode(mode); }
    } guard{in, mode};
    if (mode > 3) {
        const auto version = static_cast<std::int8_t>(in.ReadByte());
        in.SwapMode(static_cast<std::uint16_t>(static_cast<std::int16_t>(version)));
    }
    while (in.IsGood()) {
        StoredObject* object = in.ReadObject();
        if (in.HasError()) {
            auto* figure = dynamic_cast<GeoFigure*>(object);
            if (failed != nullptr && figure != nullptr && !figure->IsBeingRead()) {
                failed->Assign(figure);
            } else {
                // Freed unless another figure holds it.
                OsRefHandle dropped(figure);
            }
            break;
        }
        if (object == nullptr) break;
        auto* figure = dynamic_cast<GeoFigure*>(object);
        // A reference to an object of another kind, or to a figure whose own
        // record is still being read, is damaged data.
        if (figure == nullptr || figure->IsBeingRead()) {
            in.LatchError(kStreamErrUnknownData);
            break;
        }
        Append(figure);
        figure->HoldPendingLinks();
        if (attach) figure->OnLoadAttach();
        // A measurement of the selection's totals measures this list.
        if (auto* measure = dynamic_cast<GeoMeasureFigure*>(figure); measure != nullptr) measure->AttachFigureList(*this);
    }
    return in.GetError();
}

}  // namespace tl
