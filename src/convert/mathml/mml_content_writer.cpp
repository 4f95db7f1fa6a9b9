// Content markup from an algebra expression tree: each node by its kind,
// through a fixed table of element writers; kinds without one become a
// function application naming the algebra function, or leave only their
// arguments.
#include <cstring>
#include <string>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_kind_catalogue.h"
#include "algebra/kernel/cas_output.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/text/cas_text_kinds.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_detokenize.h"
#include "convert/mathml/mml_converter.h"
#include "convert/mathml/mml_vocabulary.h"
#include "numbers/bcd_text_buffer.h"

namespace tl {

namespace {

using V = MmlVocabulary;

// Node kinds written by number beside those of the kernel's own list.
constexpr int kKindFactorial = 33;
constexpr int kKindAns = 43;
constexpr int kKindGcd = 59;
constexpr int kKindMax = 99;
constexpr int kKindMean = 100;
constexpr int kKindMedian = 101;
constexpr int kKindMin = 102;
constexpr int kKindListSum = 108;
constexpr int kKindListProduct = 109;
constexpr int kKindStdDev = 153;
constexpr int kKindVariance = 154;
constexpr int kKindLcm = 167;
constexpr int kKindSqrt = 173;
constexpr int kKindMode = 178;
constexpr int kKindFirstTrig = 21;
constexpr int kKindLastTrig = 32;

constexpr std::u16string_view kTrigOps[] = {V::kSin,    V::kCos,    V::kTan,    V::kArcsin,
                                            V::kArccos, V::kArctan, V::kSinh,   V::kCosh,
                                            V::kTanh,   V::kArcsinh, V::kArccosh, V::kArctanh};

int ArgCount(const ExprNode* node) {
    return CasHasArgs(node) ? node->argc : 0;
}

// Argument n counted from 0; null beyond the last.
const ExprNode* Arg(const ExprNode* node, int n) {
    if (n < 0 || n >= ArgCount(node)) return nullptr;
    if (n == 0) return node->args.first;
    const ArgCell* cell = node->args.rest;
    for (int i = 1; cell != nullptr && i < n; ++i) cell = cell->next;
    return cell != nullptr ? cell->node : nullptr;
}

// The value of an integer leaf, or of a negated one, when it fits 32 bits.
bool SmallInteger(const ExprNode* node, std::int32_t& value) {
    bool negated = false;
    if (node != nullptr && node->kind == kExprNegate && ArgCount(node) == 1) {
        negated = true;
        node = Arg(node, 0);
    }
    if (node == nullptr || node->kind != kExprInteger || node->integer == nullptr) return false;
    if (CasBigDigitCount(node->integer) > 9) return false;
    value = CasBigToInt32(node->integer);
    if (negated) value = -value;
    return true;
}

std::string IntegerText(const BigInt* b) {
    char digits[kBigMaxDigits];
    const int count = CasBigDecimalDigits(b, digits);
    std::string text = CasBigIsNegative(b) ? "-" : "";
    text.append(digits, static_cast<std::size_t>(count));
    return text;
}

// The display text of a real under the number-format setup; false for a value
// that has none (an error value), which the algebra raises for.
bool RealText(const BcdReal& value, std::string& text) {
    char buffer[kBcdTextCapacity] = {};
    const std::int32_t counted = CasOutCount();
    CasSetOutCount(0);
    const int code = CasWithErrorLevel([&] { CasRealToText(value, buffer); });
    CasSetOutCount(counted);
    if (code != 0) return false;
    text = buffer;
    return true;
}

// A name leaf's text: its token codes expanded, or its own bytes.
std::string NameText(const ExprNode* node) {
    char tokens[kExprNameBytes + 1] = {};
    std::memcpy(tokens, node->name.text, kExprNameBytes);
    std::string expanded(static_cast<std::size_t>(kTxtLineBytes), '\0');
    int length = 0;
    if (TxtTokensToText(tokens, expanded.data(), &length) == 0) {
        expanded.resize(static_cast<std::size_t>(length));
        return expanded;
    }
    return tokens;
}

}  // namespace

bool CMathMLConverter::WriteExpression(const ExprRef& expression, MmlXmlWriter& writer) {
    matrixDepth_ = 0;
    listFlags_.assign(1, true);
    return WriteNode(expression.GetTree(), writer);
}

bool CMathMLConverter::WriteChildren(const ExprNode* node, MmlXmlWriter& writer) {
    for (int i = 0, n = ArgCount(node); i < n; ++i)
        if (!WriteNode(Arg(node, i), writer)) return false;
    return true;
}

bool CMathMLConverter::WriteNode(const ExprNode* node, MmlXmlWriter& w) {
    if (node == nullptr) return false;
    const int kind = node->kind;
    if (kind >= kKindFirstTrig && kind <= kKindLastTrig)
        return Apply(node, kTrigOps[kind - kKindFirstTrig], w);
    switch (kind) {
        case 0: return false;
        case kExprInteger: return Integer(node, w);
        case kExprReal: return Real(node, w);
        case kExprName: return Name(node, w);
        case kExprRational: return Rational(node, w);
        case kExprComplex:
        case kExprImagSymbol: w.StartTagPlain(V::kImaginaryi, true); return true;
        case kExprList: return List(node, w);
        case kExprPi: w.StartTagPlain(V::kPi, true); return true;
        case kExprEuler: w.StartTagPlain(V::kExponentiale, true); return true;
        case kExprInfinity: return Infinity(node, w);
        case kExprTimes: return Apply(node, V::kTimes, w);
        case kExprPlus: return Apply(node, V::kPlus, w);
        case kExprPower: return Apply(node, V::kPower, w);
        case kExprAbs: return Apply(node, V::kAbs, w);
        case kExprLn: return Apply(node, V::kLn, w);
        case kExprLog: return Log(node, w);
        case kKindFactorial: return Apply(node, V::kFactorial, w);
        case kExprDiff: return Derivative(node, w);
        case kExprIntegral: return Integral(node, w);
        case kExprLim: return Limit(node, w);
        case kExprPiProduct: return SumOrProduct(node, V::kProduct, w);
        case kExprSigmaSum: return SumOrProduct(node, V::kSum, w);
        case kKindAns: {
            const char* name = CasFunctionName(kKindAns);
            w.StartTagPlain(V::kCi);
            w.WriteTextLine(converter_.TextToWide(name, static_cast<int>(std::strlen(name))));
            w.EndTag(V::kCi);
            return true;
        }
        case kKindGcd: return Apply(node, V::kGcd, w);
        case kKindLcm: return Apply(node, V::kLcm, w);
        case kExprEqual: return Apply(node, V::kEq, w);
        case kExprLess: return Apply(node, V::kLt, w);
        case kExprGreater: return Apply(node, V::kGt, w);
        case kExprLessEqual: return Apply(node, V::kLeq, w);
        case kExprGreaterEqual: return Apply(node, V::kGeq, w);
        case kExprAnd: return Apply(node, V::kAnd, w);
        case kExprOr: return Apply(node, V::kOr, w);
        case kExprXor: return Apply(node, V::kXor, w);
        case kExprNot: return Apply(node, V::kNot, w);
        case kKindMax: return Aggregate(node, V::kMax, w);
        case kKindMean: return Aggregate(node, V::kMean, w);
        case kKindMedian: return Aggregate(node, V::kMedian, w);
        case kKindMin: return Aggregate(node, V::kMin, w);
        case kKindListSum: return Aggregate(node, V::kPlus, w);
        case kKindListProduct: return Aggregate(node, V::kTimes, w);
        case kKindStdDev: return Aggregate(node, V::kSdev, w);
        case kKindVariance: return Aggregate(node, V::kVariance, w);
        case kKindMode: return Aggregate(node, V::kMode, w);
        case kExprMod: return Apply(node, V::kRem, w);
        case kExprNegate:
        case kKindMinus: return Apply(node, V::kMinus, w);
        case kKindDivide: return Apply(node, V::kDivide, w);
        case kExprMatrix: return Matrix(node, w);
        case kExprDet: return Apply(node, V::kDeterminant, w);
        case kKindSqrt: return Apply(node, V::kRoot, w);
        case kExprNotEqual: return Apply(node, V::kNeq, w);
        case kExprFalse: w.StartTagPlain(V::kFalse, true); return true;
        case kExprTrue: w.StartTagPlain(V::kTrue, true); return true;
        case kExprCall: return Call(node, w);
        default: return Other(node, w);
    }
}

bool CMathMLConverter::Apply(const ExprNode* node, std::u16string_view op, MmlXmlWriter& w) {
    w.StartTagPlain(V::kApply);
    w.Indent();
    w.StartTagPlain(op, true);
    const bool ok = WriteChildren(node, w);
    w.Outdent();
    w.EndTag(V::kApply);
    return ok;
}

// Lists anywhere inside lose their list element: mean({1,2,3}) has the three
// numbers as its own operands.
bool CMathMLConverter::Aggregate(const ExprNode* node, std::u16string_view op, MmlXmlWriter& w) {
    listFlags_.push_back(false);
    const bool ok = Apply(node, op, w);
    listFlags_.pop_back();
    return ok;
}

bool CMathMLConverter::Holding(std::u16string_view element, const ExprNode* node, MmlXmlWriter& w) {
    w.StartTagPlain(element);
    const bool ok = WriteNode(node, w);
    w.EndTag(element);
    return ok;
}

bool CMathMLConverter::Number(std::u16string_view type, const std::u16string& text, MmlXmlWriter& w) {
    w.StartTag(V::kCn, MmlAttributes{{std::u16string(V::kType), std::u16string(type)}}, false);
    w.WriteTextLine(text);
    w.EndTag(V::kCn);
    return true;
}

bool CMathMLConverter::Integer(const ExprNode* node, MmlXmlWriter& w) {
    if (node->integer == nullptr) return false;
    const std::string text = IntegerText(node->integer);
    return Number(V::kIntegerValue, converter_.TextToWide(text.c_str(), static_cast<int>(text.size())), w);
}

// A real without a display text (an error value) writes nothing.
bool CMathMLConverter::Real(const ExprNode* node, MmlXmlWriter& w) {
    std::string text;
    if (!RealText(node->real, text)) return false;
    return Number(V::kRealValue, converter_.TextToWide(text.c_str(), static_cast<int>(text.size())), w);
}

bool CMathMLConverter::Rational(const ExprNode* node, MmlXmlWriter& w) {
    const ExprNode* numerator = Arg(node, 0);
    const ExprNode* denominator = Arg(node, 1);
    if (numerator == nullptr || denominator == nullptr || numerator->kind != kExprInteger ||
        denominator->kind != kExprInteger || numerator->integer == nullptr ||
        denominator->integer == nullptr)
        return false;
    const std::string top = IntegerText(numerator->integer);
    const std::string bottom = IntegerText(denominator->integer);
    w.StartTag(V::kCn, MmlAttributes{{std::u16string(V::kType), std::u16string(V::kRationalValue)}},
               false);
    w.WriteTextLine(converter_.TextToWide(top.c_str(), static_cast<int>(top.size())));
    w.StartTagPlain(V::kSep, true);
    w.WriteTextLine(converter_.TextToWide(bottom.c_str(), static_cast<int>(bottom.size())));
    w.EndTag(V::kCn);
    return true;
}

bool CMathMLConverter::Name(const ExprNode* node, MmlXmlWriter& w) {
    const std::string name = NameText(node);
    w.StartTagPlain(V::kCi);
    w.WriteTextLine(converter_.TextToWide(name.c_str(), static_cast<int>(name.size())));
    w.EndTag(V::kCi);
    return true;
}

// An infinity with the minus sign is minus applied to infinity.
bool CMathMLConverter::Infinity(const ExprNode* node, MmlXmlWriter& w) {
    std::int32_t sign = 0;
    if (SmallInteger(Arg(node, 0), sign) && sign < 0) {
        w.StartTagPlain(V::kApply);
        w.Indent();
        w.StartTagPlain(V::kMinus, true);
        w.StartTagPlain(V::kInfinity, true);
        w.Outdent();
        w.EndTag(V::kApply);
        return true;
    }
    w.StartTagPlain(V::kInfinity, true);
    return true;
}

bool CMathMLConverter::List(const ExprNode* node, MmlXmlWriter& w) {
    if (!listFlags_.empty() && !listFlags_.back()) return WriteChildren(node, w);
    w.StartTagPlain(V::kList);
    w.Indent();
    const bool ok = WriteChildren(node, w);
    w.Outdent();
    w.EndTag(V::kList);
    return ok;
}

bool CMathMLConverter::Matrix(const ExprNode* node, MmlXmlWriter& w) {
    const std::u16string_view element = matrixDepth_ > 0 ? V::kMatrixrow : V::kMatrix;
    w.StartTagPlain(element);
    ++matrixDepth_;
    const bool ok = WriteChildren(node, w);
    --matrixDepth_;
    w.EndTag(element);
    return ok;
}

// A derivative without its variable writes nothing: the variable lookup
// would give the node itself.
bool CMathMLConverter::Derivative(const ExprNode* node, MmlXmlWriter& w) {
    const int n = ArgCount(node);
    if (n < 2) return false;
    w.StartTagPlain(V::kApply);
    w.Indent();
    w.StartTagPlain(V::kDiff, true);
    w.StartTagPlain(V::kBvar);
    bool ok = WriteNode(Arg(node, 1), w);
    if (ok && n > 2) ok = Holding(V::kDegree, Arg(node, 2), w);
    w.EndTag(V::kBvar);
    if (ok) ok = WriteNode(Arg(node, 0), w);
    w.Outdent();
    w.EndTag(V::kApply);
    return ok;
}

bool CMathMLConverter::Integral(const ExprNode* node, MmlXmlWriter& w) {
    const int n = ArgCount(node);
    if (n < 2) return false;
    w.StartTagPlain(V::kApply);
    w.Indent();
    w.StartTagPlain(V::kInt, true);
    bool ok = Holding(V::kBvar, Arg(node, 1), w);
    if (ok && n > 2) ok = Holding(V::kLowlimit, Arg(node, 2), w);
    if (ok && n > 3) ok = Holding(V::kUplimit, Arg(node, 3), w);
    if (ok) ok = WriteNode(Arg(node, 0), w);
    w.Outdent();
    w.EndTag(V::kApply);
    return ok;
}

// A one-sided limit (direction 1 from above, -1 from below) names its side in
// a condition, where a lowlimit has no room for it.
bool CMathMLConverter::Limit(const ExprNode* node, MmlXmlWriter& w) {
    const int n = ArgCount(node);
    if (n < 3) return false;
    std::int32_t direction = 0;
    if (n > 3 && !SmallInteger(Arg(node, 3), direction)) direction = 0;
    w.StartTagPlain(V::kApply);
    w.Indent();
    w.StartTagPlain(V::kLimit, true);
    bool ok = Holding(V::kBvar, Arg(node, 1), w);
    if (ok && (direction == 1 || direction == -1)) {
        w.StartTagPlain(V::kCondition);
        w.StartTagPlain(V::kApply);
        w.Indent();
        w.StartTag(V::kTendsto,
                   MmlAttributes{{std::u16string(V::kType),
                                  std::u16string(direction > 0 ? V::kAboveValue : V::kBelowValue)}},
                   true);
        ok = WriteNode(Arg(node, 1), w) && WriteNode(Arg(node, 2), w);
        w.Outdent();
        w.EndTag(V::kApply);
        w.EndTag(V::kCondition);
    } else if (ok) {
        ok = Holding(V::kLowlimit, Arg(node, 2), w);
    }
    if (ok) ok = WriteNode(Arg(node, 0), w);
    w.Outdent();
    w.EndTag(V::kApply);
    return ok;
}

// The body stands as itself: wrapped in fn it would read back as a call.
bool CMathMLConverter::SumOrProduct(const ExprNode* node, std::u16string_view op, MmlXmlWriter& w) {
    if (ArgCount(node) != 4) return false;
    w.StartTagPlain(V::kApply);
    w.Indent();
    w.StartTagPlain(op, true);
    bool ok = Holding(V::kBvar, Arg(node, 1), w);
    if (ok) ok = Holding(V::kLowlimit, Arg(node, 2), w);
    if (ok) ok = Holding(V::kUplimit, Arg(node, 3), w);
    if (ok) ok = WriteNode(Arg(node, 0), w);
    w.Outdent();
    w.EndTag(V::kApply);
    return ok;
}

bool CMathMLConverter::Log(const ExprNode* node, MmlXmlWriter& w) {
    const int n = ArgCount(node);
    w.StartTagPlain(V::kApply);
    w.Indent();
    w.StartTagPlain(V::kLog, true);
    bool ok = true;
    if (n == 1) {
        ok = WriteNode(Arg(node, 0), w);
    } else if (n >= 2) {
        ok = Holding(V::kLogbase, Arg(node, 0), w);
        for (int i = 1; ok && i < n; ++i) ok = WriteNode(Arg(node, i), w);
    }
    w.Outdent();
    w.EndTag(V::kApply);
    return ok;
}

template <typename Arguments>
bool CMathMLConverter::NamedApply(const std::u16string& name, Arguments&& arguments, MmlXmlWriter& w) {
    w.StartTagPlain(V::kApply);
    w.Indent();
    w.StartTagPlain(V::kFn);
    w.StartTagPlain(V::kCi);
    w.WriteTextLine(name);
    w.EndTag(V::kCi);
    w.EndTag(V::kFn);
    const bool ok = arguments();
    w.Outdent();
    w.EndTag(V::kApply);
    return ok;
}

bool CMathMLConverter::Call(const ExprNode* node, MmlXmlWriter& w) {
    const ExprNode* called = Arg(node, 0);
    const ExprNode* arguments = Arg(node, 1);
    if (called == nullptr || arguments == nullptr || called->kind != kExprName) return false;
    const std::string name = NameText(called);
    return NamedApply(converter_.TextToWide(name.c_str(), static_cast<int>(name.size())),
                      [&] { return WriteChildren(arguments, w); }, w);
}

// A kind without a name (a group in parentheses, a held expression) leaves
// only its arguments.
bool CMathMLConverter::Other(const ExprNode* node, MmlXmlWriter& w) {
    const char* name = CasFunctionName(node->kind);
    if (std::strcmp(name, "unknown") == 0) return WriteChildren(node, w);
    return NamedApply(converter_.TextToWide(name, static_cast<int>(std::strlen(name))),
                      [&] { return WriteChildren(node, w); }, w);
}

}  // namespace tl
