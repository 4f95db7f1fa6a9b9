// The constructions that keep the figures of a three-figure relation and of
// a transformation in step: the midpoint or mirror point, the perpendicular
// bisector, the mirror image, the image under a transformation, and the
// updates that rebuild a transformation from the figures that define it.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_construction.h"

namespace tl {

class GeoTransformFigure;

// A target computed from up to three input figures held directly; every
// input must be valid, and a failure invalidates the target.
class GeoFiguresConstruction : public GeoConstruction {
public:
    GeoFiguresConstruction(GeoFigure* target, GeoFigure* a, GeoFigure* b = nullptr, GeoFigure* c = nullptr);
    ~GeoFiguresConstruction() override;

    int InputsValid() const override;
    void Invalidate() override;

    GeoFigure* Target() const;
    GeoShapeFigure* TargetShape() const;
    GeoFigure* Input(int i) const;

private:
    OsRefHandle input_[3];
    OsRefHandle target_;
};

// Flag set: the target is the midpoint of A and B; clear: the mirror image of
// B in A (the driven end of a midpoint relation).
class MidpointOrMirrorPoint : public GeoFiguresConstruction {
public:
    MidpointOrMirrorPoint(GeoFigure* target, GeoFigure* a, GeoFigure* b, bool midpoint)
        : GeoFiguresConstruction(target, a, b), midpoint_(midpoint) {}
    void Recompute() override;

private:
    bool midpoint_;
};

// Coincident points keep the line's direction and move it through them.
class PerpendicularBisectorLine : public GeoFiguresConstruction {
public:
    PerpendicularBisectorLine(GeoFigure* target, GeoFigure* a, GeoFigure* b) : GeoFiguresConstruction(target, a, b) {}
    void Recompute() override;
};

// The bisector of two lines' angle picked by the signs (+1 or -1, turning
// each line's normal); false when the lines do not meet.
bool GeoAngleBisectorOf(const GeoLineEq& line1, std::int32_t s1, const GeoLineEq& line2, std::int32_t s2,
                        GeoLineEq& out);

class AngleBisectorLine : public GeoFiguresConstruction {
public:
    AngleBisectorLine(GeoFigure* target, GeoFigure* a, GeoFigure* b, std::int32_t signA, std::int32_t signB)
        : GeoFiguresConstruction(target, a, b), signA_(signA), signB_(signB) {}
    // Lines that do not meet leave the target invalid.
    void Recompute() override;

private:
    std::int32_t signA_;
    std::int32_t signB_;
};

// The image of a point or a line in a mirror line. A line image keeps the
// side its normal had at binding, so its equation never flips sign between
// updates.
class MirrorImage : public GeoFiguresConstruction {
public:
    MirrorImage(GeoFigure* target, GeoFigure* source, GeoFigure* mirror)
        : GeoFiguresConstruction(target, source, mirror) {}
    void Recompute() override;
    void Bind() override;
    std::int32_t Orientation() const { return orientation_; }

private:
    std::int32_t orientation_ = 1;
};

// The figure at one end of a type-40 pair from the figure at the other end:
// the image from its source, or (the relation's value set) the source from
// its image through the inverse.
class TransformImage : public GeoLinkedConstruction {
public:
    using GeoLinkedConstruction::GeoLinkedConstruction;
    int InputsValid() const override;
    void Recompute() override;
    void Bind() override;
    std::int32_t Orientation() const { return orientation_; }

private:
    GeoFigure* Source() const;
    GeoTransformFigure* Transform() const;
    bool Inverse() const;

    std::int32_t orientation_ = 1;
};

// The equal-length figure's measure: the figure takes C's position and the
// free distance relation M holds |A - B|, so that the point M binds keeps
// that distance from C.
class MeasuredDistancePoint : public GeoFiguresConstruction {
public:
    MeasuredDistancePoint(GeoFigure* target, GeoFigure* a, GeoFigure* b, GeoFigure* c, GeoFigure* held);
    ~MeasuredDistancePoint() override;
    void Recompute() override;

private:
    OsRefHandle held_;
};

// The transformation's parameter from the figure it was made from.
class TransformCentreFromPoint : public GeoFiguresConstruction {
public:
    TransformCentreFromPoint(GeoFigure* point, GeoFigure* transform) : GeoFiguresConstruction(transform, point) {}
    void Recompute() override;
};

class TranslationFromVector : public GeoFiguresConstruction {
public:
    TranslationFromVector(GeoFigure* vector, GeoFigure* transform) : GeoFiguresConstruction(transform, vector) {}
    void Recompute() override;
};

class ReflectionFromLine : public GeoFiguresConstruction {
public:
    ReflectionFromLine(GeoFigure* line, GeoFigure* transform) : GeoFiguresConstruction(transform, line) {}
    void Recompute() override;
};

// The reflection that exchanges a point (first) and its image.
class ReflectionFromTwoPoints : public GeoFiguresConstruction {
public:
    ReflectionFromTwoPoints(GeoFigure* a, GeoFigure* b, GeoFigure* transform)
        : GeoFiguresConstruction(transform, a, b) {}
    void Recompute() override;
};

}  // namespace tl
