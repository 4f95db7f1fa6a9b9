// What figures ask of the sheet that holds them. The figures come before the
// sheet's store in the link order, so they call it through this interface,
// which the store implements.
#pragma once

#include <cstdint>

namespace tl {

class BcdValue;
class GeoFigure;
class MbString;

class GeoSheetServices {
public:
    virtual ~GeoSheetServices() = default;

    // The image of the figure under the transformation figure: the figure
    // itself when it is the fixed one, an image made before, or a new image
    // made through the figure's ImageUnder, stored and linked to the figure
    // by a pair of type-40 relations. Null when the figure makes no image.
    virtual GeoFigure* ImageOf(GeoFigure* transform, GeoFigure* figure, GeoFigure* fixed) = 0;

    // Adds the figure to the sheet. When the figure may merge and an equal
    // figure is stored already, that one is answered and the new figure is
    // not added (it stays the caller's); otherwise null.
    virtual GeoFigure* Add(GeoFigure* figure) = 0;

    // A visible stored figure with the same class code and the same two
    // parents in either order, or null.
    virtual GeoFigure* FindEqual(const GeoFigure* figure) = 0;

    // The name is free again for the sheet's name generators.
    virtual void ReleaseLabel(const MbString& label) = 0;

    // What measurements ask when a typed value is kept. The defaults refuse,
    // for sheets that cannot recompute.
    // Recomputes the figures: 0 when they could be, otherwise non-zero (the
    // old state kept).
    virtual std::int32_t Rebuild() { return 1; }
    // The figures changed: the next rebuild plans again.
    virtual void MarkChanged() {}
    // Deletes the figure at once with what depends on it; true when anything
    // went.
    virtual bool PurgeFigure(GeoFigure* figure) {
        (void)figure;
        return false;
    }
    // A radius typed for a circle, kept (the circle's radius-fixed bit set).
    virtual void SetCircleRadius(GeoFigure* circle, const BcdValue& radius) {
        (void)circle;
        (void)radius;
    }
    // The congruence figure of two segments, stored unless one is; null when
    // the sheet makes none.
    virtual GeoFigure* AddCongruence(GeoFigure* first, GeoFigure* second) {
        (void)first;
        (void)second;
        return nullptr;
    }
    virtual GeoFigure* FindCongruence(const GeoFigure* first, const GeoFigure* second) {
        (void)first;
        (void)second;
        return nullptr;
    }
    // Takes back a figure that the current operation added and that nothing
    // hangs on: it leaves its parents and the sheet at once, so that undo
    // never brings it back. A sheet that keeps no figures has nothing to do.
    virtual void Discard(GeoFigure* figure) { (void)figure; }
};

}  // namespace tl
