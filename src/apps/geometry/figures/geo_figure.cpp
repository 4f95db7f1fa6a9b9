#include "apps/geometry/figures/geo_figure.h"

#include <cstring>
#include <utility>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "plot/view_box.h"

namespace tl {

GeoFigure::GeoFigure() : flagsA_(kGeoAValueSet | (2 << kGeoAWeightShift)) {
    flagsB_ = kGeoBDefined | kGeoBNoAttachment | kGeoBVisible;
    flagsC_ = kGeoCBit2;
}

GeoFigure::~GeoFigure() = default;

int GeoTrimName(GeoFigure& figure, const MbString& name) {
    int length = name.ByteLength();
    int chars = name.CharCount();
    const char* text = name.Text();
    while (chars - 1 > 0 && length > kGeoLabelBytes) {
        length = static_cast<int>(name.CharPtrAt(chars - 1) - text);
        --chars;
    }
    // A lone character never exceeds two bytes; the bound only guards the
    // buffer against a string that miscounts.
    if (length > kGeoLabelBytes) length = kGeoLabelBytes;
    if (length < 0) length = 0;
    if (length > 0) std::memcpy(figure.label_, text, static_cast<std::size_t>(length));
    figure.label_[length] = '\0';
    return length;
}

void GeoFigure::SetWeight(int w) {
    flagsA_ = static_cast<std::uint16_t>((flagsA_ & ~kGeoAWeightMask) | ((w << kGeoAWeightShift) & kGeoAWeightMask));
}

void GeoFigure::SetUndoState(int state) {
    flagsA_ = static_cast<std::uint16_t>((flagsA_ & ~kGeoAUndoMask) | ((state << 13) & kGeoAUndoMask));
}

void GeoFigure::CopyStyleFrom(const GeoFigure& other) {
    constexpr std::uint16_t kStyle = kGeoBLabelShown | kGeoBPenMask | kGeoBVisible;
    flagsB_ = static_cast<std::uint16_t>((flagsB_ & ~kStyle) | (other.flagsB_ & kStyle));
}

BcdPoint GeoFigure::GetCentre() const {
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    return BcdPoint(x, y);
}

// --- undo ---------------------------------------------------------------------

void GeoFigure::SaveState() {
    savedB_ = flagsB_;
    savedC_ = flagsC_;
    std::memcpy(savedLabel_, label_, sizeof label_);
}

int GeoFigure::SwapState() {
    std::swap(flagsB_, savedB_);
    std::swap(flagsC_, savedC_);
    char held[sizeof label_];
    std::memcpy(held, label_, sizeof label_);
    std::memcpy(label_, savedLabel_, sizeof label_);
    std::memcpy(savedLabel_, held, sizeof label_);
    return 0;
}

// --- dependents ---------------------------------------------------------------

FigureList& GeoFigure::EnsureDependents() {
    if (!dependents_) dependents_ = std::make_unique<FigureList>();
    return *dependents_;
}

void GeoFigure::AddDependent(GeoFigure* figure) { EnsureDependents().InsertOrdered(figure); }

void GeoFigure::RemoveDependent(GeoFigure* figure) {
    if (dependents_) dependents_->Remove(figure);
}

GeoFigure* GeoFigure::FirstDependent() const { return dependents_ ? dependents_->First() : nullptr; }
GeoFigure* GeoFigure::NextDependent() const { return dependents_ ? dependents_->Next() : nullptr; }
GeoFigure* GeoFigure::FirstUnskippedDependent() const {
    return dependents_ ? dependents_->FirstUnflagged() : nullptr;
}
GeoFigure* GeoFigure::NextUnskippedDependent() const {
    return dependents_ ? dependents_->NextUnflagged() : nullptr;
}

GeoFigure* GeoFigure::DependentFrom(int& index, bool unskipped) const {
    if (!dependents_) return nullptr;
    while (index < dependents_->Size()) {
        GeoFigure* f = dependents_->At(index++);
        if (f == nullptr || f->IsDeleted()) continue;
        if (unskipped && (f->FlagsA() & kGeoASkipped) != 0) continue;
        return f;
    }
    return nullptr;
}

GeoFigure* GeoFigure::FindDependentByShapeClass(int shapeClass) const {
    for (int i = 0; GeoFigure* f = DependentFrom(i);) {
        if (f->ShapeClass() == shapeClass) return f;
    }
    return nullptr;
}

GeoFigure* GeoFigure::FindDependentType53() const {
    for (int i = 0; GeoFigure* f = DependentFrom(i);) {
        if (f->TypeCode() == GeoType::kCurveParameter) return f;
    }
    return nullptr;
}

bool GeoFigure::HasType27DependentWith(const GeoFigure* key) const {
    for (int i = 0; GeoFigure* f = DependentFrom(i);) {
        auto* link = dynamic_cast<GeoDependentFigure*>(f);
        if (link != nullptr && f->TypeCode() == GeoType::kPointOn && link->ParentA() == key)
            return true;
    }
    return false;
}

GeoFigure* GeoFigure::FindType40Target(const GeoFigure* key) const {
    if (key == nullptr) return nullptr;
    for (int i = 0; GeoFigure* f = DependentFrom(i);) {
        auto* link = dynamic_cast<GeoDependent40*>(f);
        if (link == nullptr || link->ParentA() != key) continue;
        const GeoDependent40* partner = link->Partner();
        if (partner != nullptr && partner->ParentA() == key) return partner->ParentB();
    }
    return nullptr;
}

bool GeoFigure::IsLinkedToByType(const GeoFigure* other, int type) const {
    if (other == nullptr) return false;
    for (int i = 0; GeoFigure* f = DependentFrom(i, true);) {
        auto* link = dynamic_cast<GeoDependentFigure*>(f);
        if (link == nullptr || (type >= 0 && f->TypeCode() != type)) continue;
        if (GeoDependentFigure::OtherParent(*link, this) == other) {
            return true;
        }
    }
    return false;
}

namespace {

// The other parents of two dependents of the figure; null where a figure is
// no dependent of it.
void OtherParents(const GeoFigure* figure, GeoFigure* first, GeoFigure* second, GeoFigure*& p, GeoFigure*& q) {
    auto* a = dynamic_cast<GeoDependentFigure*>(first);
    auto* b = dynamic_cast<GeoDependentFigure*>(second);
    p = a != nullptr ? GeoDependentFigure::OtherParent(*a, figure) : nullptr;
    q = b != nullptr ? GeoDependentFigure::OtherParent(*b, figure) : nullptr;
}

}  // namespace

bool GeoFigure::NotYetLinked(GeoFigure* first, GeoFigure* second) const {
    GeoFigure* p = nullptr;
    GeoFigure* q = nullptr;
    OtherParents(this, first, second, p, q);
    if (p == nullptr || q == nullptr) return true;
    if (p->ShapeClass() == 1 || q->ShapeClass() == 1) return !p->IsLinkedTo(q);
    return !p->IsLinkedToByType(q, GeoType::kCircleCentre);
}

bool GeoFigure::NotLinkedVia62(GeoFigure* first, GeoFigure* second) const {
    GeoFigure* p = nullptr;
    GeoFigure* q = nullptr;
    OtherParents(this, first, second, p, q);
    return p == nullptr || !p->IsLinkedToByType(q, GeoType::kDirectrix);
}

int GeoFigure::CountWeight() const {
    int sum = 0;
    for (int i = 0; GeoFigure* f = DependentFrom(i, true);) sum += f->Weight();
    if ((flagsC_ & (kGeoCFixed | kGeoCFixed2)) != 0) sum += 2;
    return sum;
}

void GeoFigure::StoreWeight() {
    int sum = 0;
    for (int i = 0; GeoFigure* f = DependentFrom(i);) sum += f->Weight();
    if ((flagsC_ & (kGeoCFixed | kGeoCFixed2)) != 0) sum += 2;
    weightSum_ = sum;
}

void GeoFigure::RecountWeight() {
    flagsA_ = static_cast<std::uint16_t>(flagsA_ & ~(kGeoASkipped | kGeoABit8));
    StoreWeight();
}

// --- defaults of the kinds' operations ----------------------------------------

GeoFigure* GeoFigure::MakeImage(GeoFigure* transform) {
    (void)transform;
    return nullptr;
}

GeoFigure* GeoFigure::CopyInto(FigureList& list) {
    (void)list;
    return nullptr;
}

GeoFigure* GeoFigure::AdoptCopy(GeoFigure* copy, FigureList& list) {
    copy->flagsA_ = flagsA_;
    copy->flagsB_ = flagsB_;
    copy->flagsC_ = flagsC_;
    list.Append(copy);
    SetCopyMemo(copy);
    return copy;
}

bool GeoFigure::MakeAttachment(GeoFigure** out, bool create) {
    (void)create;
    if (out != nullptr) *out = nullptr;
    return false;
}

void GeoFigure::GetRadius(BcdValue& out) const {
    BcdValue x;
    BcdValue y;
    GetCircle(x, y, out);
}

void GeoFigure::GetDirection(BcdPoint& out) const { out = BcdPoint(BcdValue::BcdValFromInt(1), BcdValue()); }

void GeoFigure::GetLine(GeoLineEq& out) const { out = GeoLineEq(BcdValue::BcdValFromInt(1), BcdValue(), BcdValue()); }

void GeoFigure::GetCircle(BcdValue& x, BcdValue& y, BcdValue& r) const {
    x = BcdValue();
    y = BcdValue();
    r = BcdValue::BcdValFromInt(1);
}

void GeoFigure::MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) {
    (void)store;
    (void)transform;
    (void)fixed;
}

void GeoFigure::MapInto(GeoFigure* target, const GeoMatrix3& m, bool inverse, int mode) {
    (void)target;
    (void)m;
    (void)inverse;
    (void)mode;
}

bool GeoFigure::GetBoundingBox(ViewBox& out, int flag) const {
    (void)out;
    (void)flag;
    return false;
}

void GeoFigure::DrawSelection(PlotCanvas& canvas) {
    if (IsDefined() == 0 || !IsVisible()) return;
    if (IsSelected() != 0 || (flagsB_ & kGeoBAlwaysMarks) != 0) DrawMarks(canvas, 1);
}

int GeoFigure::IntersectsView(const ViewBox& box, int argument) const {
    (void)box;
    (void)argument;
    return 0;
}

bool GeoFigure::CanMerge(const GeoFigure* figure) const {
    return figure != nullptr && figure->ShapeClass() == ShapeClass() && (flagsC_ & kGeoCFixed) == 0;
}

void GeoFigure::PointAtParameter(BcdPoint& out, const BcdValue& t) const {
    (void)t;
    out = BcdPoint();
}

void GeoFigure::NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const {
    (void)point;
    (void)parameter;
    GetPoint(out);
}

void GeoFigure::GetNumberFormat(int& mode, int& digits, bool fallback) const {
    (void)mode;
    (void)digits;
    (void)fallback;
}

bool GeoFigure::SetNumberFormat(int mode, int digits) {
    (void)mode;
    (void)digits;
    return false;
}

void GeoFigure::SetPinned(const PlotCanvas& view, bool flag) {
    (void)view;
    (void)flag;
}

void GeoFigure::MovePinned(int dx, int dy) {
    (void)dx;
    (void)dy;
}

}  // namespace tl
