// FigureList: figures held through counted handles.
//
// Figures in undo state 1 (deleted, kept for undo) stay owned by the list but
// every visible walk passes them over; the unflagged walk also passes over
// figures marked skipped (flags A bit 1). Walks that may nest over one list
// (a figure's dependents walked from inside a walk of the same dependents)
// take a local FigureWalk; the list's own cursor serves First/Next only.
#pragma once

#include <cstddef>
#include <vector>

#include "apps/geometry/figures/os_ref_object.h"
#include "numbers/bcd_value.h"

namespace tl {

class DataInStream;
class DataOutStream;
class GeoFigure;
class GeoSheetServices;
class PlotCanvas;
struct GeoMatrix3;
struct ViewBox;

class FigureList;

// A walk of its own over one list: any number may run at once.
class FigureWalk {
public:
    enum class Kind { kRaw, kVisible, kUnflagged };

    FigureWalk(const FigureList& list, Kind kind) : list_(&list), kind_(kind) {}
    // The next figure of the walk, or null at the end.
    GeoFigure* Next();

    // Range-for over the walk.
    class Iterator {
    public:
        Iterator(FigureWalk* walk, GeoFigure* at) : walk_(walk), at_(at) {}
        GeoFigure* operator*() const { return at_; }
        Iterator& operator++() {
            at_ = walk_->Next();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        FigureWalk* walk_;
        GeoFigure* at_;
    };
    Iterator begin() { return Iterator(this, Next()); }
    Iterator end() { return Iterator(this, nullptr); }

private:
    const FigureList* list_;
    Kind kind_;
    std::size_t at_ = 0;
};

class FigureList {
public:
    // The version byte that begins every stored list.
    static constexpr std::uint8_t kListVersion = 3;

    FigureList() = default;
    FigureList(const FigureList&) = delete;
    FigureList& operator=(const FigureList&) = delete;
    virtual ~FigureList();

    // --- membership ---
    // Holds the figure at the end.
    void Append(GeoFigure* figure);
    // Holds the figure at the front.
    void Prepend(GeoFigure* figure);
    // Holds the figure after the held position (at the end for a position
    // past the list).
    void InsertAfter(int index, GeoFigure* figure);
    // Before the first figure whose class code is not below the newcomer's,
    // else at the end.
    void InsertOrdered(GeoFigure* figure);
    // The position holding the old figure holds the new one; false when the
    // old one is not listed.
    bool ReplaceItem(GeoFigure* old, GeoFigure* figure);
    // Lets go of the figure's handle; false when the figure is not listed.
    bool Remove(GeoFigure* figure);
    // Moves the first held figure (deleted ones included) into the handle;
    // false when the list is empty.
    bool TakeFirst(OsRefHandle& out);
    void Clear();
    // Gives the labels of figures in undo state 1 back to the sheet (when
    // given one), detaches them and drops them; true when any went.
    bool Purge(GeoSheetServices* store);

    // --- walks ---
    GeoFigure* First();
    GeoFigure* Next();
    GeoFigure* FirstRaw();
    GeoFigure* NextRaw();
    GeoFigure* FirstUnflagged();
    GeoFigure* NextUnflagged();
    FigureWalk Visible() const { return FigureWalk(*this, FigureWalk::Kind::kVisible); }
    FigureWalk Raw() const { return FigureWalk(*this, FigureWalk::Kind::kRaw); }
    FigureWalk Unflagged() const { return FigureWalk(*this, FigureWalk::Kind::kUnflagged); }
    // The figures a visible walk meets: all but those in undo state 1.
    int Count() const;
    // Every held figure, deleted ones included.
    int Size() const { return static_cast<int>(handles_.size()); }
    GeoFigure* At(int index) const;
    bool Contains(const GeoFigure* figure) const;

    // --- broadcasts over the visible figures, in list order ---
    void PropagateDeletedAll();
    void PropagateMarkedAll();
    void PassDeletedMarkAll();
    void KeepPartsAll();
    void DetachAll();
    void MarkDisposableAll();
    void UnmarkPartsAll();
    void MarkParentsAll();
    void TransformByAll(const GeoMatrix3& m);
    void DrawAll(PlotCanvas& canvas);
    void DrawSelectedAll(PlotCanvas& canvas);

    // --- flags (visible walk) ---
    // Clears the delete mark and the delete candidate.
    void ClearMark2And3();
    int CountDeleteMarked() const;
    void MarkAll(bool on);
    void SetCopyMarkAll(bool on);

    // --- states (raw walk) ---
    // Delete candidates become marked, marked figures go into undo state 1.
    void PromoteDeletions();
    // Every figure keeps its present state as its saved copy, in state 0.
    void RefreshAll();
    // States 1 and 2 change places; every other figure swaps with its saved
    // copy. True when any state changed places.
    bool SwapHiddenStates();

    // --- queries ---
    // Some visible figure is the same relation as the given one.
    bool AnyAcceptedBy(const GeoFigure* figure) const;
    // The union of the boxes of the figures that have one (only the selected
    // ones when asked); false when none has.
    bool GetBoundingBox(ViewBox& out, bool onlySelected, int option) const;
    bool GetBoundingBox(ViewBox& out, int option) const {
        return GetBoundingBox(out, false, option);
    }
    int CountShaded() const;
    BcdValue SumShadedAreas() const;
    BcdValue SumShadedPerimeters() const;
    // Copies the selected and copy-marked figures into the target, relations
    // rebuilt on the copies of their parents.
    void DuplicateSelected(FigureList& target);

    // --- stored form ---
    // The version byte, every visible figure as an object reference, then 0.
    void Write(DataOutStream& out) const;
    // Reads figures up to the null reference; with attach set each read
    // figure enters its parents' dependents lists. The stream's mode word is
    // the same afterwards on every path; answers the stream's error. A figure
    // whose record failed is not listed: it goes into the failed handle when
    // one is given (the figures read before may point at what it holds),
    // else it is let go.
    std::int32_t Read(DataInStream& in, bool attach, OsRefHandle* failed = nullptr);

private:
    friend class FigureWalk;

    GeoFigure* WalkFrom(std::size_t index, FigureWalk::Kind kind);
    // The visible figures at the start of a broadcast: a figure's operation
    // may change other lists, never the walk over this one.
    std::vector<GeoFigure*> VisibleNow() const;
    bool IsShadedArea(const GeoFigure* figure) const;

    std::vector<OsRefHandle> handles_;
    // The next index the list's own walk looks at.
    std::size_t cursor_ = 0;
};

// The list the planner keeps in order of class code.
class SortedFigureList : public FigureList {
public:
    void Insert(GeoFigure* figure) { InsertOrdered(figure); }
};

}  // namespace tl
