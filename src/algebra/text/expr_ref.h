// The handle through which application code holds an algebra expression.
//
// The tree lives in the C heap (malloc), never in algebra memory, so it
// survives the memory reset that follows every algebra call and error.
// Copies of a handle share one body with an 8-bit share count; an operation
// that replaces the tree gives the handle a new body, so the other sharers
// keep the old tree (copy on write). Every use of the kernel goes through the
// protected service entries: an algebra error never unwinds into the caller,
// it comes back as an error node, an empty handle, an Undefined number or a
// result code.
//
// Allocation failures (a body, a copy, a text) leave the handle empty, or
// print "" with code 4; nothing dereferences a null block.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "base/mb_string.h"
#include "numbers/bcd_types.h"

namespace tl {

class BcdValue;
class DataInStream;
class DataOutStream;

// A three-valued truth: 0 false, 1 true, 2 undecided.
struct ExprTruth {
    static constexpr std::int32_t kFalse = 0;
    static constexpr std::int32_t kTrue = 1;
    static constexpr std::int32_t kUndecided = 2;

    std::int32_t value = kUndecided;

    ExprTruth Not() const;
    ExprTruth And(ExprTruth b) const;
    ExprTruth Or(ExprTruth b) const;
    ExprTruth Xor(ExprTruth b) const;
    bool IsTrue() const { return value == kTrue; }
    bool operator==(const ExprTruth&) const = default;
};

// The shared body: one C-heap record per distinct tree.
struct ExprRefBody {
    // Numeric states of evaluation at values.
    static constexpr std::uint8_t kNumericFast = 0;    // the fast evaluator first
    static constexpr std::uint8_t kNumericRetry = 1;   // the last fast attempt failed
    static constexpr std::uint8_t kNumericAlways = 2;  // the full path for good
    static constexpr std::uint8_t kMaxShares = 255;

    ExprNode* tree;             // owned, C heap; null only transiently
    std::uint8_t numericState;  // kNumeric...
    std::uint8_t evaluated;     // 0: only parsed, evaluated on a copy before use
    std::uint8_t shareCount;    // 1 to 255

    // A zero-filled body with count 1; null when the heap is exhausted.
    static ExprRefBody* New();
    // A copy of the tree, the same numeric state and evaluated flag, count 0
    // (whoever stores it raises the count); null when a copy fails.
    ExprRefBody* Clone() const;
    // Frees the tree and clears the pointer.
    void FreeTree();
    // Frees the tree and the body.
    static void Delete(ExprRefBody* body);
};

class ExprRef {
public:
    ExprRef() = default;
    // Shares the other's body (its own clone once 255 handles share it).
    ExprRef(const ExprRef& other);
    ExprRef(ExprRef&& other) noexcept;
    ExprRef& operator=(const ExprRef& other) {
        Assign(other);
        return *this;
    }
    ExprRef& operator=(ExprRef&& other) noexcept;
    virtual ~ExprRef();

    // --- construction ------------------------------------------------------
    // A copy of the tree (the caller keeps its own); evaluated.
    static ExprRef ExprRefFromTree(const ExprNode* tree);
    // ±infinity the infinity nodes; Undefined, TRUE, FALSE and errors the
    // error node of 201; any other value a real leaf.
    static ExprRef ExprRefFromValue(const BcdValue& value);
    static ExprRef ExprRefFromBcd(const BcdReal& value);
    // A real leaf of the value, not an integer.
    static ExprRef ExprRefFromInt(std::int32_t value);
    // ParseText with the text, the mode, no error position and fresh 1.
    static ExprRef ExprRefFromString(const char* text, int mode);
    static ExprRef ExprRefFromMbString(const MbString& text, int mode);
    // The same with the caller's error position and fresh flag; ParseText's
    // result code through `code` (when given).
    static ExprRef ExprRefFromMbStringErr(const MbString& text, int* code, int mode,
                                          std::int32_t* errorPos, int fresh);
    static ExprRef MakePi();

    // --- sharing -----------------------------------------------------------
    // Shares the other's body (nothing when they share one already).
    void Assign(const ExprRef& other);
    // Lets go of the body; the handle is empty afterwards.
    void Release();
    // A fresh body without releasing the old one (callers release first);
    // false (and the handle empty) when the heap is exhausted.
    bool NewBody();
    // A shared body is left to the others; this handle takes a clone.
    void Unshare();
    // A new heap handle with a clone of the body (empty when this one is);
    // null when the heap is exhausted. Free it with delete.
    ExprRef* Clone() const;
    // Detaches the tree (a private copy when the body is shared) and hands it
    // to the caller, who frees it (CasFreeTreeWith with std::free); the
    // handle is empty afterwards. Null for an empty handle.
    ExprNode* MakeUnique();

    // --- tree access -------------------------------------------------------
    // Adopts a C-heap tree (no copy) in a new body; null leaves the handle
    // empty.
    virtual void SetTree(ExprNode* tree);
    // The tree evaluated and printed, borrowed; null when empty.
    virtual const ExprNode* GetTree() const;

    bool IsEmpty() const;
    // A tree that is not an error node.
    bool IsValid() const;
    int GetKind() const;
    const ExprRefBody* Body() const { return body_; }

    void SetBcd(const BcdReal& value);
    // A stored expression of at most `available` bytes; empty when it does not
    // read.
    void SetStored(const std::uint8_t* stored, std::size_t available);
    void SetName(const MbString& name);
    void SetString(const MbString& text);
    // Evaluates the text as a command line: mode 0 only parses (the tree is
    // evaluated on a copy whenever it is used), any other mode runs it as a
    // statement. A failure holds the error node of its code. Returns the
    // result code; *errorPos (when given) as the command line sets it.
    int ParseText(const char* text, int mode, std::int32_t* errorPos, int fresh);
    void RoundReals(int digits);
    // Every occurrence of what's tree replaced by by's tree, not evaluated;
    // the error node of 201 when that fails.
    void Substitute(const ExprRef& what, const ExprRef& by);
    void Evaluate();

    // --- numbers and text --------------------------------------------------
    // The approximated value: a real, ±infinity, else Undefined.
    BcdReal ToBcd() const;
    BcdReal ToBcdCopy() const { return ToBcd(); }
    bool EqualsSmallInt(std::int8_t n) const;
    // Display text into out; the result code. An empty handle and an error
    // node print as "" with code 0.
    int FormatText(MbString& out) const;
    // The same in the plain number format; the setup flags are left as they
    // were.
    int FormatTextPlain(MbString& out) const;
    void GetText(MbString& out, int* code = nullptr) const;
    MbString ToMbString() const;
    // A string node's own text, else FormatText.
    int GetDisplayText(MbString& out) const;
    // GetText of the expression with every real rounded to `digits`.
    void RoundedText(MbString& out, int digits) const;

    // --- comparisons -------------------------------------------------------
    // 0 equal, 1 this greater, 2 this smaller, 3 undecidable (missing trees,
    // error nodes and comparisons that fail).
    int CompareCode(const ExprRef& other) const;
    ExprTruth CompareStatus(const ExprRef& other) const;  // not equal
    ExprTruth IsEqual(const ExprRef& other) const;
    ExprTruth IsGreaterEqual(const ExprRef& other) const;
    ExprTruth IsGreater(const ExprRef& other) const;
    ExprTruth IsLessEqual(const ExprRef& other) const;
    ExprTruth IsLess(const ExprRef& other) const;
    ExprTruth IsNotEqualInt(std::int32_t n) const;
    ExprTruth IsEqualInt(std::int32_t n) const;
    ExprTruth IsGreaterEqualInt(std::int32_t n) const;
    ExprTruth IsGreaterInt(std::int32_t n) const;
    ExprTruth IsLessEqualInt(std::int32_t n) const;
    ExprTruth IsLessInt(std::int32_t n) const;
    ExprTruth IsNotEqualBcd(const BcdReal& v) const;
    ExprTruth IsEqualBcd(const BcdReal& v) const;
    ExprTruth IsGreaterEqualBcd(const BcdReal& v) const;
    ExprTruth IsGreaterBcd(const BcdReal& v) const;
    ExprTruth IsLessEqualBcd(const BcdReal& v) const;
    ExprTruth IsLessBcd(const BcdReal& v) const;

    // --- building (new evaluated handles; empty when the service fails) -----
    ExprRef ApplyFunction(int kind) const;
    ExprRef ApplyBinary(int kind, const ExprRef& other) const;
    ExprRef MakePlus(const ExprRef& other) const;
    ExprRef MakeTimes(const ExprRef& other) const;
    ExprRef MakePower(const ExprRef& other) const;
    ExprRef ApplyTernary(int kind, const ExprRef& b, const ExprRef& c) const;
    ExprRef ApplyQuaternary(int kind, const ExprRef& b, const ExprRef& c, const ExprRef& d) const;
    // kind(this, var) for a name var; else the error node of 43.
    ExprRef ApplyWithVariable(int kind, const ExprRef& var) const;
    ExprRef ApplyWithX(int kind) const;

    // --- numeric evaluation at values --------------------------------------
    // The value with the name handle's name set to `value`: the fast evaluator
    // while the body's numeric state allows, else the full algebra path.
    BcdReal NumericAt(const ExprRef& name, const BcdReal& value, std::uint8_t forceReal, int* code);
    BcdReal NumericAtNoCode(const ExprRef& name, const BcdReal& value, std::uint8_t forceReal);
    BcdReal NumericAtKeepMode(const ExprRef& name, const BcdReal& value);
    BcdReal NumericAt2(const ExprRef& name1, const BcdReal& value1, const ExprRef& name2,
                       const BcdReal& value2, std::uint8_t forceReal, int* code);
    BcdReal NumericAtSolve(const ExprRef& name, const BcdReal& value, std::uint8_t forceReal);

    // --- streams -----------------------------------------------------------
    // A big-endian u16 length, then the stored expression in handheld order;
    // an empty handle writes the length 0 alone.
    void WriteTo(DataOutStream& out) const;
    // The other way; a zero length, a stream error or a malformed block
    // leaves the handle empty.
    void ReadFrom(DataInStream& in);

protected:
    // The body's tree (not the virtual choice).
    const ExprNode* MainTree() const { return body_ ? body_->tree : nullptr; }

private:
    friend class ExprRefDual;

    // Shares `body` (count + 1), or takes a clone of it at the share limit.
    void Share(ExprRefBody* body);
    // Runs one of the numeric paths with the state table.
    template <typename Fast, typename Full>
    BcdReal NumericWithState(Fast&& fast, Full&& full);

    ExprRefBody* body_ = nullptr;
};

// A handle that also keeps an approximated copy of its expression for
// repeated numeric evaluation.
class ExprRefDual : public ExprRef {
public:
    ExprRefDual() = default;
    explicit ExprRefDual(const ExprRef& main);
    ExprRefDual(const ExprRefDual& other);
    ExprRefDual& operator=(const ExprRefDual& other) {
        Assign(other);
        return *this;
    }
    ~ExprRefDual() override;

    // The main part holds a copy of the tree (the caller keeps its own);
    // then the approximation is made.
    static ExprRefDual ExprRefDualFromTree(const ExprNode* tree);

    // The main part adopts the tree, then the approximation is refreshed.
    void SetTree(ExprNode* tree) override;
    // The main tree where the angle unit matters or the fast evaluator does
    // not serve; else the approximated tree.
    const ExprNode* GetTree() const override;

    // Shares the main body of `other`, then refreshes.
    void AssignRefresh(const ExprRef& other);
    // Shares both bodies of the other dual; no refresh.
    void Assign(const ExprRefDual& other);
    // The approximation made again from the main tree.
    void Refresh();

    const ExprRef& Approximation() const { return approximation_; }

private:
    ExprRef approximation_;
};

// The number engine's entry for the value of an expression text: the text
// run as a statement in a temporary handle, then ToBcdCopy.
BcdReal ExprRefValueOfText(const MbString& text);

}  // namespace tl
