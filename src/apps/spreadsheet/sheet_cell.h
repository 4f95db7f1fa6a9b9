// A cell's format (one attribute word) and a cell's content: a typed entry
// kept as text, as a value or as a formula, each tree packed into one block
// so that cells hold no pointers into the algebra memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "algebra/kernel/expr_node.h"
#include "algebra/text/expr_ref.h"
#include "base/ref_counted.h"
#include "numbers/bcd_types.h"

namespace tl {

class GuiPrompt;
struct SheetRelocation;

// A tree packed into one C-allocated block.
class SheetPackedTree {
public:
    SheetPackedTree() = default;
    // A packed copy of the tree (which stays the caller's).
    explicit SheetPackedTree(const ExprNode* tree);
    const ExprNode* Root() const { return root_; }
    ExprNode* MutableRoot() { return root_; }
    explicit operator bool() const { return root_ != nullptr; }
    // A C-allocated copy (CasFreeTreeWith with free); null when empty.
    ExprNode* CopyOut() const;

private:
    struct Free {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t, Free> block_;
    ExprNode* root_ = nullptr;
};

enum SheetCalcState : int {
    kSheetCalcRequested = 0,
    kSheetCalcSettled = 1,
    kSheetCalcDirty = 2,
    kSheetCalcRunning = 3,
    kSheetCalcDone = 4,
    kSheetCalcCircular = 5,
    kSheetCalcBadReference = 6,
};

enum SheetContentKind : int {
    kSheetEmpty = 0,
    kSheetText = 1,
    kSheetFormula = 2,
    kSheetValue = 3,
};

class SheetCellFormat {
public:
    static constexpr std::uint32_t kDefaultAttributes = 0x43110000u | 40u;
    static constexpr std::uint32_t kCellMarker = 1u << 29;
    static constexpr int kCountMax = 127;

    SheetCellFormat() = default;
    virtual ~SheetCellFormat() = default;
    // A new object of the same class with the same format (and content).
    virtual SheetCellFormat* Clone() const;

    std::uint32_t Attributes() const { return attributes_; }
    int Size() const { return attributes_ & 0xFF; }
    void SetSize(int pixels) { SetField(0, 8, pixels > 80 ? 80 : pixels); }
    int Count() const { return Field(8, 7); }
    void SetCount(int count) { SetField(8, 7, count); }
    bool IsMessage() const { return Field(15, 1) != 0; }
    void SetMessageFlag(bool on) { SetField(15, 1, on); }
    int Digits() const { return Field(16, 4); }
    void SetDigits(int digits) { SetField(16, 4, digits); }
    int CalcState() const { return Field(20, 4); }
    void SetCalcState(int state) { SetField(20, 4, state); }
    int Mode() const { return Field(24, 2); }
    void SetMode(int mode) { SetField(24, 2, mode); }
    int Alignment() const { return Field(26, 2); }
    void SetAlignment(int alignment) { SetField(26, 2, alignment); }
    int Font() const { return Field(28, 1) ? 28 : 27; }
    void SetFont(int font) { SetField(28, 1, font == 28); }
    bool IsCell() const { return (attributes_ & kCellMarker) != 0; }
    bool Decimal() const { return Field(30, 1) != 0; }
    void SetDecimal(bool on) { SetField(30, 1, on); }
    bool ExpressionEntry() const { return Field(31, 1) != 0; }
    void SetExpressionEntry(bool on) { SetField(31, 1, on); }
    // Mode 3 follows the system: setup flag 0 the mode, flag 1 the digits.
    int EffectiveMode() const;
    int EffectiveDigits() const;
    // The size byte and bits 15-28, 30 and 31 (not the count, not the marker).
    void CopyFormat(const SheetCellFormat& other);

protected:
    int Field(int shift, int bits) const {
        return static_cast<int>((attributes_ >> shift) & ((1u << bits) - 1));
    }
    void SetField(int shift, int bits, int value) {
        const std::uint32_t mask = ((1u << bits) - 1) << shift;
        attributes_ = (attributes_ & ~mask) | ((static_cast<std::uint32_t>(value) << shift) & mask);
    }
    std::uint32_t attributes_ = kDefaultAttributes;
};

class SheetCell : public SheetCellFormat {
public:
    SheetCell() { attributes_ |= kCellMarker; }
    SheetCellFormat* Clone() const override;

    int ContentKind() const;
    bool IsFormula() const { return ContentKind() == kSheetFormula; }
    const ExprNode* Input() const { return input_.Root(); }
    const ExprNode* Result() const { return result_.Root(); }
    const std::string* Text() const { return hasText_ ? &text_ : nullptr; }
    bool HasNumberResult() const;
    // A numeric result that converts to a finite decimal number.
    bool ResultIsFinite() const;
    // The result as a decimal number; 0 without one or for a string.
    BcdReal ResultAsBcd() const;
    // A copy of the result (empty without one).
    ExprRef ResultTree() const;
    // The math box the cell viewer shows: the result in Normal 1 format; an
    // error (or a result too long to write) as the lines "ERROR:" and its
    // text; any other cell its text. Empty without a registered box maker.
    RefHandle ResultBox() const;

    void SetText(const std::string& text);
    // Take the C-allocated tree over.
    void SetFormula(ExprNode* tree);
    void SetValue(ExprNode* tree);
    void SetValueOrMessage(ExprNode* tree, int code);
    void SetMessage(const std::string& text, int code);
    // The error code of a message entry and the text typed.
    int MessageCode() const;
    std::string MessageText() const;
    // Takes the C-allocated result over: evaluated again with the sheet's
    // hook in the cell's decimal mode (not for error nodes), then stored.
    void SetResult(ExprNode* tree);
    // Stores the tree as it is (error nodes, marks).
    void SetResultAsIs(ExprNode* tree);
    void ClearContent();
    // References moved for a copy by an offset, or after rows or columns
    // were inserted or deleted; true when the formula changed.
    bool ShiftForCopy(int rowOffset, int columnOffset);
    bool ShiftForInsert(SheetRelocation& relocation);

    // The entry's status (0 success); see the entry rules in the .cpp.
    int SetFromText(const char* text, std::int32_t* errorPos, bool showErrors, bool keepOnError);
    int SetFromTextQuiet(const char* text);
    // A pasted tree (borrowed): numeric a value, a string a text, else a formula.
    void SetFromTree(const ExprNode* tree);

    // The input as the evaluator takes it: a message gives the error node of
    // its code (a string for code 0). C-allocated.
    ExprNode* InputValue() const;
    std::string FormatResultText() const;
    std::string EditText() const;
    std::string ValueText() const;
    std::string DisplayText() const;
    void DisplayTextInto(std::string& holder) const { holder = DisplayText(); }
    // The text shown in a box `pixels` wide: a decimal result fitted to as
    // many characters as "0" fits in the cell's font, else the display text.
    std::string ShownText(int pixels) const;
    // Gives the painter the text for its box. The text stays in the cell until
    // its next DrawText, so a prompt that keeps the caller's text (no
    // kOwnText) may paint it later.
    void DrawText(GuiPrompt& painter) const;
    // The shown text's width in the cell's font plus 4; 0 when empty.
    int PreferredWidth() const;
    void RefreshText();
    // A cell that is no formula enters its edit text again (after its
    // expression-entry bit changed), unless a break is pending.
    void Reenter();
    bool HasTextOrResult() const { return hasText_ || result_; }
    bool ResultHasBreak() const;

private:
    void DropContent(bool full);
    void StoreInput(ExprNode* tree, bool formula);

    SheetPackedTree input_;
    SheetPackedTree result_;
    std::string text_;
    bool hasText_ = false;
    // What DrawText last handed to a painter.
    mutable std::string drawnText_;
};

// A counted handle: the count lives in bits 8-14 of the object's attribute
// word. MakeUnique clones an object shared by two or more handles. A count
// that reaches 127 sticks there (the object is then never deleted through
// handles: a leak, never a premature delete of a widely shared format).
class SheetCellHandle {
public:
    SheetCellHandle() = default;
    explicit SheetCellHandle(SheetCellFormat* object) { Attach(object); }
    SheetCellHandle(const SheetCellHandle& other) { Attach(other.object_); }
    SheetCellHandle& operator=(const SheetCellHandle& other);
    ~SheetCellHandle() { Release(); }

    SheetCellFormat* Get() const { return object_; }
    SheetCell* Cell() const {
        return object_ && object_->IsCell() ? static_cast<SheetCell*>(object_) : nullptr;
    }
    explicit operator bool() const { return object_ != nullptr; }
    void Reset(SheetCellFormat* object = nullptr);
    void MakeUnique();

private:
    void Attach(SheetCellFormat* object);
    void Release();
    SheetCellFormat* object_ = nullptr;
};

// A cell's mode and digits as the number formatter's mode: Fix 0, Sci 1,
// Normal 1 gives 2, Normal 2 gives 3.
int SheetFormatModeForText(int mode, int digits);

// The status's texts: "Break" for 1, the error's message otherwise.
std::string SheetErrorText(int code, bool withPrefix);
// Algebra codes in the algebra's error box, message ids in a box "ERROR!".
void SheetShowCellError(int code);
// The tree written for a cell; the error code when it is an error.
int SheetTreeToText(const ExprNode* tree, std::string* out, bool entryForm);
// The same in Normal 1 format with "$" for absolute parts (for copying).
int SheetTreeToTextNormal(const ExprNode* tree, std::string* out);
// Tells a typed entry apart: *kind 1 text, 2 formula, 3 value, with the
// C-allocated tree; the parse status (shown when asked).
int SheetClassifyInput(const char* text, std::int32_t* errorPos, int* kind, ExprNode** tree, bool show);

}  // namespace tl
