// GeoFigureStore: every figure of a Geometry sheet, in two lists: list 1 all
// figures, the newest first; list 2 the figures added as such, in the order
// they came. Every figure of list 2 is in list 1 too.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_sheet_services.h"

namespace tl {

class DataInStream;
class DataOutStream;
class GeoLabeller;

class GeoFigureStore : public GeoSheetServices {
public:
    enum UndoState : std::int32_t { kNothingToUndo = 0, kCanUndo = 1, kUndone = 2 };

    GeoFigureStore() = default;
    GeoFigureStore(const GeoFigureStore&) = delete;
    GeoFigureStore& operator=(const GeoFigureStore&) = delete;
    ~GeoFigureStore() override;

    // --- the sheet services ---
    GeoFigure* ImageOf(GeoFigure* transform, GeoFigure* figure, GeoFigure* fixed) override;
    GeoFigure* Add(GeoFigure* figure) override;
    GeoFigure* FindEqual(const GeoFigure* figure) override;
    void ReleaseLabel(const MbString& label) override;

    // Puts the figure into list 1 as added by this operation, and lets it
    // make its links; list 2 is not touched.
    void Insert(GeoFigure* figure);
    // Two type-40 relations, partners of each other, bind the figure and its
    // image to the transformation.
    void MakePointImagePair(GeoFigure* transform, GeoFigure* figure, GeoFigure* image);
    // Drops the figures that the last operation deleted (their names go back
    // to the labeller) and makes the sheet's present state the one undo
    // returns to.
    void BeginOperation();
    // Detaches and lets go of every figure.
    void Clear();
    // List 1, then list 2.
    void Write(DataOutStream& out);
    // List 1 (each figure entering its parents' dependents lists), then
    // list 2; the labeller is unset until the document sets it again.
    // Answers the stream's error.
    std::int32_t Read(DataInStream& in);

    int Count() const { return list1_.Count(); }
    FigureList& List1() { return list1_; }
    FigureList& List2() { return list2_; }
    const FigureList& List1() const { return list1_; }
    const FigureList& List2() const { return list2_; }
    void SetLabeller(GeoLabeller* labeller) { labeller_ = labeller; }
    GeoLabeller* Labeller() const { return labeller_; }
    std::int32_t Undo() const { return undoState_; }
    bool Dirty() const { return dirty_ != 0; }
    std::int32_t AnchorCount() const { return anchorCount_; }

private:
    void DetachEvery();
    // Pinned points and the figures that fix the sheet's scale.
    void CountAnchors();

    std::int32_t undoState_ = kNothingToUndo;
    std::int32_t planResult_ = 0;
    std::int32_t dirty_ = 0;
    FigureList list1_;
    FigureList list2_;
    std::int32_t transformPending_ = 1;
    std::int32_t anchorCount_ = 0;
    std::int32_t savedAnchorCount_ = 0;
    GeoLabeller* labeller_ = nullptr;
    // The figure whose record failed while the lists were read: the figures
    // read before it may point at what it holds, so it goes with them.
    OsRefHandle failed_;
};

}  // namespace tl
