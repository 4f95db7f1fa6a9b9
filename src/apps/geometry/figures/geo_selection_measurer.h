// The selection measurer: finds the figures under the pen that a measurement
// can take, and makes the measurement of what is selected.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/figures/os_ref_object.h"

namespace tl {

class FigureList;
class GeoFigure;
class GeoMeasurement;
struct ViewBox;

// The counted handle the measurer is handed out in: the figures' own handle,
// so that assigning lets the old object go and the last release deletes it.
using GeoCountedRef = OsRefHandle;

// Kinds-mask bits, the same as the document's selectable kinds.
inline constexpr std::uint32_t kGeoPickPairs = 1;
inline constexpr std::uint32_t kGeoPickPoints = 2;
inline constexpr std::uint32_t kGeoPickLines = 4;
inline constexpr std::uint32_t kGeoPickSegments = 8;
inline constexpr std::uint32_t kGeoPickCircles = 16;
inline constexpr std::uint32_t kGeoPickConics = 32;
inline constexpr std::uint32_t kGeoPickVectors = 64;
inline constexpr std::uint32_t kGeoPickTexts = 128;
inline constexpr std::uint32_t kGeoPickExpressions = 256;
inline constexpr std::uint32_t kGeoPickAll = 511;

// What PickPair found.
enum GeoPickPairResult : int { kGeoPickNone = 0, kGeoPickPoint = 1, kGeoPickOne = 3, kGeoPickTwo = 4 };

// The property a new measurement shows: the one its class remembers when it
// offers it, else its first.
GeoProp GeoShownProperty(GeoMeasurement& m);

// The mask bit of a figure type code (0 for types no measurement picks).
std::uint32_t GeoMeasurerKindBit(int typeCode);

class GeoSelectionMeasurer : public OsRefObject {
public:
    GeoSelectionMeasurer(FigureList* figures, std::uint32_t kindsMask) : figures_(figures), mask_(kindsMask) {}

    int ObjectType() const override { return 0; }

    virtual bool Accepts(const GeoFigure* figure) const;
    // Whether a candidate under the pen replaces the best figure so far.
    virtual bool Prefers(const GeoFigure* candidate, const GeoFigure* current, const ViewBox& box) const;
    // Up to two figures under the pen for a measurement (see
    // GeoPickPairResult); a point under the pen wins at once.
    virtual int PickPair(const ViewBox& box, int hit, GeoFigure*& first, GeoFigure*& second);
    // The preferred figure under the pen, or null.
    virtual GeoFigure* PickAt(const ViewBox& box, int hit);
    // A new measurement (count 0, owned by the caller) of the selected
    // figures, or null when a mixed selection or nothing can be measured.
    virtual GeoMeasurement* GeoMakeMeasurementForSelection();

    // The drawn, selected figures: the count, the first two in first and
    // second (from the third on, a region takes a place of its own).
    int CountSelected(GeoFigure*& first, GeoFigure*& second) const;
    // The same for the selected measurement figures alone.
    int CountSelectedMeasureFigures(GeoFigure*& first, GeoFigure*& second) const;
    // One figure found by PickPair, collected into first/second by count.
    void Offer(GeoFigure* figure, int& count, GeoFigure*& first, GeoFigure*& second, const ViewBox& box) const;

    FigureList* Figures() const { return figures_; }
    std::uint32_t KindsMask() const { return mask_; }

private:
    FigureList* figures_;
    std::uint32_t mask_;
};

}  // namespace tl
