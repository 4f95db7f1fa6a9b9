// The two-child boxes: fraction, n-th root, derivative, simultaneous
// equations and logarithm with a base. The family moves the cursor between
// its two children through CrossChildren; the rest is the structured boxes'.
#pragma once

#include <cstdint>

#include "mathdisplay/mth_struct_box.h"

namespace tl {

class MthParenBox;

class MthBinaryBox : public MthStructBox {
public:
    MthBinaryBox(const RefHandle& first, const RefHandle& second)
        : first_(first), second_(second) {}

    const RefHandle& First() const { return first_; }
    RefHandle Second() const { return second_; }
    MthBinaryBox* Clone() const override = 0;

    int Kind() const override { return MthKind::kBinary; }
    int ChildCount() const override { return 2; }
    RefHandle& ChildAt(int index) override { return index == 0 ? first_ : second_; }
    // A child could not move the cursor on: the move between the children.
    int LeaveChild(int child, MthCursorPos& pos, int direction) override;
    // Answers are MoveCursor's of each child (2 for the one not holding it).
    virtual int CrossChildren(MthCursorPos& pos, int direction, int firstAnswer, int secondAnswer);
    void WriteContents(DataOutStream& out) const override;

protected:
    MthBinaryBox(const MthBinaryBox& other)
        : MthStructBox(other), first_(other.first_), second_(other.second_) {
        CloneChildrenFrom(other);
    }
    MthBox* FirstBox() const { return MthBoxOf(first_); }
    MthBox* SecondBox() const { return MthBoxOf(second_); }
    MthCursorPos Self(int offset) const {
        return MthCursorPos(const_cast<MthBinaryBox*>(this), offset);
    }
    // Steps in from the right into one child's end, from the left into the
    // other's start.
    int EnterEnds(MthCursorPos& pos, int direction, const RefHandle& fromRight,
                  const RefHandle& fromLeft);
    // Left from the start of `right` to the end of `left`, right from the end
    // of `left` to the start of `right`; otherwise out of the box.
    int CrossSideBySide(MthCursorPos& pos, int direction, bool inLeft, bool inRight,
                        const RefHandle& left, const RefHandle& right);

    RefHandle first_;
    RefHandle second_;
};

class MthFractionBox : public MthBinaryBox {
public:
    using MthBinaryBox::MthBinaryBox;
    int Kind() const override { return MthKind::kFraction; }
    MthFractionBox* Clone() const override { return new MthFractionBox(*this); }
    std::int16_t Descent() const override;
    GuiRect MeasureChildren(MthLayoutContext context) override;
    void PlaceChildren(GuiPoint origin) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    MthCursorPos ChildPositionAt(GuiPoint point) override;
    int EnterChild(MthCursorPos& pos, int direction) override;
    int CrossChildren(MthCursorPos& pos, int direction, int firstAnswer, int secondAnswer) override;
    // An empty part next to a non-empty one dissolves the fraction.
    RefHandle RemoveEmptyAt(const MthCursorPos& at, int direction, MthCursorPos& cursor,
                            int& status) override;
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;
};

class MthRootBox : public MthBinaryBox {
public:
    using MthBinaryBox::MthBinaryBox;
    int Kind() const override { return MthKind::kRoot; }
    MthRootBox* Clone() const override { return new MthRootBox(*this); }
    std::int16_t Descent() const override;
    GuiRect MeasureChildren(MthLayoutContext context) override;
    void PlaceChildren(GuiPoint origin) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    MthCursorPos ChildPositionAt(GuiPoint point) override;
    int EnterChild(MthCursorPos& pos, int direction) override;
    int CrossChildren(MthCursorPos& pos, int direction, int firstAnswer, int secondAnswer) override;
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

private:
    // Where the radicand and the index start below the top.
    void Shifts(int& radicandDown, int& indexDown, int& height) const;
};

// The derivative and the logarithm with a base show their first child in
// parentheses: a parenthesis box over it, rebuilt whenever the child changed.
class MthParenthesizedBox : public MthBinaryBox {
public:
    MthParenthesizedBox(const RefHandle& first, const RefHandle& second);
    std::int16_t Descent() const override { return descent_; }
    MthParenBox* Parenthesized() const;

protected:
    MthParenthesizedBox(const MthParenthesizedBox& other);

    std::int16_t descent_ = 0;
    mutable RefHandle parenthesized_;
};

class MthDerivBox : public MthParenthesizedBox {
public:
    using MthParenthesizedBox::MthParenthesizedBox;
    int Kind() const override { return MthKind::kDeriv; }
    MthDerivBox* Clone() const override { return new MthDerivBox(*this); }
    GuiRect MeasureChildren(MthLayoutContext context) override;
    void PlaceChildren(GuiPoint origin) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    MthCursorPos ChildPositionAt(GuiPoint point) override;
    int EnterChild(MthCursorPos& pos, int direction) override;
    int CrossChildren(MthCursorPos& pos, int direction, int firstAnswer, int secondAnswer) override;
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

private:
    // Item places from the content origin, kept from the last measure.
    GuiPoint numeratorD_;
    GuiPoint denominatorD_;
    GuiPoint variable_;
    GuiPoint parens_;
    std::int16_t barY_ = 0;
};

class MthLogBaseBox : public MthParenthesizedBox {
public:
    using MthParenthesizedBox::MthParenthesizedBox;
    int Kind() const override { return MthKind::kLogBase; }
    MthLogBaseBox* Clone() const override { return new MthLogBaseBox(*this); }
    GuiRect MeasureChildren(MthLayoutContext context) override;
    void PlaceChildren(GuiPoint origin) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    MthCursorPos ChildPositionAt(GuiPoint point) override;
    int EnterChild(MthCursorPos& pos, int direction) override;
    int CrossChildren(MthCursorPos& pos, int direction, int firstAnswer, int secondAnswer) override;
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;
    GuiPoint LogOrigin() const { return logOrigin_; }

private:
    GuiPoint logOrigin_;
    // Item places from the content origin, kept from the last measure.
    GuiPoint logItem_;
    GuiPoint baseItem_;
    GuiPoint parensItem_;
};

class MthSimulEqBox : public MthBinaryBox {
public:
    using MthBinaryBox::MthBinaryBox;
    int Kind() const override { return MthKind::kSimulEq; }
    MthSimulEqBox* Clone() const override { return new MthSimulEqBox(*this); }
    std::int16_t Descent() const override { return descent_; }
    GuiRect MeasureChildren(MthLayoutContext context) override;
    void PlaceChildren(GuiPoint origin) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    MthCursorPos ChildPositionAt(GuiPoint point) override;
    int EnterChild(MthCursorPos& pos, int direction) override;
    int CrossChildren(MthCursorPos& pos, int direction, int firstAnswer, int secondAnswer) override;
    MthGridBox* AsGrid() override { return FirstBox()->AsGrid(); }
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

private:
    // A clone measures afresh.
    MthSimulEqBox(const MthSimulEqBox& other) : MthBinaryBox(other) {}

    std::int16_t descent_ = 0;
};

}  // namespace tl
