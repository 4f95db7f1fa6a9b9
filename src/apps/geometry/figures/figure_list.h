// FigureList: figures held through counted handles, walked by the list's own
// cursor.
//
// Figures in undo state 1 (deleted, kept for undo) stay owned by the list but
// every walk passes them over; the unflagged walk also passes over figures
// marked skipped (flags A bit 1).
#pragma once

#include <cstddef>
#include <vector>

#include "apps/geometry/figures/os_ref_object.h"

namespace tl {

class GeoFigure;
struct ViewBox;

class FigureList {
public:
    FigureList() = default;
    FigureList(const FigureList&) = delete;
    FigureList& operator=(const FigureList&) = delete;
    virtual ~FigureList() = default;

    // Holds the figure at the end.
    void Append(GeoFigure* figure);
    // Before the first figure whose shape class is not below the newcomer's,
    // else at the end.
    void InsertOrdered(GeoFigure* figure);
    // Lets go of the figure's handle; false when the figure is not listed.
    bool Remove(GeoFigure* figure);
    void Clear();

    GeoFigure* First();
    GeoFigure* Next();
    GeoFigure* FirstUnflagged();
    GeoFigure* NextUnflagged();
    // The figures a walk visits: all but those in undo state 1.
    int Count() const;
    // Every held figure, deleted ones included.
    int Size() const { return static_cast<int>(handles_.size()); }
    GeoFigure* At(int index) const;
    bool Contains(const GeoFigure* figure) const;
    // The union of the boxes of the figures that have one; false when none has.
    bool GetBoundingBox(ViewBox& out, int flag) const;

private:
    GeoFigure* WalkFrom(std::size_t index, bool unflagged);

    std::vector<OsRefHandle> handles_;
    // The next index a walk looks at.
    std::size_t cursor_ = 0;
};

}  // namespace tl
