// The function templates: delta, delta with an order, gamma, Heaviside, the
// four transforms and the n-th derivative. Each shows its name followed by
// its children in parentheses, separated by commas, except the n-th
// derivative, shown like the derivative with the order on both "d"; the
// cursor visits the children in stored order.
#pragma once

#include <cstdint>
#include <vector>

#include "mathdisplay/mth_struct_box.h"
#include "mathdisplay/mth_templates.h"

namespace tl {

class MthParenBox;

class MthFunctionBox : public MthStructBox {
public:
    MthFunctionBox(int kind, std::vector<RefHandle> children);

    int Kind() const override { return kind_; }
    MthFunctionBox* Clone() const override { return new MthFunctionBox(*this); }
    std::int16_t Descent() const override { return descent_; }
    int ChildCount() const override { return static_cast<int>(children_.size()); }
    RefHandle& ChildAt(int index) override { return children_[static_cast<std::size_t>(index)]; }
    MthBox* ChildBox(int index) const {
        return MthBoxOf(children_[static_cast<std::size_t>(index)]);
    }

    GuiRect MeasureChildren(MthLayoutContext context) override;
    void PlaceChildren(GuiPoint origin) override;
    MthCursorPos ChildPositionAt(GuiPoint point) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    void WriteContents(DataOutStream& out) const override;
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

    // The name shown and written for a kind of 25 to 33; empty for others.
    static const char* NameOf(int kind);
    // How many children a kind has.
    static int ChildCountOf(int kind);
    // The n-th derivative's parenthesis box over its function.
    MthParenBox* Parenthesized() const;

private:
    MthFunctionBox(const MthFunctionBox& other);
    // The pieces between the children: the name with "(", the commas, ")".
    std::vector<RefHandle> PunctuationRuns() const;
    GuiRect MeasureNthDeriv(MthLayoutContext context);

    // The n-th derivative's pieces: children 0, 1 and 2 are function,
    // variable and order.
    static constexpr int kFunction = 0;
    static constexpr int kVariable = 1;
    static constexpr int kOrder = 2;

    int kind_;
    std::vector<RefHandle> children_;
    std::int16_t descent_ = 0;
    // Name and punctuation runs, laid out with the children.
    std::vector<RefHandle> pieces_;
    // n-th derivative: the function in parentheses (rebuilt when the child
    // was replaced), a copy of the order shown on the lower "d", and the
    // item places from the content origin, kept from the last measure.
    mutable RefHandle parens_;
    RefHandle orderCopy_;
    GuiPoint upperD_{}, upperOrder_{}, lowerD_{}, lowerOrder_{}, variableAt_{}, parensAt_{};
    std::int16_t barY_ = 0;
    std::int16_t barWidth_ = 0;
};

// The function templates' build steps (commands 3890 to 3898): the input
// becomes the first child, the others new empty runs; the cursor goes to the
// variable, the order, or (one child) the input.
class MthFunctionTemplate : public MthTemplateBuilder {
public:
    explicit MthFunctionTemplate(int kind) : kind_(kind) {}
    RefHandle BuildFrom(const RefHandle& input) override;

private:
    int kind_;
};

}  // namespace tl
