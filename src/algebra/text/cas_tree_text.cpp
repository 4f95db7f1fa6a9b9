#include "algebra/text/cas_tree_text.h"

#include <cstring>

#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_kind_catalogue.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_output.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_text_kinds.h"
#include "algebra/text/cas_fin_names.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_detokenize.h"
#include "numbers/bcd_text_buffer.h"

namespace tl {

namespace {

inline constexpr std::uint8_t kKindFactorial = 33;
inline constexpr std::uint8_t kKindAns = 43;
inline constexpr std::uint8_t kKindUnknown = 84;
inline constexpr std::uint8_t kKindRoot = 124;
inline constexpr std::uint8_t kKindParens = 125;
inline constexpr std::uint8_t kKindElement = 166;
inline constexpr std::uint8_t kKindSqrt = 173;
inline constexpr std::uint8_t kKindDegreeMark = 184;
inline constexpr std::uint8_t kKindRadianMark = 185;
inline constexpr std::uint8_t kKindPercent = 198;
inline constexpr std::uint8_t kKindSubstitute = 117;
inline constexpr std::uint8_t kKindSymbolOp = 236;

// A string's bytes beyond this many are not written: with its quotes the
// text then fills the output exactly.
inline constexpr int kStringCut = 15357;
// The parser's mark of a quote that was escaped inside a string.
inline constexpr char kEscapedQuote = 5;
inline constexpr int kCommandLineOrigin = 2;

inline constexpr int kTopLevel = 1;
inline constexpr int kNegationLevel = 6;
inline constexpr int kExponentLevel = 8;
inline constexpr int kAtomLevel = 9;

bool Is(const ExprNode* n, int kind) {
    return n && n->kind == kind;
}
const ExprNode* Arg(const ExprNode* n, int index) {
    if (!CasHasArgs(n)) return nullptr;
    if (index == 0) return n->args.first;
    const ArgCell* c = n->args.rest;
    for (int i = 1; c && i < index; ++i) c = c->next;
    return c ? c->node : nullptr;
}

// A number carrying a negative sign; a fraction whose parts are not integers
// has none to read.
bool Negative(const ExprNode* x) {
    return CasIsWellFormedNumber(x) && CasIsNegativeSign(x);
}

// The first byte of a two-byte handheld character.
bool IsLeadByte(char c) {
    return static_cast<unsigned char>(c) >= 0xE0;
}

// A name's text into `out` (kTxtLineBytes bytes): its token codes expanded,
// or its raw bytes when they are not token form. Returns the length.
int NameText(const char* name8, char* out) {
    char tokens[kExprNameBytes + 1] = {};
    std::memcpy(tokens, name8, kExprNameBytes);
    int length = 0;
    if (TxtTokensToText(tokens, out, &length) == 0) return length;
    int n = 0;
    for (; n < kExprNameBytes && name8[n] != '\0'; ++n) out[n] = name8[n];
    out[n] = '\0';
    return n;
}

int StringBytes(const char* text) {
    const std::size_t n = text ? std::strlen(text) : 0;
    return n > kStringCut ? kStringCut : static_cast<int>(n);
}

// The two ends the per-kind description below writes to: one appends through
// the output counter, the other only counts, so the length always equals the
// text.
class Writer {
public:
    explicit Writer(char* position) : at_(position) { *at_ = '\0'; }
    char* At() const { return at_; }

    void Text(const char* text) { at_ = CasOutAppend(at_, text); }
    void Char(char c) { at_ = CasOutAppendChar(at_, c); }
    void Integer(const BigInt* b, bool withSign) {
        if (withSign) {
            at_ = CasBigToTextPlain(b, at_);
            return;
        }
        char digits[kBigMaxDigits];
        const int count = CasBigDecimalDigits(b, digits);
        for (int i = 0; i < count; ++i) Char(digits[i]);
    }
    void Real(const BcdReal& x) { at_ = CasRealToText(x, at_); }
    void Name(const char* name8) {
        char text[kTxtLineBytes];
        NameText(name8, text);
        Text(text);
    }
    // The writer is handed the tree non-const (CasTreeToText): after a
    // command-line parse the string node itself gets its quotes back.
    void String(const ExprNode* node) {
        char* text = const_cast<ExprNode*>(node)->text;
        const bool restore = CasGetParseOrigin() == kCommandLineOrigin;
        const int count = StringBytes(text);
        Char('"');
        for (int i = 0; i < count; ++i) {
            if (IsLeadByte(text[i]) && i + 1 < count) {
                Char(text[i]);
                Char(text[++i]);
                continue;
            }
            if (restore && text[i] == kEscapedQuote) text[i] = '"';
            Char(text[i]);
        }
        Char('"');
    }

private:
    char* at_;
};

class Measurer {
public:
    std::int32_t Length() const { return n_; }

    void Text(const char* text) { n_ += static_cast<std::int32_t>(std::strlen(text)); }
    void Char(char) { ++n_; }
    void Integer(const BigInt* b, bool withSign) {
        n_ += CasBigDigitCount(b) - (!withSign && CasBigIsNegative(b) ? 1 : 0);
    }
    // Formatted into a scratch buffer, the running counter kept aside.
    void Real(const BcdReal& x) {
        CounterAside aside;
        char scratch[kBcdTextCapacity];
        n_ += static_cast<std::int32_t>(CasRealToText(x, scratch) - scratch);
    }
    void Name(const char* name8) {
        char text[kTxtLineBytes];
        n_ += NameText(name8, text);
    }
    void String(const ExprNode* node) { n_ += 2 + StringBytes(node->text); }

private:
    class CounterAside {
    public:
        CounterAside() : saved_(CasOutCount()) { CasSetOutCount(0); }
        ~CounterAside() { CasSetOutCount(saved_); }
        CounterAside(const CounterAside&) = delete;
        CounterAside& operator=(const CounterAside&) = delete;

    private:
        std::int32_t saved_;
    };
    std::int32_t n_ = 0;
};

const char* OperatorTextOf(int kind) {
    switch (kind) {
        case kExprTimes: return "\xEE\x92";
        case kExprPlus: return "+";
        case kExprPower: return "^";
        case kExprEqual: return "=";
        case kExprLess: return "<";
        case kExprGreater: return ">";
        case kExprLessEqual: return "\xEE\x12";
        case kExprGreaterEqual: return "\xEE\x13";
        case kExprAnd: return " and ";
        case kExprOr: return " or ";
        case kExprXor: return " xor ";
        case kExprWith: return "|";
        case kExprNegate:
        case kKindMinus: return "-";
        case kKindDivide: return "/";
        case kExprNotEqual: return "\xEE\x11";
        case kKindSymbolOp: return "\xEE\x0F";
        default: return ",";
    }
}

int LeftLevel(const ExprNode* node) {
    switch (node->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
        case kExprTimes:
        case kExprPlus:
        case kExprNegate:
        case kKindMinus:
        case kKindDivide: return CasOperatorPrecedence(node);
        case kExprPower:
        case kKindRoot:
        case kKindSqrt: return kAtomLevel;
        case kExprAnd: return 3;
        case kExprOr:
        case kExprXor: return 2;
        default: return kTopLevel;
    }
}

int RightLevel(const ExprNode* node) {
    switch (node->kind) {
        // What follows a minus sign is enclosed when it is a sum or difference
        // itself: a-(b+c) and a-(b-c) must not read back as a-b+c and a-b-c.
        case kKindMinus: return 6;
        case kKindDivide: return 8;
        case kExprPower:
        case kKindRoot:
        case kKindSqrt: return CasOperatorPrecedence(node);
        default: return LeftLevel(node);
    }
}

// Or- and xor-operands of or- and xor-nodes are always enclosed.
bool Enclosed(const ExprNode* x, int level) {
    const int p = CasOperatorPrecedence(x);
    return p < level || (level == 2 && p == 2);
}

template <typename Out>
void Emit(const ExprNode* node, Out& out);

template <typename Out>
void EmitEnclosed(const ExprNode* x, Out& out) {
    out.Char('(');
    Emit(x, out);
    out.Char(')');
}

template <typename Out>
void EmitAt(const ExprNode* x, int level, Out& out) {
    if (x && Enclosed(x, level))
        EmitEnclosed(x, out);
    else
        Emit(x, out);
}

template <typename Out>
void Infix(const ExprNode* node, Out& out) {
    if (!CasHasArgs(node)) return;
    const char* op = OperatorTextOf(node->kind);
    const ArgCell* rest = node->args.rest;
    if (Is(node, kExprTimes) && rest && CasIsRealOne(node->args.first)) {
        // A leading decimal 1 is not shown: 1.*x is written x.
        EmitAt(rest->node, RightLevel(node), out);
        rest = rest->next;
    } else {
        EmitAt(node->args.first, LeftLevel(node), out);
    }
    for (; rest; rest = rest->next) {
        out.Text(op);
        EmitAt(rest->node, RightLevel(node), out);
    }
}

template <typename Out>
void InfixIn(char open, const ExprNode* node, char close, Out& out) {
    out.Char(open);
    Infix(node, out);
    out.Char(close);
}

template <typename Out>
void FunctionForm(const char* name, const ExprNode* args, Out& out) {
    out.Text(name);
    InfixIn('(', args, ')', out);
}

// The number's text without its sign.
template <typename Out>
void EmitMagnitude(const ExprNode* x, Out& out) {
    if (Is(x, kExprInteger)) {
        out.Integer(x->integer, false);
    } else if (Is(x, kExprReal)) {
        out.Real(CasRealAbs(x->real));
    } else if (Is(x, kExprRational) && CasHasArgs(x)) {
        EmitMagnitude(x->args.first, out);
        out.Char('/');
        Emit(Arg(x, 1), out);
    } else {
        Emit(x, out);
    }
}

bool IsExactZero(const ExprNode* x) {
    return Is(x, kExprInteger) && CasIsZero(x);
}

// (a+b*i) with zero parts left out: (0), (2), (i), (2-3*i), (-1*i).
template <typename Out>
void EmitComplex(const ExprNode* node, Out& out) {
    const ExprNode* a = Arg(node, 0);
    const ExprNode* b = Arg(node, 1);
    const bool aZero = !a || IsExactZero(a);
    const bool bZero = !b || IsExactZero(b);
    out.Char('(');
    if (!aZero) Emit(a, out);
    if (!bZero) {
        if (!aZero) {
            out.Char(Negative(b) ? '-' : '+');
            if (!(CasIsOne(b) || CasIsMinusOne(b))) {
                EmitMagnitude(b, out);
                out.Char('*');
            }
        } else if (!CasIsOne(b)) {
            Emit(b, out);
            out.Char('*');
        }
        out.Text("\xEE\x01");
    }
    if (aZero && bZero) out.Char('0');
    out.Char(')');
}

// Postfix marks enclose an operand that is not an atom.
template <typename Out>
void EmitPostfix(const ExprNode* node, const char* mark, Out& out) {
    EmitAt(Arg(node, 0), kAtomLevel, out);
    out.Text(mark);
}

// A selector argument of iFunc or finCalc as a 16-bit value; -1 when it is
// not a number at all.
int Selector(const ExprNode* x) {
    if (!Is(x, kExprInteger) && !Is(x, kExprReal)) return -1;
    return CasGetServices().solve.nodeToInt16Overflow(x);
}

template <typename Out>
void EmitIFunc(const ExprNode* node, Out& out) {
    static const char* const kNames[] = {"iMod",     "iGcd",    "iLcm",  "isPrime",
                                         "randNorm", "randBin", "ncrln"};
    const int code = Selector(Arg(node, 0));
    if (code < 0 || code > 6) {
        FunctionForm(CasFunctionName(node->kind), node, out);
        return;
    }
    FunctionForm(kNames[code], Arg(node, 1), out);
}

template <typename Out>
void EmitFinCalc(const ExprNode* node, Out& out) {
    const ExprNode* list = Arg(node, 2);
    const int group = Selector(Arg(node, 0));
    const int subcode = group < 0 ? -1 : Selector(Arg(node, 1));
    const CasFinName* row = Is(list, kExprList) ? CasFindFinName(group, subcode) : nullptr;
    const ExprNode* cashFlow = Arg(node, 3);
    if (!row || (row->cashFlow && !cashFlow)) {
        FunctionForm(CasFunctionName(node->kind), node, out);
        return;
    }
    if (row->wholeList) {
        FunctionForm(row->name, list, out);
        return;
    }
    out.Text(row->name);
    out.Char('(');
    bool first = true;
    int position = 0;
    CasForSomeArg(list, [&](const ExprNode* e) {
        if (!CasFinElementShown(*row, ++position)) return false;
        if (!first) out.Char(',');
        Emit(e, out);
        first = false;
        return false;
    });
    if (row->cashFlow) {
        if (!first) out.Char(',');
        Emit(cashFlow, out);
    }
    out.Char(')');
}

template <typename Out>
void Emit(const ExprNode* node, Out& out) {
    if (!node) return;
    const ExprNode* first = Arg(node, 0);
    switch (node->kind) {
        case kExprInteger: out.Integer(node->integer, true); return;
        case kExprReal: out.Real(node->real); return;
        case kExprName: out.Name(node->name.text); return;
        case kExprString: out.String(node); return;
        case kExprRational:
            Emit(first, out);
            out.Char('/');
            Emit(Arg(node, 1), out);
            return;
        case kExprComplex: EmitComplex(node, out); return;
        case kExprList: InfixIn('{', node, '}', out); return;
        case kExprPi:
        case kExprEuler:
        case kKindAns:
        case kKindIdentity:
        case kKindNoSolution:
        case kKindUnknown:
        case kExprUndefined:
        case kExprFalse:
        case kExprTrue:
        case kKindDone:
            out.Text(CasFunctionName(node->kind));
            return;
        case kExprInfinity:
            if (CasIsMinusInfinity(node)) out.Char('-');
            out.Text("\xEE\x05");
            return;
        case kExprPlus:
            Emit(first, out);
            for (const ArgCell* c = node->args.rest; c; c = c->next) {
                if (!Is(c->node, kExprNegate)) out.Char('+');
                Emit(c->node, out);
            }
            return;
        case kExprPower:
            // A negative number as base is enclosed too: -2^2 reads back as
            // the negation of 2^2.
            if (first && (Negative(first) ||
                          !(first->kind <= kExprString ||
                            (first->kind >= kExprComplex && first->kind <= kExprEuler) ||
                            first->kind == kExprMatrix)))
                EmitEnclosed(first, out);
            else
                Emit(first, out);
            out.Char('^');
            EmitAt(Arg(node, 1), kExponentLevel, out);
            return;
        case kKindFactorial: EmitPostfix(node, "!", out); return;
        case kKindPercent: EmitPostfix(node, "%", out); return;
        case kKindDegreeMark: EmitPostfix(node, "\xEE\x06", out); return;
        case kKindRadianMark: EmitPostfix(node, "\xEE\x07", out); return;
        case kExprAnd:
        case kExprOr:
        case kExprXor:
            if (node->argc == 1 && first) {
                out.Text(OperatorTextOf(node->kind) + 1);  // "and ", "or ", "xor "
                Emit(first, out);
                return;
            }
            Infix(node, out);
            return;
        case kExprFirstNameWrapper:
        case kExprFirstNameWrapper + 1:
        case kExprLastNameWrapper:
            Emit(first, out);
            out.Text(&"'''"[kExprLastNameWrapper - node->kind]);
            return;
        case kExprLocalBinding:
        case kKindSubstitute: Emit(first, out); return;
        case kExprNegate:
            out.Char('-');
            EmitAt(first, kNegationLevel, out);
            return;
        case kKindParens: EmitEnclosed(first, out); return;
        case kExprMatrix: InfixIn('[', node, ']', out); return;
        case kKindElement:
            Emit(first, out);
            out.Char('[');
            Emit(Arg(node, 1), out);
            if (const ExprNode* third = Arg(node, 2)) {
                out.Char(',');
                Emit(third, out);
            }
            out.Char(']');
            return;
        case kKindSqrt:
            EmitEnclosed(first, out);
            out.Text("^(1/2)");
            return;
        case kExprText:
            if (Is(first, kExprString) && first->text) out.Text(first->text);
            return;
        case kExprIFunc: EmitIFunc(node, out); return;
        case kExprFinCalc: EmitFinCalc(node, out); return;
        case kExprCall:
            Emit(first, out);
            out.Char('(');
            Infix(Arg(node, 1), out);
            out.Char(')');
            return;
        case kExprTimes:
        case kExprEqual:
        case kExprLess:
        case kExprGreater:
        case kExprLessEqual:
        case kExprGreaterEqual:
        case kExprWith:
        case kKindMinus:
        case kKindDivide:
        case kExprNotEqual:
        case kKindSymbolOp: Infix(node, out); return;
        default: FunctionForm(CasFunctionName(node->kind), node, out); return;
    }
}

// The counter back to 0 when writing ends, by a raise too.
class CounterFromZero {
public:
    CounterFromZero() { CasSetOutCount(0); }
    ~CounterFromZero() { CasSetOutCount(0); }
    CounterFromZero(const CounterFromZero&) = delete;
    CounterFromZero& operator=(const CounterFromZero&) = delete;
};

}  // namespace

char* CasTreeToText(ExprNode* tree, char* position) {
    Writer out(position);
    Emit(tree, out);
    return out.At();
}

char* CasNodeText(ExprNode* tree, char* position) {
    CounterFromZero counter;
    return CasTreeToText(tree, position);
}

std::int32_t CasTextLength(const ExprNode* tree) {
    Measurer out;
    Emit(tree, out);
    return out.Length();
}

int CasOperatorPrecedence(const ExprNode* node) {
    if (!node) return kAtomLevel;
    switch (node->kind) {
        case kExprWith: return 1;
        case kExprOr:
        case kExprXor: return 2;
        case kExprAnd: return 3;
        case kExprEqual:
        case kExprLess:
        case kExprGreater:
        case kExprLessEqual:
        case kExprGreaterEqual:
        case kExprNotEqual: return 4;
        case kExprPlus:
        case kKindMinus: return 5;
        case kExprNegate: return kNegationLevel;
        case kExprTimes:
        case kKindDivide: return 7;
        case kExprPower:
        case kKindRoot:
        case kKindSqrt: return 8;
        case kExprInteger:
        case kExprReal: return Negative(node) ? kNegationLevel : kAtomLevel;
        case kExprRational: return Negative(node) ? kNegationLevel : 7;
        default: return kAtomLevel;
    }
}

char* CasOperatorText(const ExprNode* node, char* position) {
    return CasOutAppend(position, OperatorTextOf(node->kind));
}

char* CasWriteInfix(ExprNode* node, char* position) {
    Writer out(position);
    Infix(node, out);
    return out.At();
}

std::int32_t CasInfixLength(const ExprNode* node) {
    Measurer out;
    Infix(node, out);
    return out.Length();
}

char* CasWriteName(const ExprNode* name, char* position) {
    Writer out(position);
    out.Name(name->name.text);
    return out.At();
}

std::int32_t CasNameTextLength(const ExprNode* name) {
    Measurer out;
    out.Name(name->name.text);
    return out.Length();
}

char* CasWriteKindName(const ExprNode* node, char* position) {
    return CasOutAppend(position, CasFunctionName(node->kind));
}

}  // namespace tl
