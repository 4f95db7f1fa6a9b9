#include "apps/geometry/figures/figure_list.h"

#include <utility>

#include "apps/geometry/figures/geo_figure.h"
#include "plot/view_box.h"

namespace tl {

void FigureList::Append(GeoFigure* figure) {
    if (figure == nullptr) return;
    handles_.emplace_back(figure);
}

void FigureList::InsertOrdered(GeoFigure* figure) {
    if (figure == nullptr) return;
    const int shapeClass = figure->ShapeClass();
    std::size_t at = 0;
    while (at < handles_.size() && At(static_cast<int>(at))->ShapeClass() < shapeClass) ++at;
    handles_.insert(handles_.begin() + static_cast<std::ptrdiff_t>(at), OsRefHandle(figure));
    if (at < cursor_) ++cursor_;
}

bool FigureList::Remove(GeoFigure* figure) {
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        if (handles_[i].Get() != figure) continue;
        // Out of the list first: letting go may delete the figure, and with
        // it figures that walk this list.
        OsRefHandle gone = std::move(handles_[i]);
        handles_.erase(handles_.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < cursor_) --cursor_;
        gone.Release();
        return true;
    }
    return false;
}

void FigureList::Clear() {
    std::vector<OsRefHandle> gone;
    gone.swap(handles_);
    cursor_ = 0;
    gone.clear();
}

GeoFigure* FigureList::At(int index) const {
    if (index < 0 || index >= Size()) return nullptr;
    return static_cast<GeoFigure*>(handles_[static_cast<std::size_t>(index)].Get());
}

bool FigureList::Contains(const GeoFigure* figure) const {
    for (const OsRefHandle& h : handles_) {
        if (h.Get() == figure) return true;
    }
    return false;
}

GeoFigure* FigureList::WalkFrom(std::size_t index, bool unflagged) {
    for (; index < handles_.size(); ++index) {
        auto* figure = static_cast<GeoFigure*>(handles_[index].Get());
        if (figure->IsDeleted()) continue;
        if (unflagged && (figure->FlagsA() & kGeoASkipped) != 0) continue;
        cursor_ = index + 1;
        return figure;
    }
    cursor_ = handles_.size();
    return nullptr;
}

GeoFigure* FigureList::First() { return WalkFrom(0, false); }
GeoFigure* FigureList::Next() { return WalkFrom(cursor_, false); }
GeoFigure* FigureList::FirstUnflagged() { return WalkFrom(0, true); }
GeoFigure* FigureList::NextUnflagged() { return WalkFrom(cursor_, true); }

bool FigureList::GetBoundingBox(ViewBox& out, int flag) const {
    bool any = false;
    for (const OsRefHandle& h : handles_) {
        const auto* figure = static_cast<const GeoFigure*>(h.Get());
        ViewBox box;
        if (figure->IsDeleted() || !figure->GetBoundingBox(box, flag)) continue;
        if (any) {
            out.IncludeBox(box);
        } else {
            out = box;
            any = true;
        }
    }
    return any;
}

int FigureList::Count() const {
    int n = 0;
    for (const OsRefHandle& h : handles_) {
        if (!static_cast<const GeoFigure*>(h.Get())->IsDeleted()) ++n;
    }
    return n;
}

}  // namespace tl
