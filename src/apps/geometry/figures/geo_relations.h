// The relation classes, one per type code. They differ in their class code,
// the weight their run-time constructor sets, the data they store behind the
// parents and how they copy, delete and answer their values.
#pragma once

#include <cstdint>
#include <new>

#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"

namespace tl {

// The value a point-on-curve relation is made with and loaded with.
inline constexpr std::int32_t kGeoLoadedParameter = 72;

// Relations that store nothing of their own.
template <int Code, int Class, int Weighs, bool Disposable, bool Copied = true>
class GeoPlainRelation : public GeoDependentFigure {
public:
    GeoPlainRelation() = default;
    GeoPlainRelation(GeoFigure* a, GeoFigure* b) : GeoDependentFigure(a, b) { SetWeight(Weighs); }
    int TypeCode() const override { return Code; }
    int ShapeClass() const override { return Class; }
    void MarkDelete() override {
        if (Disposable) GeoDependentFigure::MarkDelete();
    }
    GeoDependentFigure* MakeForParents(GeoFigure* a, GeoFigure* b) const override {
        if (!Copied) return nullptr;
        return new (std::nothrow) GeoPlainRelation(a, b);
    }
};

using GeoDependent27 = GeoPlainRelation<GeoType::kPointOn, 21, 1, true>;
using GeoDependent28 = GeoPlainRelation<GeoType::kCircleTangency, 21, 1, true>;
using GeoDependent37 = GeoPlainRelation<GeoType::kCircleCentre, 18, 2, false>;
using GeoDependent38 = GeoPlainRelation<GeoType::kEllipseCentre, 19, 2, false>;
using GeoDependent39 = GeoPlainRelation<GeoType::kEllipseAxisPoint, 20, 1, false>;
using GeoDependent41 = GeoPlainRelation<GeoType::kTransformSource, 26, 2, true, false>;
using GeoDependent46 = GeoPlainRelation<GeoType::kGroupPoint, 24, 2, true>;
using GeoDependent50 = GeoPlainRelation<GeoType::kIntersectionPair, 32, 0, true>;
using GeoDependent55 = GeoPlainRelation<GeoType::kPolygonCentre, 33, 2, false>;
using GeoDependent62 = GeoPlainRelation<GeoType::kDirectrix, 36, 1, false>;
using GeoDependent63 = GeoPlainRelation<GeoType::kConicTangency, 37, 1, true>;

// Both parents are ready.
bool GeoBothParentsReady(const GeoDependentFigure& relation);

// A held length or distance (29); weighs 2 between two line-like figures.
class GeoDependent29 : public GeoDependentFigure {
public:
    GeoDependent29() = default;
    GeoDependent29(GeoFigure* a, GeoFigure* b, const BcdValue& value);
    int TypeCode() const override { return GeoType::kHeldLength; }
    int ShapeClass() const override { return 21; }
    int IsSpecialKind() const override { return 1; }
    int IsDefined() const override { return GeoBothParentsReady(*this) ? 1 : 0; }
    // Stores the held value and marks the value set.
    void SetParameter(BcdValue value) override;
    BcdValue ExtraValue() const override { return value_; }
    int HoldsDistance() const override { return 1; }
    GeoDependentFigure* MakeForParents(GeoFigure* a, GeoFigure* b) const override;
    // The distance of the parents as they stand now.
    BcdValue CurrentValue() const;

protected:
    void WriteExtras(DataOutStream& out) override;
    void ReadExtras(DataInStream& in) override;

private:
    BcdValue value_;
};

// A held angle between two line-like figures (33), with the two bits that
// say which of the angles the lines form is meant.
class GeoDependent33 : public GeoDependentFigure {
public:
    GeoDependent33() = default;
    GeoDependent33(GeoFigure* a, GeoFigure* b, const BcdValue& angle);
    int TypeCode() const override { return GeoType::kHeldAngle; }
    int ShapeClass() const override { return 22; }
    int IsSpecialKind() const override { return 1; }
    int IsDefined() const override { return GeoBothParentsReady(*this) ? 1 : 0; }
    void SetParameter(BcdValue value) override;
    BcdValue ExtraValue() const override { return angle_; }
    GeoDependentFigure* MakeForParents(GeoFigure* a, GeoFigure* b) const override;
    int ChoiceBits() const { return choice_; }

protected:
    void WriteExtras(DataOutStream& out) override;
    void ReadExtras(DataInStream& in) override;

private:
    BcdValue angle_;
    // Bit 0 and bit 1.
    int choice_ = 0;
};

// A held direction of one figure (34) or the components of a vector between
// two points (48): a point stored behind the parents.
class GeoDependentWithPoint : public GeoDependentFigure {
public:
    GeoDependentWithPoint(int code, int shapeClass) : code_(code), class_(shapeClass) {}
    GeoDependentWithPoint(int code, int shapeClass, int weight, GeoFigure* a, GeoFigure* b, const BcdPoint& point);
    int TypeCode() const override { return code_; }
    int ShapeClass() const override { return class_; }
    void GetDirection(BcdPoint& out) const override { out = point_; }
    const BcdPoint& Point() const { return point_; }

protected:
    void WriteExtras(DataOutStream& out) override;
    void ReadExtras(DataInStream& in) override;

private:
    int code_;
    int class_;
    BcdPoint point_;
};

class GeoDependent34 : public GeoDependentWithPoint {
public:
    GeoDependent34() : GeoDependentWithPoint(GeoType::kHeldDirection, 23) {}
    GeoDependent34(GeoFigure* parent, const BcdPoint& point)
        : GeoDependentWithPoint(GeoType::kHeldDirection, 23, 1, parent, nullptr, point) {}
    int IsSpecialKind() const override { return 1; }
    int IsDefined() const override { return parentA_ != nullptr ? parentA_->IsDefined() : 0; }
    // Stands on the first parent alone.
    GeoDependentFigure* MakeForParents(GeoFigure* a, GeoFigure* b) const override {
        (void)b;
        return new (std::nothrow) GeoDependent34(a, Point());
    }
};

class GeoDependent48 : public GeoDependentWithPoint {
public:
    GeoDependent48() : GeoDependentWithPoint(GeoType::kHeldComponents, 29) {}
    GeoDependent48(GeoFigure* a, GeoFigure* b, const BcdPoint& point)
        : GeoDependentWithPoint(GeoType::kHeldComponents, 29, 2, a, b, point) {}
    GeoDependentFigure* MakeForParents(GeoFigure* a, GeoFigure* b) const override {
        return new (std::nothrow) GeoDependent48(a, b, Point());
    }
};

// A held area, circumference or radius of one figure (36); never copied.
class GeoDependent36 : public GeoDependentFigure {
public:
    GeoDependent36() = default;
    GeoDependent36(GeoFigure* parent, const BcdValue& value);
    int TypeCode() const override { return GeoType::kHeldSize; }
    int ShapeClass() const override { return 27; }
    int IsSpecialKind() const override { return 1; }
    int IsDefined() const override { return parentA_ != nullptr ? parentA_->IsDefined() : 0; }
    // The value alone; the flags stay.
    void SetParameter(BcdValue value) override { value_ = value; }
    void GetScalar(BcdValue& out) const override { out = value_; }
    BcdValue ExtraValue() const override { return value_; }

protected:
    void WriteExtras(DataOutStream& out) override;
    void ReadExtras(DataInStream& in) override;

private:
    BcdValue value_;
};

// The two relations that bind a mapped figure and its image to their
// transformation (40); each is the other's partner, and each lists its
// partner among its own dependents.
class GeoDependent40 : public GeoDependentFigure {
public:
    GeoDependent40() = default;
    GeoDependent40(GeoFigure* transform, GeoFigure* figure, std::int32_t value);
    int TypeCode() const override { return GeoType::kImageLink; }
    int ShapeClass() const override { return 25; }
    void PassDeletedMark() override;
    void CancelParentDeletion() override {}
    void DetachLinks() override;
    GeoDependentFigure* MakeForParents(GeoFigure* a, GeoFigure* b) const override {
        (void)a;
        (void)b;
        return nullptr;
    }
    // The partner enters this relation's dependents; a partner read from a
    // stream enters them when the relation is attached after loading.
    void SetPartner(GeoDependent40* partner);
    void OnLoadAttach() override;
    GeoDependent40* Partner() const { return partner_; }
    // 1 for the source's relation, 0 for the image's.
    std::int32_t Value() const { return value_; }

protected:
    void WriteExtras(DataOutStream& out) override;
    void ReadExtras(DataInStream& in) override;

private:
    GeoDependent40* partner_ = nullptr;
    OsRefHandle readPartner_;
    std::int32_t value_ = 0;
};

// A point held on a curve (49); the value tells the construction how.
class GeoDependent49 : public GeoDependentFigure {
public:
    explicit GeoDependent49(std::int32_t value = kGeoLoadedParameter) : value_(value) {}
    GeoDependent49(GeoFigure* point, GeoFigure* curve, std::int32_t value);
    int TypeCode() const override { return GeoType::kHeldOnCurve; }
    int ShapeClass() const override { return 30; }
    int IsDefined() const override { return GeoBothParentsReady(*this) ? 1 : 0; }
    GeoDependentFigure* MakeForParents(GeoFigure* a, GeoFigure* b) const override;
    std::int32_t Value() const { return value_; }

protected:
    void WriteExtras(DataOutStream& out) override;
    void ReadExtras(DataInStream& in) override;

private:
    std::int32_t value_;
};

// The parameter of a point along a curve (53), with the range the user gave
// it; never copied by the copy pass.
class GeoDependent53 : public GeoDependentFigure {
public:
    GeoDependent53() = default;
    // The current parameter is where the curve projects the point; the
    // initial one starts there too.
    GeoDependent53(GeoFigure* point, GeoFigure* curve, const BcdValue& initial, const BcdValue& start,
                   const BcdValue& end);
    int TypeCode() const override { return GeoType::kCurveParameter; }
    int ShapeClass() const override { return 31; }
    int IsDefined() const override { return GeoBothParentsReady(*this) ? 1 : 0; }
    GeoFigure* CopyInto(FigureList& list) override {
        (void)list;
        return nullptr;
    }
    GeoDependentFigure* MakeForParents(GeoFigure* a, GeoFigure* b) const override;

    // (x - start) / (end - start); 0 when the range is tiny.
    BcdValue FractionOf(const BcdValue& x) const;
    BcdValue CurrentFraction() const { return FractionOf(current_); }
    BcdValue InitialFraction() const { return FractionOf(initial_); }
    void SetFromFraction(const BcdValue& t);
    void Resync();
    // 1 when both texts give finite numbers below a million in magnitude,
    // which are stored; 0, nothing changed, for any other.
    int SetRange(const MbString& startText, const MbString& endText);
    MbString StartText() const;
    MbString EndText() const;

    std::int32_t Parameter() const { return parameter_; }
    const BcdValue& Initial() const { return initial_; }
    const BcdValue& Current() const { return current_; }
    const BcdValue& Start() const { return start_; }
    const BcdValue& End() const { return end_; }
    // The animation's step along the range and the driving parameter it moves.
    const BcdValue& Increment() const { return fourth_; }
    void SetIncrement(const BcdValue& v) { fourth_ = v; }
    void SetInitial(const BcdValue& v) { initial_ = v; }
    // The point was placed at the driving parameter: that is where it stands.
    void SetCurrent(const BcdValue& v) { current_ = v; }
    // Undo gives the parameters back with the rest of the sheet, or the
    // point would go straight back to where the undone edit drove it.
    void SaveState() override;
    int SwapState() override;

protected:
    void WriteExtras(DataOutStream& out) override;
    void ReadExtras(DataInStream& in) override;

private:
    bool OnAngleCurve() const;
    BcdValue ProjectedParameter() const;

    BcdValue savedInitial_;
    BcdValue savedCurrent_;

    std::int32_t parameter_ = kGeoLoadedParameter;
    BcdValue initial_;
    BcdValue current_;
    BcdValue start_;
    BcdValue end_;
    BcdValue fourth_;
};

// A vertex (56) or a defining point of a focal conic (60) with its index.
template <int Code, int Class>
class GeoIndexedRelation : public GeoDependentFigure {
public:
    GeoIndexedRelation() = default;
    GeoIndexedRelation(GeoFigure* a, GeoFigure* b, std::int32_t value) : GeoDependentFigure(a, b), value_(value) {
        SetWeight(2);
    }
    int TypeCode() const override { return Code; }
    int ShapeClass() const override { return Class; }
    void MarkDelete() override {}
    GeoDependentFigure* MakeForParents(GeoFigure* a, GeoFigure* b) const override {
        return new (std::nothrow) GeoIndexedRelation(a, b, value_);
    }
    std::int32_t Value() const { return value_; }

protected:
    void WriteExtras(DataOutStream& out) override { out.WriteU32(static_cast<std::uint32_t>(value_)); }
    void ReadExtras(DataInStream& in) override {
        const auto value = static_cast<std::int32_t>(in.ReadU32());
        if (!in.HasError()) value_ = value;
    }

private:
    std::int32_t value_ = 0;
};

using GeoDependent56 = GeoIndexedRelation<GeoType::kPolygonVertex, 34>;
using GeoDependent60 = GeoIndexedRelation<GeoType::kFocalPoint, 35>;

// The figure makers of the relation codes, for the factory.
GeoFigure* GeoMakeRelation(int code);

}  // namespace tl
