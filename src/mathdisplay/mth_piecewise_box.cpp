#include "mathdisplay/mth_piecewise_box.h"

#include <string>

#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_writer.h"

namespace tl {

int MthPiecewiseBox::EnterChild(MthCursorPos& pos, int direction) {
    const int answer = MthUnaryBox::EnterChild(pos, direction);
    MthBox* content = MthBoxOf(child_);
    if (answer == MthMove::kMoved && pos.IsIn(content))
        if (MthGridBox* grid = content->AsGrid()) return grid->EnterChild(pos, direction);
    return answer;
}

void MthPiecewiseBox::DrawDecoration(GuiMathView& view) const {
    MthDrawBrace(view,
                 GuiRect(GuiClamp16(ContentLeft()), GuiClamp16(bounds_.top + 1),
                         GuiClamp16(ContentLeft() + 6), GuiClamp16(bounds_.bottom - 1)),
                 true);
}

// Nested "piecewise(" condition "," value "," rest ")"; a last row with a
// condition gets one more level ending in 1/0 (undefined otherwise).
void MthPiecewiseBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    const MthCursorPos self(const_cast<MthPiecewiseBox*>(this), 0);
    MthGridBox* grid = MthBoxOf(child_)->AsGrid();
    if (grid == nullptr) {
        WriteWrapped(writer, selection, MbString("piecewise("), ")");
        return;
    }
    const int rows = grid->RowCount();
    const bool conditions = grid->ColumnCount() >= 2;
    auto end = [](MthBox* box) { return MthCursorPos(box, box->Length()); };
    auto condition = [&](int r) -> MthBox* { return conditions ? grid->CellAt(r, 1) : nullptr; };
    // The condition (when there is one) and the "," after it.
    auto writeCondition = [&](int r) {
        MthBox* value = grid->CellAt(r, 0);
        if (MthBox* c = condition(r)) {
            c->WriteLinearText(writer, selection);
            writer.WriteSyntax(end(c), MbString(","));
        } else {
            writer.WriteSyntax(MthCursorPos(value, 0), MbString(","));
        }
    };
    writer.WriteSyntax(self, MbString("piecewise("));
    int levels = 1;
    if (rows == 1) {
        writeCondition(0);
        MthBox* value = grid->CellAt(0, 0);
        value->WriteLinearText(writer, selection);
        writer.WriteSyntax(end(value), MbString(",)"));
        return;
    }
    for (int r = 0; r + 2 < rows; ++r) {
        writeCondition(r);
        MthBox* value = grid->CellAt(r, 0);
        value->WriteLinearText(writer, selection);
        writer.WriteSyntax(end(value), MbString(",piecewise("));
        ++levels;
    }
    const int r = rows - 2;
    writeCondition(r);
    MthBox* value = grid->CellAt(r, 0);
    value->WriteLinearText(writer, selection);
    MthBox* lastValue = grid->CellAt(rows - 1, 0);
    MthBox* lastCondition = condition(rows - 1);
    MthBox* closing = lastValue;
    if (lastCondition != nullptr && lastCondition->Length() != 0) {
        writer.WriteSyntax(end(value), MbString(",piecewise("));
        ++levels;
        lastCondition->WriteLinearText(writer, selection);
        writer.WriteSyntax(end(lastCondition), MbString(","));
        lastValue->WriteLinearText(writer, selection);
        writer.WriteSyntax(end(lastValue), MbString(",1/0"));
    } else {
        writer.WriteSyntax(end(value), MbString(","));
        lastValue->WriteLinearText(writer, selection);
    }
    writer.WriteSyntax(end(closing),
                       MbString(std::string(static_cast<std::size_t>(levels), ')').c_str()));
}

RefHandle MthPiecewiseTemplate::BuildFrom(const RefHandle& input) {
    MthBox* box = MthBoxOf(input);
    MthGridBox* grid = box->AsGrid();
    if (box->Kind() == MthKind::kPiecewise && grid != nullptr) {
        cursorRow_ = static_cast<std::int16_t>(grid->RowCount());
        return RefHandle(new MthPiecewiseBox(
            RefHandle(MthGridBox::CopyResized(*grid, grid->RowCount() + 1, 2))));
    }
    auto* made = new MthGridBox(templateRows_, templateColumns_);
    made->SetCell(0, 0, input);
    return RefHandle(new MthPiecewiseBox(RefHandle(made)));
}

}  // namespace tl
