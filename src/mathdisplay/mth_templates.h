// Template builders: the editor hands a builder the selection as input, asks
// it for the new box and for the cursor place that follows, and inserts the
// box at the cursor. Grid templates extend the matrix or equation system
// they are applied in instead of nesting a new one.
#pragma once

#include <cstdint>

#include "base/ref_counted.h"
#include "mathdisplay/mth_cursor_pos.h"

namespace tl {

class MthBox;

class MthTemplateBuilder {
public:
    virtual ~MthTemplateBuilder() = default;

    // The selection's content becomes the input.
    virtual void TakeInput(const RefHandle& box);
    // The template around the input (a new empty run without one); `cursor`
    // becomes the result position, else offset 0 of the input.
    virtual RefHandle Build(MthCursorPos& cursor);
    // Looks at the tree before the selection is taken: a selected grid is
    // narrowed to its first cell.
    virtual void Prepare(MthBox& root, bool& selectionShown, MthRange& selection,
                         MthCursorPos& cursor);
    // The class-specific step.
    virtual RefHandle BuildFrom(const RefHandle& input) = 0;

    bool HasInput() const { return hasInput_; }

protected:
    bool hasInput_ = false;
    RefHandle input_;
    MthCursorPos resultPosition_;
};

class MthFractionTemplate : public MthTemplateBuilder {
public:
    explicit MthFractionTemplate(bool inputToNumerator);
    void TakeInput(const RefHandle& box) override;
    RefHandle Build(MthCursorPos& cursor) override;
    RefHandle BuildFrom(const RefHandle& input) override;

private:
    bool inputToNumerator_;
    RefHandle numerator_;
    RefHandle denominator_;
};

// The index, the variable or the base: a new empty run that takes the cursor.
class MthRootTemplate : public MthTemplateBuilder {
public:
    RefHandle BuildFrom(const RefHandle& input) override;
};
class MthDerivTemplate : public MthTemplateBuilder {
public:
    RefHandle BuildFrom(const RefHandle& input) override;
};
class MthLogBaseTemplate : public MthTemplateBuilder {
public:
    RefHandle BuildFrom(const RefHandle& input) override;
};

// The input in the operand, integrand, exponent or expression.
class MthSumTemplate : public MthTemplateBuilder {
public:
    RefHandle BuildFrom(const RefHandle& input) override;
};
class MthProductTemplate : public MthTemplateBuilder {
public:
    RefHandle BuildFrom(const RefHandle& input) override;
};
class MthIntegralTemplate : public MthTemplateBuilder {
public:
    RefHandle BuildFrom(const RefHandle& input) override;
};
class MthExpTemplate : public MthTemplateBuilder {
public:
    RefHandle BuildFrom(const RefHandle& input) override;
};
class MthLimitTemplate : public MthTemplateBuilder {
public:
    RefHandle BuildFrom(const RefHandle& input) override;
};

class MthGridTemplate : public MthTemplateBuilder {
public:
    MthGridTemplate(int rows, int columns)
        : templateRows_(GuiClamp16(rows)), templateColumns_(GuiClamp16(columns)) {}
    // The matrix or system around the selection or the cursor becomes the selection.
    void Prepare(MthBox& root, bool& selectionShown, MthRange& selection,
                 MthCursorPos& cursor) override;
    // The cursor goes to the start of cell (cursorRow, cursorColumn).
    RefHandle Build(MthCursorPos& cursor) override;

protected:
    // A new equation system over the grid with one more row.
    RefHandle AddEquationRow(MthBox& system);

    std::int16_t templateRows_;
    std::int16_t templateColumns_;
    std::int16_t cursorRow_ = 0;
    std::int16_t cursorColumn_ = 0;
};

class MthMatrixTemplate : public MthGridTemplate {
public:
    using MthGridTemplate::MthGridTemplate;
    RefHandle BuildFrom(const RefHandle& input) override;
};

class MthSimulEqTemplate : public MthGridTemplate {
public:
    MthSimulEqTemplate() : MthGridTemplate(2, 1) {}
    RefHandle BuildFrom(const RefHandle& input) override;
};

}  // namespace tl
