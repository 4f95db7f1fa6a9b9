// GeoFigureStore: every figure of a Geometry sheet, in two lists: list 1 all
// figures, the newest first; list 2 the figures added as such, in the order
// they came. Every figure of list 2 is in list 1 too.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_construction.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "plot/geo_matrix3.h"

namespace tl {

class DataInStream;
class DataOutStream;
class GeoLabeller;
class GeoSegment;

// Makes the segments' group numbers dense: each used number becomes its rank
// among the used ones; 0 stays 0.
void GeoDenseMarkGroups(const std::vector<GeoSegment*>& segments);

class GeoFigureStore : public GeoSheetServices {
public:
    enum UndoState : std::int32_t { kNothingToUndo = 0, kCanUndo = 1, kUndone = 2 };

    GeoFigureStore();
    GeoFigureStore(const GeoFigureStore&) = delete;
    GeoFigureStore& operator=(const GeoFigureStore&) = delete;
    ~GeoFigureStore() override;

    // --- the sheet services ---
    GeoFigure* ImageOf(GeoFigure* transform, GeoFigure* figure, GeoFigure* fixed) override;
    GeoFigure* Add(GeoFigure* figure) override;
    GeoFigure* FindEqual(const GeoFigure* figure) override;
    void ReleaseLabel(const MbString& label) override;
    void Discard(GeoFigure* figure) override;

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

    // --- deletion and undo ---
    // The figure and everything that depends on it go into the deleted
    // state, kept for undo until the next operation begins.
    void DeleteFigure(GeoFigure* figure);
    void DeleteSelection();
    // The same at once, then the deleted figures dropped (no undo); answers
    // whether anything went.
    bool DeleteFigureNowAndPurge(GeoFigure* figure);
    // DeleteFigure, then the deleted figures dropped at once (no undo);
    // answers whether anything went.
    bool DeleteFigureAndPurge(GeoFigure* figure);
    // The short deletion (the figure and what hangs on it), kept for undo.
    void DeleteFigureNow(GeoFigure* figure);
    // Clears every figure's delete mark and delete candidate.
    void ClearDeleteMarks();
    // Deletes every relation the user may drop, and unpins and forgets the
    // entered values of the figures that stay.
    void ClearConstraints();
    void PropagateDeletion();
    // Toggles the last operation: its new figures and the figures it deleted
    // change places, every other figure takes back its saved geometry.
    void Undo();

    // --- the planner ---
    // Replans when the sheet changed, then runs the plan when every figure is
    // determined; answers 1 when some figure is not (the old plan then stays).
    std::int32_t Rebuild() override;
    // A sheet just read: rebuilt until the plan leaves every figure's flags
    // as it found them, so that the sheet written next reads and rebuilds to
    // the same bytes. The last rebuild's result.
    std::int32_t RebuildSettled();
    std::int32_t Replan();
    // Orders the figures into constructions (into the plan when recording);
    // answers 1 when some visible figure stays undetermined.
    std::int32_t BuildPlan(bool record);
    // The figure about to be dragged keeps its own freedom; every other
    // figure but the points gives its freedom up.
    void MakeFree(GeoFigure* figure);
    // Asked when nothing else can be determined.
    virtual GeoFigure* LastResortFigure() { return nullptr; }

    // A radius entered for a circle: the first one entered rescales the
    // sheet so that it holds.
    void SetFigureValue(GeoFigure* figure, const BcdValue& value);
    // What measurements ask when a typed value is kept (the sheet services).
    void MarkChanged() override { dirty_ = 1; }
    bool PurgeFigure(GeoFigure* figure) override { return DeleteFigureNowAndPurge(figure); }
    void SetCircleRadius(GeoFigure* circle, const BcdValue& radius) override { SetFigureValue(circle, radius); }
    GeoFigure* AddCongruence(GeoFigure* first, GeoFigure* second) override;
    GeoFigure* FindCongruence(const GeoFigure* first, const GeoFigure* second) override {
        return FindMark(first, second);
    }
    // Numbers the equal-length groups of the segments: the segments of
    // every equal-length figure share a group, and the groups are then
    // numbered 1, 2, ... in their former order.
    void GroupMarks();
    // The equal-length figure of two segments (on their shared end when they
    // have one). Stored unless the sheet has one on the pair already; the
    // new figure is answered either way.
    GeoFigure* MakeMark(GeoSegment* first, GeoSegment* second);
    // The equal-length figure on the two segments in either order, or null.
    GeoFigure* FindMark(const GeoFigure* first, const GeoFigure* second) const;

    // Transformations stored with the link to the figure they are made from.
    GeoFigure* MakeTranslation(GeoFigure* vector);
    GeoFigure* MakeRotation(GeoFigure* centre, const BcdValue& angle);
    GeoFigure* MakeDilation(GeoFigure* centre, const BcdValue& factor);
    // Every curve drops its sampled points.
    void InvalidateCurves();

    // --- the whole sheet ---
    void TranslateAll(const BcdValue& dx, const BcdValue& dy);
    // While no anchor fixes the scale: scales the sheet by a / b about the
    // origin or the one pinned point.
    void ApplyAnchorScaling(const BcdValue& a, const BcdValue& b);
    // Receives every transform the sheet is moved by (the window's view).
    void SetTransformListener(std::function<void(const GeoMatrix3&)> listener) {
        listener_ = std::move(listener);
    }
    const GeoMatrix3& SheetTransform() const { return sheetTransform_; }
    std::int32_t PlanResult() const { return planResult_; }
    const ConstructionList& Plan() const { return *plan_; }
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
    std::int32_t UndoState() const { return undoState_; }
    bool Dirty() const { return dirty_ != 0; }
    std::int32_t AnchorCount() const { return anchorCount_; }

private:
    void DetachEvery();
    // Pinned points and the figures that fix the sheet's scale.
    void CountAnchors();
    // The last pinned point, and how many there are.
    GeoFigure* PinnedPoints(int& count) const;
    bool TryQueue(GeoFigure* figure, bool force);
    void Determine(GeoFigure* figure);
    GeoFigure* FindFreeFigure(bool force, int level);
    bool TryConsumeFreedom(GeoFigure* figure, bool force);
    int FreePriority(GeoFigure* figure) const;
    void Queue(GeoFigure* figure, bool first);
    void MarkAndPromote(GeoFigure* figure);
    GeoFigure* StoreTransform(GeoFigure* transform, GeoFigure* source);

    std::int32_t undoState_ = kNothingToUndo;
    std::int32_t planResult_ = 0;
    std::int32_t dirty_ = 0;
    FigureList list1_;
    FigureList list2_;
    std::int32_t transformPending_ = 1;
    std::int32_t anchorCount_ = 0;
    std::int32_t savedAnchorCount_ = 0;
    GeoLabeller* labeller_ = nullptr;
    SortedFigureList queue_;
    std::unique_ptr<ConstructionList> plan_;
    GeoMatrix3 sheetTransform_;
    std::function<void(const GeoMatrix3&)> listener_;
    // The figure whose record failed while the lists were read: the figures
    // read before it may point at what it holds, so it goes with them.
    OsRefHandle failed_;
};

}  // namespace tl
