// What figures ask of the sheet that holds them. The figures come before the
// sheet's store in the link order, so they call it through this interface,
// which the store implements.
#pragma once

namespace tl {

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

    // Takes back a figure that the current operation added and that nothing
    // hangs on: it leaves its parents and the sheet at once, so that undo
    // never brings it back. A sheet that keeps no figures has nothing to do.
    virtual void Discard(GeoFigure* figure) { (void)figure; }
};

}  // namespace tl
