#include "mathdisplay/mth_check.h"

#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_visitor.h"

namespace tl {

namespace {

bool KindMayStand(int kind) {
    return kind >= MthKind::kText && kind <= MthKind::kPiecewise && kind != MthKind::kUnary &&
           kind != MthKind::kBinary && kind != 22 && kind != 23;
}

// found is set by the first box that fails.
class BoxCheckVisitor : public MthVisitor {
public:
    int Test(MthBox* box) override { return Passes(*box) ? 0 : 1; }

private:
    static bool Passes(const MthBox& box) {
        const int kind = box.Kind();
        if (!KindMayStand(kind)) return false;
        if (kind == MthKind::kText || kind == MthKind::kValueText)
            return box.Length() == static_cast<const MthTextBox&>(box).Text().CharCount();
        if (kind == MthKind::kRow || kind == MthKind::kWrapRow) {
            const auto& row = static_cast<const MthRowBox&>(box);
            int sum = 0;
            for (int i = 0; i < row.ChildCount(); ++i) sum += row.ChildAt(i)->Length();
            return row.ChildCount() > 0 && sum == box.Length();
        }
        // A grid's own offsets are its column boundaries.
        if (kind == MthKind::kGrid || kind == MthKind::kGridSlice)
            return box.Length() == const_cast<MthBox&>(box).AsGrid()->ColumnCount();
        return box.Length() == 1;
    }
};

}  // namespace

int MthCheckTree(const RefHandle& root) {
    MthBox* box = MthBoxOf(root);
    if (box == nullptr) return 0;
    BoxCheckVisitor visitor;
    visitor.Visit(box);
    return visitor.found == 0 ? 1 : 0;
}

}  // namespace tl
