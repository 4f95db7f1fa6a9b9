// The transformation figures: a general transformation entered as a matrix,
// and the translation, reflection, rotation and dilation made from figures
// of the sheet and bound to them by relations of type 41. They draw nothing;
// the figures mapped by one are bound to it with their images by type-40
// pairs.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "plot/bcd_point.h"
#include "plot/geo_line_eq.h"
#include "plot/geo_matrix3.h"

namespace tl {

class GeoTransformFigure : public GeoFigure {
public:
    // Both transforms start as the identity.
    explicit GeoTransformFigure(std::uint8_t flag = 0);

    int TypeCode() const override { return GeoType::kTransform; }
    // Both matrices row by row, then the kind's parameters. Only the first
    // two rows of each are taken back: the third is always 0, 0, 1.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    // Takes the delete mark with the figure that defines it (the second
    // parent of one of its type-41 relations).
    void InheritDeletion() override;
    // Deleted outright, not only a candidate.
    void MarkDelete() override { flagsA_ |= kGeoADeleteMark; }
    void SaveState() override;
    int SwapState() override;
    bool MakeConstruction(GeoConstruction** out, bool create) override;

    // Whether circles map to circles. The general transformation decides it
    // from its matrix, so a pure translation entered as a matrix still maps
    // a circle to a circle.
    virtual bool KeepsCircles() const;
    // Rebuilds the matrix from the parameters and settles the figure.
    virtual void RecomputeMatrix() {}
    // Moves the parameters by the block from the state kept at SaveState
    // (rotations and dilations move their centre; the others stay).
    virtual void TransformBy(const GeoMatrix3& block) { (void)block; }

    const GeoMatrix3& Current() const { return current_; }
    void SetCurrent(const GeoMatrix3& m) { current_ = m; }
    const GeoMatrix3& Saved() const { return saved_; }
    std::uint8_t Flag() const { return flag_; }

protected:
    virtual void WriteParameters(DataOutStream& out) { (void)out; }
    virtual void ReadParameters(DataInStream& in) { (void)in; }
    virtual void SaveParameters() {}
    virtual void SwapParameters() {}
    // The valid and the defined bits, once a matrix was built.
    void MarkBuilt();

    GeoMatrix3 current_;
    GeoMatrix3 saved_;
    std::uint8_t flag_;
};

class GeoTranslation : public GeoTransformFigure {
public:
    GeoTranslation() = default;
    GeoTranslation(const BcdValue& x, const BcdValue& y);
    int TypeCode() const override { return GeoType::kTranslation; }
    bool KeepsCircles() const override { return true; }
    void RecomputeMatrix() override;
    void GetDirection(BcdPoint& out) const override { out = vector_; }
    void SetVector(const BcdPoint& v) { vector_ = v; }
    const BcdPoint& Vector() const { return vector_; }

protected:
    void WriteParameters(DataOutStream& out) override;
    void ReadParameters(DataInStream& in) override;
    void SaveParameters() override { savedVector_ = vector_; }
    void SwapParameters() override { std::swap(vector_, savedVector_); }

private:
    BcdPoint vector_;
    BcdPoint savedVector_;
};

class GeoReflection : public GeoTransformFigure {
public:
    GeoReflection() = default;
    explicit GeoReflection(const GeoLineEq& line);
    int TypeCode() const override { return GeoType::kReflection; }
    bool KeepsCircles() const override { return true; }
    void RecomputeMatrix() override;
    void SetMirrorLine(const GeoLineEq& line) { line_ = line; }
    const GeoLineEq& MirrorLine() const { return line_; }

protected:
    void WriteParameters(DataOutStream& out) override;
    void ReadParameters(DataInStream& in) override;
    void SaveParameters() override { savedLine_ = line_; }
    void SwapParameters() override { std::swap(line_, savedLine_); }

private:
    GeoLineEq line_;
    GeoLineEq savedLine_;
};

// The base of the rotation and the dilation: a centre and one real.
class GeoCentredTransform : public GeoTransformFigure {
public:
    GeoCentredTransform() = default;
    GeoCentredTransform(const BcdPoint& centre, const BcdValue& parameter);
    bool KeepsCircles() const override { return true; }
    // The centre is the image of the saved centre, so a drag applied twice
    // with one block lands in one place.
    void TransformBy(const GeoMatrix3& block) override;
    void SetCentre(const BcdPoint& centre, const BcdValue& parameter) {
        centre_ = centre;
        parameter_ = parameter;
    }
    void SetCentre(const BcdPoint& centre) { centre_ = centre; }
    const BcdPoint& Centre() const { return centre_; }
    const BcdValue& Parameter() const { return parameter_; }

protected:
    void WriteParameters(DataOutStream& out) override;
    void ReadParameters(DataInStream& in) override;
    void SaveParameters() override {
        savedCentre_ = centre_;
        savedParameter_ = parameter_;
    }
    void SwapParameters() override {
        std::swap(centre_, savedCentre_);
        std::swap(parameter_, savedParameter_);
    }

    BcdPoint centre_;
    BcdPoint savedCentre_;
    BcdValue parameter_;
    BcdValue savedParameter_;
};

// The angle is in radians, whatever the angle setting.
class GeoRotation : public GeoCentredTransform {
public:
    GeoRotation() = default;
    GeoRotation(const BcdPoint& centre, const BcdValue& angle);
    int TypeCode() const override { return GeoType::kRotation; }
    int ShapeClass() const override { return 7; }
    void RecomputeMatrix() override;
};

class GeoDilation : public GeoCentredTransform {
public:
    GeoDilation() = default;
    GeoDilation(const BcdPoint& centre, const BcdValue& factor);
    int TypeCode() const override { return GeoType::kDilation; }
    int ShapeClass() const override { return 6; }
    void RecomputeMatrix() override;
};

}  // namespace tl
