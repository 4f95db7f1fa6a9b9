#include "apps/geometry/figures/geo_transform_figure.h"

#include <new>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_construction.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_relation_solvers.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"

namespace tl {

namespace {

void WriteReal(DataOutStream& out, const BcdValue& v) { out.WriteBcd(v.Real()); }

BcdValue ReadReal(DataInStream& in) {
    BcdValue v;
    in.ReadBcd(v.Real());
    return v;
}

// The first unskipped dependents, in list order.
GeoFigure* DependentAt(const GeoFigure& figure, int which) {
    int index = 0;
    GeoFigure* f = nullptr;
    for (int i = 0; i <= which; ++i) {
        f = figure.DependentFrom(index, true);
        if (f == nullptr) return nullptr;
    }
    return f;
}

template <class C, class... Args>
bool Make(GeoConstruction** out, bool create, Args... args) {
    if (create && out != nullptr) *out = new (std::nothrow) C(args...);
    return true;
}

}  // namespace

GeoTransformFigure::GeoTransformFigure(std::uint8_t flag)
    : current_(GeoMatrix3::Identity()), saved_(GeoMatrix3::Identity()), flag_(flag) {}

void GeoTransformFigure::Write(DataOutStream& out) {
    GeoFigure::Write(out);
    if (out.HasError()) return;
    for (const BcdValue& v : current_.m) WriteReal(out, v);
    for (const BcdValue& v : current_.n) WriteReal(out, v);
    WriteParameters(out);
}

void GeoTransformFigure::Read(DataInStream& in) {
    GeoFigure::Read(in);
    if (in.HasError()) return;
    GeoMatrix3 read = GeoMatrix3::Identity();
    for (BcdValue* half : {read.m, read.n}) {
        for (int i = 0; i < 9; ++i) {
            const BcdValue v = ReadReal(in);
            if (i < 6) half[i] = v;
        }
        half[6] = BcdValue();
        half[7] = BcdValue();
        half[8] = BcdValue::BcdValFromInt(1);
    }
    if (in.HasError()) return;
    read.UpdateDet();
    current_ = read;
    ReadParameters(in);
}

void GeoTransformFigure::InheritDeletion() {
    for (int i = 0;;) {
        GeoFigure* f = DependentFrom(i);
        if (f == nullptr) return;
        auto* link = dynamic_cast<GeoDependentFigure*>(f);
        if (link == nullptr || link->TypeCode() != GeoType::kTransformSource ||
            link->ParentA() != this)
            continue;
        GeoFigure* defining = link->ParentB();
        if (defining != nullptr && (defining->FlagsA() & kGeoADeleteMark) != 0) {
            flagsA_ |= kGeoADeleteMark;
            return;
        }
    }
}

void GeoTransformFigure::SaveState() {
    saved_ = current_;
    SaveParameters();
    GeoFigure::SaveState();
}

int GeoTransformFigure::SwapState() {
    std::swap(current_, saved_);
    SwapParameters();
    return GeoFigure::SwapState();
}

bool GeoTransformFigure::KeepsCircles() const { return flag_ != 0 || current_.IsSimilarity(); }

void GeoTransformFigure::MarkBuilt() {
    flagsA_ |= kGeoAValueSet;
    flagsB_ |= kGeoBDefined;
}

bool GeoTransformFigure::MakeConstruction(GeoConstruction** out, bool create) {
    if (out != nullptr) *out = nullptr;
    const int count = WeightSum();
    if (count == 0) return Make<FreeConstruction>(out, create, static_cast<GeoFigure*>(this));
    const int type = TypeCode();
    if (type == GeoType::kTransform) return false;
    GeoFigure* first = DependentAt(*this, 0);
    if (count == 2) {
        if (first == nullptr || first->ShapeClass() != 26) return false;
        auto* link = dynamic_cast<GeoDependentFigure*>(first);
        if (link == nullptr) return false;
        GeoFigure* defining = GeoDependentFigure::OtherParent(*link, this);
        if (defining == nullptr) return false;
        GeoFigure* self = this;
        switch (type) {
            case GeoType::kTranslation:
                return Make<TranslationFromVector>(out, create, defining, self);
            case GeoType::kReflection:
                return Make<ReflectionFromLine>(out, create, defining, self);
            default: return Make<TransformCentreFromPoint>(out, create, defining, self);
        }
    }
    if (count == 4 && type == GeoType::kReflection) {
        auto* a = dynamic_cast<GeoDependent40*>(first);
        auto* b = dynamic_cast<GeoDependent40*>(DependentAt(*this, 1));
        if (a == nullptr || b == nullptr) return false;
        GeoFigure* pa = GeoDependentFigure::OtherParent(*a, this);
        GeoFigure* pb = GeoDependentFigure::OtherParent(*b, this);
        if (pa == nullptr || pb == nullptr || pa->TypeCode() != GeoType::kPoint ||
            pb->TypeCode() != GeoType::kPoint)
            return false;
        if (a->Value() == 0) std::swap(pa, pb);
        GeoFigure* self = this;
        return Make<ReflectionFromTwoPoints>(out, create, pa, pb, self);
    }
    return false;
}

// --- the translation -------------------------------------------------------------

GeoTranslation::GeoTranslation(const BcdValue& x, const BcdValue& y) : vector_(x, y) { RecomputeMatrix(); }

void GeoTranslation::RecomputeMatrix() {
    current_ = GeoMatrix3::Translation(vector_);
    MarkBuilt();
}

void GeoTranslation::WriteParameters(DataOutStream& out) {
    WriteReal(out, vector_.x);
    WriteReal(out, vector_.y);
}

void GeoTranslation::ReadParameters(DataInStream& in) {
    BcdPoint p;
    p.x = ReadReal(in);
    p.y = ReadReal(in);
    if (!in.HasError()) vector_ = p;
}

// --- the reflection ----------------------------------------------------------------

GeoReflection::GeoReflection(const GeoLineEq& line) : line_(line) { RecomputeMatrix(); }

void GeoReflection::RecomputeMatrix() {
    // The mirror matrix wants a unit normal; the stored line stays as given.
    GeoLineEq unit = line_;
    unit.Normalize();
    current_ = GeoMatrix3::ReflectionInLine(unit);
    MarkBuilt();
}

void GeoReflection::WriteParameters(DataOutStream& out) {
    WriteReal(out, line_.a);
    WriteReal(out, line_.b);
    WriteReal(out, line_.c);
}

void GeoReflection::ReadParameters(DataInStream& in) {
    const BcdValue a = ReadReal(in);
    const BcdValue b = ReadReal(in);
    const BcdValue c = ReadReal(in);
    if (!in.HasError()) line_ = GeoLineEq(a, b, c);
}

// --- rotations and dilations ----------------------------------------------------------

GeoCentredTransform::GeoCentredTransform(const BcdPoint& centre, const BcdValue& parameter)
    : centre_(centre), parameter_(parameter) {}

void GeoCentredTransform::TransformBy(const GeoMatrix3& block) {
    centre_ = block.MapPoint(savedCentre_);
    RecomputeMatrix();
}

void GeoCentredTransform::WriteParameters(DataOutStream& out) {
    WriteReal(out, centre_.x);
    WriteReal(out, centre_.y);
    WriteReal(out, parameter_);
}

void GeoCentredTransform::ReadParameters(DataInStream& in) {
    BcdPoint p;
    p.x = ReadReal(in);
    p.y = ReadReal(in);
    const BcdValue r = ReadReal(in);
    if (in.HasError()) return;
    centre_ = p;
    parameter_ = r;
}

GeoRotation::GeoRotation(const BcdPoint& centre, const BcdValue& angle) : GeoCentredTransform(centre, angle) {
    RecomputeMatrix();
}

GeoDilation::GeoDilation(const BcdPoint& centre, const BcdValue& factor) : GeoCentredTransform(centre, factor) {
    RecomputeMatrix();
}

void GeoRotation::RecomputeMatrix() {
    current_ = GeoMatrix3::RotationAbout(parameter_, centre_);
    MarkBuilt();
}

void GeoDilation::RecomputeMatrix() {
    current_ = GeoMatrix3::ScalingAbout(parameter_, centre_);
    MarkBuilt();
}

}  // namespace tl
