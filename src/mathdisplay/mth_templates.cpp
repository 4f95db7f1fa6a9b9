#include "mathdisplay/mth_templates.h"

#include "mathdisplay/mth_big_op_box.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl {

namespace {

RefHandle EmptyRun() {
    return RefHandle(MthTextBox::FromString(MbString()));
}

}  // namespace

// ---- the shared builder ----

void MthTemplateBuilder::TakeInput(const RefHandle& box) {
    input_ = box;
    hasInput_ = true;
}

RefHandle MthTemplateBuilder::Build(MthCursorPos& cursor) {
    if (!input_.IsSet()) input_ = EmptyRun();
    resultPosition_ = MthCursorPos();
    RefHandle box = BuildFrom(input_);
    cursor = resultPosition_.Box() != nullptr ? resultPosition_ : MthCursorPos(input_, 0);
    return box;
}

void MthTemplateBuilder::Prepare(MthBox&, bool& selectionShown, MthRange& selection,
                                 MthCursorPos& cursor) {
    MthBox* content = selection.Box();
    if (!selectionShown || content == nullptr) return;
    if (MthGridBox* grid = content->AsGrid()) {
        MthBox* cell = grid->CellAt(0, 0);
        selection = MthRange(cell, 0, cell->Length());
        cursor = MthCursorPos(cell, 0);
    }
}

// ---- fraction ----

MthFractionTemplate::MthFractionTemplate(bool inputToNumerator)
    : inputToNumerator_(inputToNumerator), numerator_(EmptyRun()), denominator_(EmptyRun()) {}

void MthFractionTemplate::TakeInput(const RefHandle& box) {
    (inputToNumerator_ ? numerator_ : denominator_) = box;
    hasInput_ = true;
}

RefHandle MthFractionTemplate::Build(MthCursorPos& cursor) {
    RefHandle box = BuildFrom(RefHandle());
    // The input goes on the chosen side and the cursor waits in the other.
    const bool toDenominator = hasInput_ == inputToNumerator_;
    cursor = MthCursorPos(toDenominator ? denominator_ : numerator_, 0);
    return box;
}

RefHandle MthFractionTemplate::BuildFrom(const RefHandle&) {
    return RefHandle(new MthFractionBox(numerator_, denominator_));
}

// ---- boxes whose new empty part takes the cursor ----

RefHandle MthRootTemplate::BuildFrom(const RefHandle& input) {
    const RefHandle index = EmptyRun();
    resultPosition_ = MthCursorPos(index, 0);
    return RefHandle(new MthRootBox(input, index));
}

RefHandle MthDerivTemplate::BuildFrom(const RefHandle& input) {
    const RefHandle variable = EmptyRun();
    resultPosition_ = MthCursorPos(variable, 0);
    return RefHandle(new MthDerivBox(input, variable));
}

RefHandle MthLogBaseTemplate::BuildFrom(const RefHandle& input) {
    const RefHandle base = EmptyRun();
    resultPosition_ = MthCursorPos(base, 0);
    return RefHandle(new MthLogBaseBox(input, base));
}

// ---- big operators, e to a power, limit ----

RefHandle MthSumTemplate::BuildFrom(const RefHandle& input) {
    return RefHandle(new MthFourArgBox(input, EmptyRun(), EmptyRun(), EmptyRun()));
}

RefHandle MthProductTemplate::BuildFrom(const RefHandle& input) {
    return RefHandle(new MthProductBox(input, EmptyRun(), EmptyRun(), EmptyRun()));
}

RefHandle MthIntegralTemplate::BuildFrom(const RefHandle& input) {
    return RefHandle(new MthIntegralBox(input, EmptyRun(), EmptyRun(), EmptyRun()));
}

RefHandle MthExpTemplate::BuildFrom(const RefHandle& input) {
    const RefHandle e(MthTextBox::FromString(MbString::FromChar(0xEE02)));
    return MthJoinRow(e, RefHandle(new MthPowerBox(input)));
}

RefHandle MthLimitTemplate::BuildFrom(const RefHandle& input) {
    return RefHandle(new MthLimitBox(input, EmptyRun(), EmptyRun()));
}

// ---- grids ----

void MthGridTemplate::Prepare(MthBox& root, bool& selectionShown, MthRange& selection,
                              MthCursorPos& cursor) {
    const MthBox* target = selectionShown ? selection.Box() : cursor.Box();
    if (target == nullptr) return;
    const MthGridCell found = root.FindGridCell(target);
    if (found.holder == nullptr) return;
    // The enclosing matrix or system is what the build extends.
    selection = MthRange(found.holder, 0, found.holder->Length());
    selectionShown = true;
}

RefHandle MthGridTemplate::Build(MthCursorPos& cursor) {
    cursorRow_ = 0;
    cursorColumn_ = 0;
    RefHandle box = MthTemplateBuilder::Build(cursor);
    if (MthGridBox* grid = MthBoxOf(box)->AsGrid())
        cursor = MthCursorPos(grid->CellAt(cursorRow_, cursorColumn_), 0);
    return box;
}

RefHandle MthGridTemplate::AddEquationRow(MthBox& system) {
    auto& eq = static_cast<MthSimulEqBox&>(system);
    MthGridBox* grid = MthBoxOf(eq.First())->AsGrid();
    RefHandle equations;
    if (grid != nullptr) {
        cursorRow_ = static_cast<std::int16_t>(grid->RowCount());
        equations =
            RefHandle(MthGridBox::CopyResized(*grid, grid->RowCount() + 1, grid->ColumnCount()));
    } else {
        // A system over a single equation: that equation and a new row.
        auto* made = new MthGridBox(2, 1);
        made->SetCell(0, 0, RefHandle(MthBoxOf(eq.First())->Clone()));
        equations = RefHandle(made);
        cursorRow_ = 1;
    }
    return RefHandle(new MthSimulEqBox(equations, eq.Second()));
}

RefHandle MthMatrixTemplate::BuildFrom(const RefHandle& input) {
    MthBox* box = MthBoxOf(input);
    MthGridBox* grid = box->AsGrid();
    if (box->Kind() == MthKind::kBracket && grid != nullptr) {
        const int rows = grid->RowCount() + templateRows_ - 1;
        const int columns = grid->ColumnCount() + templateColumns_ - 1;
        if (templateRows_ > 1 && templateColumns_ <= 1)
            cursorRow_ = static_cast<std::int16_t>(rows - 1);
        else
            cursorColumn_ = static_cast<std::int16_t>(columns - 1);
        return RefHandle(
            new MthBracketBox(RefHandle(MthGridBox::CopyResized(*grid, rows, columns))));
    }
    if (box->Kind() == MthKind::kSimulEq) return AddEquationRow(*box);
    auto* made = new MthGridBox(templateRows_, templateColumns_);
    made->SetCell(0, 0, input);
    return RefHandle(new MthBracketBox(RefHandle(made)));
}

RefHandle MthSimulEqTemplate::BuildFrom(const RefHandle& input) {
    MthBox* box = MthBoxOf(input);
    if (box->Kind() == MthKind::kSimulEq) return AddEquationRow(*box);
    auto* made = new MthGridBox(templateRows_, templateColumns_);
    made->SetCell(0, 0, input);
    return RefHandle(new MthSimulEqBox(RefHandle(made), EmptyRun()));
}

}  // namespace tl
