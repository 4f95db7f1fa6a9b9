// Figures that hang on other figures through counted references: the triad on
// three parents (code 44) and the pair of two figures (code 54).
#pragma once

#include <array>
#include <cstdint>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/os_ref_object.h"

namespace tl {

class GeoTriadFigure : public GeoFigure {
public:
    GeoTriadFigure() = default;
    GeoTriadFigure(GeoFigure* a, GeoFigure* b, GeoFigure* c);
    ~GeoTriadFigure() override;

    int TypeCode() const override { return 44; }
    int AttachClass() const override { return 2; }
    // Parents A, B, C, then the three further figures.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    void MarkDelete() override { flagsA_ |= kGeoADeleteMark; }
    void InheritDeletion() override;
    void InheritSelection() override;
    void DetachLinks() override;
    GeoFigure* CopyInto(FigureList& list) override;
    // Only at weight sum 4; the construction itself is not built here, so
    // with the create flag the out pointer receives null.
    bool MakeAttachment(GeoFigure** out, bool create) override;

    GeoTriadFigure* CloneWith(GeoFigure* a, GeoFigure* b, GeoFigure* c) const;
    GeoFigure* Parent(int index) const;
    void SetFurther(int index, GeoFigure* figure);

private:
    // Parents A, B and C, then the three further figures.
    std::array<OsRefHandle, 6> refs_;
};

class GeoFigurePair : public GeoFigure {
public:
    GeoFigurePair() = default;
    GeoFigurePair(GeoFigure* a, GeoFigure* b, std::int32_t value);
    ~GeoFigurePair() override;

    int TypeCode() const override { return 54; }
    int ShapeClass() const override { return 14; }
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    void CopyValueFrom(const GeoFigure* figure) override;
    void InheritSelection() override;
    bool MakeAttachment(GeoFigure** out, bool create) override;

    GeoFigurePair* CloneWith(GeoFigure* a, GeoFigure* b) const { return new GeoFigurePair(a, b, value_); }
    GeoFigure* A() const { return static_cast<GeoFigure*>(a_.Get()); }
    GeoFigure* B() const { return static_cast<GeoFigure*>(b_.Get()); }
    std::int32_t Value() const { return value_; }

private:
    OsRefHandle a_;
    OsRefHandle b_;
    std::int32_t value_ = 0;
};

// Selected, or selected through its parents.
bool GeoIsSelectedOrInherited(const GeoFigure* figure);

}  // namespace tl
