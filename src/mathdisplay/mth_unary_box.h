// The one-child boxes: square root, parentheses, absolute value, power,
// square brackets and braces. Each frames its child with fixed margins and
// draws its own decoration in them; cursor movement, selection and editing
// are the structured boxes' with one child.
#pragma once

#include <cstdint>

#include "mathdisplay/mth_struct_box.h"

namespace tl {

struct MthMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class MthUnaryBox : public MthStructBox {
public:
    explicit MthUnaryBox(const RefHandle& child) : child_(child) {}

    const RefHandle& Child() const { return child_; }
    virtual MthMargins Margins() const = 0;
    MthUnaryBox* Clone() const override = 0;

    int Kind() const override { return MthKind::kUnary; }
    int ChildCount() const override { return 1; }
    RefHandle& ChildAt(int) override { return child_; }
    std::int16_t Descent() const override;
    GuiRect MeasureChildren(MthLayoutContext context) override;
    void PlaceChildren(GuiPoint origin) override;
    MthCursorPos ChildPositionAt(GuiPoint point) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    int VisitChildren(MthVisitor& visitor) override;
    void WriteContents(DataOutStream& out) const override;

protected:
    MthUnaryBox(const MthUnaryBox& other) : MthStructBox(other), child_(other.child_) {
        CloneChildrenFrom(other);
    }
    // The kind's own drawing around the child.
    virtual void DrawDecoration(GuiMathView& view) const = 0;
    // The child's text between an opening prefix and a closing text; a
    // selection deeper down goes on to the child.
    void WriteWrapped(MthTextWriter& writer, const MthRange* selection, const MbString& prefix,
                      const char* closing) const;
    // The bounds narrowed by the free column on each side.
    int ContentLeft() const { return bounds_.left + 1; }
    int ContentRight() const { return bounds_.right - 1; }

    RefHandle child_;
};

class MthSqrtBox : public MthUnaryBox {
public:
    using MthUnaryBox::MthUnaryBox;
    int Kind() const override { return MthKind::kSqrt; }
    MthMargins Margins() const override { return {7, 4, 3, 2}; }
    MthSqrtBox* Clone() const override { return new MthSqrtBox(*this); }
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

protected:
    void DrawDecoration(GuiMathView& view) const override;
};

class MthParenBox : public MthUnaryBox {
public:
    using MthUnaryBox::MthUnaryBox;
    int Kind() const override { return MthKind::kParen; }
    MthMargins Margins() const override { return {4, 4, 0, 0}; }
    MthParenBox* Clone() const override { return new MthParenBox(*this); }
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

protected:
    void DrawDecoration(GuiMathView& view) const override;
};

class MthAbsBox : public MthUnaryBox {
public:
    using MthUnaryBox::MthUnaryBox;
    int Kind() const override { return MthKind::kAbs; }
    MthMargins Margins() const override { return {2, 2, 1, 1}; }
    MthAbsBox* Clone() const override { return new MthAbsBox(*this); }
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

protected:
    void DrawDecoration(GuiMathView& view) const override;
};

// The exponent alone; its base is whatever stands before it on the line.
class MthPowerBox : public MthUnaryBox {
public:
    using MthUnaryBox::MthUnaryBox;
    // The ascent of the base the exponent belongs to; 0 for no base.
    std::int16_t Raise() const { return raise_; }

    int Kind() const override { return MthKind::kPower; }
    MthMargins Margins() const override;
    MthPowerBox* Clone() const override { return new MthPowerBox(*this); }
    std::int16_t Descent() const override { return raise_ == 0 ? 1 : 0; }
    void Layout(MthLayoutContext context) override;
    // Measures against the previous box and leaves it as the previous one, so
    // that several powers after one base all rise by its ascent.
    void LayoutAfter(MthLayoutContext context, RefHandle& previous) override;
    GuiRect MeasureChildren(MthLayoutContext context) override;
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

protected:
    MthPowerBox(const MthPowerBox& other) : MthUnaryBox(other) {}
    void DrawDecoration(GuiMathView& view) const override;

private:
    std::int16_t raise_ = 0;
};

class MthBracketBox : public MthUnaryBox {
public:
    using MthUnaryBox::MthUnaryBox;
    int Kind() const override { return MthKind::kBracket; }
    MthMargins Margins() const override { return {5, 5, 1, 1}; }
    MthBracketBox* Clone() const override { return new MthBracketBox(*this); }
    // A matrix: the cursor goes on into a cell.
    int EnterChild(MthCursorPos& pos, int direction) override;
    MthGridBox* AsGrid() override { return MthBoxOf(child_)->AsGrid(); }
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

protected:
    void DrawDecoration(GuiMathView& view) const override;
};

class MthBraceBox : public MthUnaryBox {
public:
    using MthUnaryBox::MthUnaryBox;
    int Kind() const override { return MthKind::kBrace; }
    MthMargins Margins() const override { return {6, 6, 0, 0}; }
    MthBraceBox* Clone() const override { return new MthBraceBox(*this); }
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;

protected:
    void DrawDecoration(GuiMathView& view) const override;
};

// A curly brace in the rectangle, opening to the right when left is set;
// short (without the tip pixel) below 13 pixels of height.
void MthDrawBrace(GuiMathView& view, const GuiRect& rect, bool left);

// Height of "d" in the standard text font: the least content height of a box.
int MthLetterHeight();
int MthLetterWidth();

}  // namespace tl
