// Big operators with bounds (sum, product, integral) and the limit. Each has
// its children in fixed places, a drawn sign, and cursor moves between the
// bound fields, the variable and the operand.
#pragma once

#include <cstdint>

#include "mathdisplay/mth_struct_box.h"

namespace tl {

class MthFourArgBox : public MthStructBox {
public:
    // Children in the order operand, variable, lower bound, upper bound.
    MthFourArgBox(const RefHandle& operand, const RefHandle& variable, const RefHandle& lower,
                  const RefHandle& upper);

    int Kind() const override { return MthKind::kSum; }
    MthFourArgBox* Clone() const override { return new MthFourArgBox(*this); }
    std::int16_t Descent() const override { return descent_; }
    // Stored order: operand, lower, upper, variable.
    int ChildCount() const override { return 4; }
    RefHandle& ChildAt(int index) override;

    // The box shown in the operand's place: parentheses around it.
    virtual MthBox* Operand() const;
    virtual std::uint32_t SymbolText() const { return 0xEE51; }
    virtual void DrawSymbol(GuiMathView& view) const;

    GuiRect MeasureChildren(MthLayoutContext context) override;
    void PlaceChildren(GuiPoint origin) override;
    MthCursorPos ChildPositionAt(GuiPoint point) override;
    int EnterChild(MthCursorPos& pos, int direction) override;
    int LeaveChild(int child, MthCursorPos& pos, int direction) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    RefHandle InsertBox(MthCursorPos& cursor, const RefHandle& box) override;
    int VisitChildren(MthVisitor& visitor) override;
    void WriteContents(DataOutStream& out) const override;
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

    enum Child { kOperand = 0, kLower = 1, kUpper = 2, kVariable = 3 };
    MthBox* ChildBox(int child) const {
        return MthBoxOf(const_cast<MthFourArgBox*>(this)->ChildAt(child));
    }
    GuiPoint SignOrigin() const { return signOrigin_; }

protected:
    MthFourArgBox(const MthFourArgBox& other);
    MthCursorPos Self(int offset) const {
        return MthCursorPos(const_cast<MthFourArgBox*>(this), offset);
    }
    // The box's baseline less 6: above it lies the upper bound.
    int SplitY() const;

    RefHandle operand_;
    RefHandle lower_;
    RefHandle upper_;
    RefHandle variable_;
    GuiPoint signOrigin_;
    GuiPoint equalsOrigin_;
    std::int16_t descent_ = 0;
    mutable RefHandle shownOperand_;
    // Child corners from the content origin, kept from the last measure.
    GuiPoint at_[4];
    GuiPoint signAt_;
    GuiPoint markAt_;
};

class MthProductBox : public MthFourArgBox {
public:
    using MthFourArgBox::MthFourArgBox;
    int Kind() const override { return MthKind::kProduct; }
    MthProductBox* Clone() const override { return new MthProductBox(*this); }
    std::uint32_t SymbolText() const override { return 0xEE52; }
    void DrawSymbol(GuiMathView& view) const override;
};

class MthIntegralBox : public MthFourArgBox {
public:
    // Children in the order integrand, lower bound, upper bound, variable.
    MthIntegralBox(const RefHandle& integrand, const RefHandle& lower, const RefHandle& upper,
                   const RefHandle& variable)
        : MthFourArgBox(integrand, variable, lower, upper) {}

    int Kind() const override { return MthKind::kIntegral; }
    MthIntegralBox* Clone() const override { return new MthIntegralBox(*this); }
    MthBox* Operand() const override { return ChildBox(kOperand); }
    void DrawSymbol(GuiMathView& view) const override;
    GuiRect MeasureChildren(MthLayoutContext context) override;
    MthCursorPos ChildPositionAt(GuiPoint point) override;
    int EnterChild(MthCursorPos& pos, int direction) override;
    int LeaveChild(int child, MthCursorPos& pos, int direction) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

private:
    MthIntegralBox(const MthIntegralBox& other) = default;
    MthBox* WiderBound() const;
};

class MthLimitBox : public MthStructBox {
public:
    MthLimitBox(const RefHandle& expression, const RefHandle& variable, const RefHandle& approach);

    int Kind() const override { return MthKind::kLimit; }
    MthLimitBox* Clone() const override { return new MthLimitBox(*this); }
    std::int16_t Descent() const override { return descent_; }
    int ChildCount() const override { return 3; }
    RefHandle& ChildAt(int index) override;
    MthBox* Operand() const;

    GuiRect MeasureChildren(MthLayoutContext context) override;
    void PlaceChildren(GuiPoint origin) override;
    MthCursorPos ChildPositionAt(GuiPoint point) override;
    int EnterChild(MthCursorPos& pos, int direction) override;
    int LeaveChild(int child, MthCursorPos& pos, int direction) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    RefHandle InsertBox(MthCursorPos& cursor, const RefHandle& box) override;
    void WriteContents(DataOutStream& out) const override;
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

    enum Child { kExpression = 0, kVariable = 1, kApproach = 2 };
    MthBox* ChildBox(int child) const {
        return MthBoxOf(const_cast<MthLimitBox*>(this)->ChildAt(child));
    }
    GuiPoint LimOrigin() const { return limOrigin_; }
    GuiPoint ArrowOrigin() const { return arrowOrigin_; }

private:
    MthLimitBox(const MthLimitBox& other);
    MthCursorPos Self(int offset) const {
        return MthCursorPos(const_cast<MthLimitBox*>(this), offset);
    }

    RefHandle expression_;
    RefHandle variable_;
    RefHandle approach_;
    GuiPoint limOrigin_;
    GuiPoint arrowOrigin_;
    std::int16_t descent_ = 0;
    mutable RefHandle shownOperand_;
    GuiPoint at_[3];
    GuiPoint limAt_;
    GuiPoint arrowAt_;
};

// True for the kinds that never go into a bound or a variable.
bool MthIsBigOperator(const MthBox* box);

}  // namespace tl
