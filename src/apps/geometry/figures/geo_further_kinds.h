// The further kinds as their constructors lay them down: the polygon, the
// transformations, the text figures and the dependent kinds that carry values
// of their own. Their records are read by the constructions' own code; until
// it is built the factory makes none of them.
#pragma once

#include <array>
#include <cstdint>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/os_ref_object.h"
#include "base/gui_point.h"
#include "base/ptr_list.h"
#include "plot/geo_matrix3.h"

namespace tl {

class GeoPolygon : public GeoFigure {
public:
    int TypeCode() const override { return 8; }
    int AttachClass() const override { return 14; }
    // The box of the figures of its first list; false when it has none.
    bool GetBoundingBox(ViewBox& out, int flag) const override;

    FigureList& Vertices() { return first_; }

protected:
    FigureList first_;
    FigureList second_;
    std::int32_t word_ = 0;
};

class GeoTransformFigure : public GeoFigure {
public:
    // Both transforms start as the identity.
    explicit GeoTransformFigure(std::uint8_t flag = 0);

    int TypeCode() const override { return 21; }
    const GeoMatrix3& Current() const { return current_; }
    void SetCurrent(const GeoMatrix3& m) { current_ = m; }
    const GeoMatrix3& Saved() const { return saved_; }
    std::uint8_t Flag() const { return flag_; }

protected:
    GeoMatrix3 current_;
    GeoMatrix3 saved_;
    std::uint8_t flag_;
};

// The transformation through two points (22); its direction is its first point.
class GeoTransformWithPoints : public GeoTransformFigure {
public:
    int TypeCode() const override { return 22; }
    void GetDirection(BcdPoint& out) const override { out = first_; }
    void SetPoints(const BcdPoint& first, const BcdPoint& second) {
        first_ = first;
        second_ = second;
    }

private:
    BcdPoint first_;
    BcdPoint second_;
};

// The base of the transformations 24 and 25: two points and two reals.
class GeoTransformByPoints : public GeoTransformFigure {
protected:
    BcdPoint first_;
    BcdPoint second_;
    BcdValue r1_;
    BcdValue r2_;
};

class GeoTransform24 : public GeoTransformByPoints {
public:
    int TypeCode() const override { return 24; }
    int ShapeClass() const override { return 7; }
};

class GeoTransform25 : public GeoTransformByPoints {
public:
    int TypeCode() const override { return 25; }
    int ShapeClass() const override { return 6; }
};

class GeoTextFigure : public GeoShapeFigure {
public:
    int TypeCode() const override { return 58; }
    int ShapeClass() const override { return 16; }
    bool IsPinned() const override { return pinned_ != 0; }
    void ClearNumberFormat() override {
        formatMode_ = -999;
        formatDigits_ = -999;
    }

    MbString GetText() const { return text_; }
    void SetText(const MbString& text) { text_ = text; }
    // What Draw shows.
    virtual MbString DisplayText() const { return text_; }

protected:
    MbString text_;
    MbString second_;
    BcdValue reals_[4];
    std::int32_t word_ = 0;
    std::uint8_t pinned_ = 1;
    GuiPoint pinnedAt_{};
    GuiPoint secondPoint_{};
    std::int32_t formatMode_ = -999;
    std::int32_t formatDigits_ = -999;
};

// The text figure that shows a third text (57).
class GeoThirdTextFigure : public GeoTextFigure {
public:
    int TypeCode() const override { return 57; }
    int ShapeClass() const override { return 15; }
    bool HasExtraText() const override { return true; }
    MbString DisplayText() const override { return third_; }
    void SetThirdText(const MbString& text) { third_ = text; }

protected:
    void* pointer_ = nullptr;
    MbString third_;
};

// The text figure with a further text and three pointer lists (15).
class GeoListTextFigure : public GeoTextFigure {
public:
    int TypeCode() const override { return 15; }
    const MbString& FurtherText() const { return further_; }
    const PtrList& List(int i) const { return lists_[static_cast<std::size_t>(i)]; }

protected:
    MbString further_;
    std::array<PtrList, 3> lists_;
};

// The text figure with two references (59).
class GeoTwoRefTextFigure : public GeoTextFigure {
public:
    int TypeCode() const override { return 59; }

protected:
    void* first_ = nullptr;
    void* second_ = nullptr;
};

// Shape figures on five (31) and six (32) reference figures, let go in
// the reverse of their order.
template <int Code, std::size_t Count>
class GeoShapeWithRefs : public GeoShapeFigure {
public:
    ~GeoShapeWithRefs() override {
        for (std::size_t i = Count; i-- > 0;) refs_[i].Release();
    }
    int TypeCode() const override { return Code; }
    int ShapeClass() const override { return 1; }
    void SetFigure(int index, GeoFigure* figure) {
        if (index >= 0 && static_cast<std::size_t>(index) < Count) refs_[static_cast<std::size_t>(index)].Assign(figure);
    }
    GeoFigure* Figure(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= Count) return nullptr;
        return static_cast<GeoFigure*>(refs_[static_cast<std::size_t>(index)].Get());
    }

protected:
    std::array<OsRefHandle, Count> refs_;
};

class GeoShapeWithFiveRefs : public GeoShapeWithRefs<31, 5> {
protected:
    // Kept beside the references; cleared, though its maker leaves it alone.
    BcdValue between_;
};
using GeoShapeWithSixRefs = GeoShapeWithRefs<32, 6>;

// Dependent kinds with values of their own, as their constructors leave them.
class GeoDependentWithReals : public GeoDependentFigure {  // 29
public:
    int TypeCode() const override { return 29; }
    int ShapeClass() const override { return 21; }
    int IsSpecialKind() const override { return 1; }
    // The real is stored and the value counts as set.
    void SetParameter(BcdValue value) override {
        reals_[0] = value;
        flagsA_ |= kGeoAValueSet;
    }
    const BcdValue& Real(int i) const { return reals_[i]; }

protected:
    BcdValue reals_[5];
    void* pointer_ = nullptr;
};

class GeoDependentWithPoint : public GeoDependentFigure {  // 34 and 48
public:
    // For loading: no parents, the point (0, 0).
    explicit GeoDependentWithPoint(int code) : code_(code) {}
    GeoDependentWithPoint(int code, GeoFigure* parent, const BcdPoint& point)
        : GeoDependentFigure(parent, nullptr), code_(code), point_(point) {}
    int TypeCode() const override { return code_; }
    int ShapeClass() const override { return code_ == 34 ? 23 : 29; }
    int IsSpecialKind() const override { return code_ == 34 ? 1 : 0; }
    const BcdPoint& Point() const { return point_; }
    // A new figure of this kind on the parent, with a copy of the point.
    GeoDependentWithPoint* CloneWith(GeoFigure* parent) const;

private:
    int code_;
    BcdPoint point_;
};

class GeoDependentWithReal : public GeoDependentFigure {  // 36
public:
    int TypeCode() const override { return 36; }
    int ShapeClass() const override { return 27; }
    int IsSpecialKind() const override { return 1; }

private:
    BcdValue real_;
};

// The parameter's value when a figure is made for loading.
inline constexpr std::int32_t kGeoLoadedParameter = 72;

class GeoDependentWithParameter : public GeoDependentFigure {  // 49
public:
    explicit GeoDependentWithParameter(std::int32_t parameter = kGeoLoadedParameter) : parameter_(parameter) {}
    int TypeCode() const override { return 49; }
    int ShapeClass() const override { return 30; }
    std::int32_t Parameter() const { return parameter_; }

private:
    std::int32_t parameter_;
};

class GeoDependentWithParameterReals : public GeoDependentFigure {  // 53
public:
    GeoDependentWithParameterReals() = default;
    GeoDependentWithParameterReals(GeoFigure* a, GeoFigure* b) : GeoDependentFigure(a, b) {}
    int TypeCode() const override { return 53; }
    int ShapeClass() const override { return 31; }
    std::int32_t Parameter() const { return parameter_; }
    void SetReal(int i, const BcdValue& v) { reals_[i] = v; }
    const BcdValue& Real(int i) const { return reals_[i]; }
    // A new figure of this kind on the parents with copies of the first
    // three reals.
    GeoDependentWithParameterReals* CloneWith(GeoFigure* a, GeoFigure* b) const;

private:
    std::int32_t parameter_ = kGeoLoadedParameter;
    BcdValue reals_[5];
};

}  // namespace tl
