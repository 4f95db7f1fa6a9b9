// A piecewise definition: a left brace before a grid whose rows are a value
// and, with two columns, its condition. The cursor moves through the grid
// as in a matrix.
#pragma once

#include "mathdisplay/mth_templates.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl {

class MthPiecewiseBox : public MthUnaryBox {
public:
    using MthUnaryBox::MthUnaryBox;
    int Kind() const override { return MthKind::kPiecewise; }
    MthMargins Margins() const override { return {7, 1, 0, 0}; }
    MthPiecewiseBox* Clone() const override { return new MthPiecewiseBox(*this); }
    // The cursor goes on into a cell of the first row.
    int EnterChild(MthCursorPos& pos, int direction) override;
    MthGridBox* AsGrid() override { return MthBoxOf(child_)->AsGrid(); }
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

protected:
    void DrawDecoration(GuiMathView& view) const override;
};

// Extends a piecewise box by a row, or makes a new 2 x 2 one around the input.
class MthPiecewiseTemplate : public MthGridTemplate {
public:
    MthPiecewiseTemplate() : MthGridTemplate(2, 2) {}
    RefHandle BuildFrom(const RefHandle& input) override;
};

}  // namespace tl
