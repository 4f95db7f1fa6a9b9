// The walks over a box tree: containment, the numbering that carries places
// over to a clone, and the grid cell that holds a box.
#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_visitor.h"

namespace tl {

int MthVisitor::Visit(MthBox* box) {
    if (found != 0) return found;
    Check(box);
    if (found == 0) return box->VisitChildren(*this);
    return found;
}

int MthVisitor::Check(MthBox* box) {
    const int result = Test(box);
    found |= result;
    return result;
}

namespace {

class IdentityVisitor : public MthVisitor {
public:
    explicit IdentityVisitor(const MthBox* target) : target_(target) {}
    int Test(MthBox* box) override { return box == target_ ? 1 : 0; }

private:
    const MthBox* target_;
};

class GridVisitor : public MthVisitor {
public:
    explicit GridVisitor(const MthBox* target) : target_(target) {}
    int Test(MthBox* box) override {
        if (box->AsGrid() == nullptr) return 0;
        return target_ == nullptr || box == target_ || box->ContainsBox(target_) ? 1 : 0;
    }

private:
    const MthBox* target_;
};

// Numbers the checks of a walk: finds the number of a box (index -1) or the
// box with a number.
class CountingVisitor : public MthVisitor {
public:
    int Test(MthBox* box) override {
        if (found != 0) return 0;
        if (index >= 0) {
            const bool hit = count >= index;
            if (hit) result = box;
            ++count;
            return hit ? 1 : 0;
        }
        const bool hit = box == target;
        if (hit) index = count;
        ++count;
        return hit ? 1 : 0;
    }

    int count = 0;
    int index = -1;
    const MthBox* target = nullptr;
    MthBox* result = nullptr;
};

class GridCellVisitor : public MthVisitor {
public:
    explicit GridCellVisitor(const MthBox* target) : target_(target) {}
    int Test(MthBox* box) override {
        MthGridBox* grid = box->AsGrid();
        if (grid == nullptr) return 0;
        if (box == target_) {
            cell = {grid, box, 0, 0};
            return 1;
        }
        if (target_->IsSliceOf(grid)) {
            const MthGridBox* slice = const_cast<MthBox*>(target_)->AsGrid();
            cell = {grid, box, slice->FirstRow(), slice->FirstColumn()};
            return 1;
        }
        for (int r = 0; r < grid->RowCount(); ++r) {
            for (int c = 0; c < grid->ColumnCount(); ++c) {
                MthBox* holder = grid->CellAt(r, c);
                if (holder != nullptr && (holder == target_ || holder->ContainsBox(target_))) {
                    cell = {grid, box, r, c};
                    return 1;
                }
            }
        }
        return 0;
    }

    MthGridCell cell;

private:
    const MthBox* target_;
};

}  // namespace

bool MthBox::ContainsBox(const MthBox* box) {
    IdentityVisitor visitor(box);
    VisitChildren(visitor);
    return visitor.found != 0;
}

bool MthBox::ContainsGrid() {
    GridVisitor visitor(nullptr);
    VisitChildren(visitor);
    return visitor.found != 0;
}

bool MthBox::IsInGrid(const MthBox* box) {
    GridVisitor visitor(box);
    VisitChildren(visitor);
    return visitor.found != 0;
}

int MthBox::IndexOfBox(const MthBox* box) {
    CountingVisitor visitor;
    visitor.target = box;
    visitor.Visit(this);
    return visitor.index;
}

MthBox* MthBox::BoxAtIndex(int n) {
    if (n < 0) return nullptr;
    CountingVisitor visitor;
    visitor.index = n;
    visitor.Visit(this);
    return visitor.result;
}

MthBox* MthBox::MapBox(MthBox& other, const MthBox* box) {
    const int n = IndexOfBox(box);
    return n < 0 ? nullptr : other.BoxAtIndex(n);
}

MthCursorPos MthBox::MapPosition(MthBox& other, const MthCursorPos& pos) {
    return MthCursorPos(MapBox(other, pos.Box()), pos.Offset());
}

MthRange MthBox::MapRange(MthBox& other, const MthRange& range) {
    MthBox* box = range.Box();
    if (box != nullptr && box->Kind() == MthKind::kGridSlice) {
        // A slice is not part of the tree: rebuild it over the mapped grid.
        MthBox* source = MapBox(other, box->SourceGrid());
        MthGridBox* grid = source != nullptr ? source->AsGrid() : nullptr;
        if (grid == nullptr) return MthRange();
        RefHandle slice = box->AsGrid()->SliceOver(*grid);
        MthGridBox* made = MthBoxOf(slice) != nullptr ? MthBoxOf(slice)->AsGrid() : nullptr;
        return made != nullptr ? MthRange(slice, 0, made->ColumnCount()) : MthRange();
    }
    return MthRange(MapBox(other, box), range.From(), range.To());
}

MthGridCell MthBox::FindGridCell(const MthBox* box) {
    GridCellVisitor visitor(box);
    visitor.Visit(this);
    return visitor.found != 0 ? visitor.cell : MthGridCell{};
}

}  // namespace tl
