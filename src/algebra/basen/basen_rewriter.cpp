#include "algebra/basen/basen_rewriter.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "algebra/kernel/cas_memory.h"
#include "algebra/basen/basen_tokens.h"
#include "algebra/basen/basen_types.h"

namespace tl {

namespace {

// A text of the operand stack, in algebra memory.
class Text {
public:
    Text() = default;
    Text(Text&& other) noexcept
        : s_(std::exchange(other.s_, nullptr)), n_(std::exchange(other.n_, 0)) {}
    Text& operator=(Text&& other) noexcept {
        std::swap(s_, other.s_);
        std::swap(n_, other.n_);
        return *this;
    }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() { CasFree(s_); }

    std::string_view View() const { return {s_ ? s_ : "", static_cast<std::size_t>(n_)}; }

    // The parts joined into a new text; 4 when it would be too long.
    static int Join(std::initializer_list<std::string_view> parts, Text& out) {
        std::size_t n = 0;
        for (std::string_view part : parts) n += part.size();
        if (n > kBcdBaseNTextLimit) return kBcdBaseNNoMemory;
        Text t;
        t.s_ = static_cast<char*>(CasAlloc(n + 1));
        for (std::string_view part : parts) {
            std::memcpy(t.s_ + t.n_, part.data(), part.size());
            t.n_ += static_cast<int>(part.size());
        }
        t.s_[n] = '\0';
        out = std::move(t);
        return kBcdBaseNOk;
    }

private:
    char* s_ = nullptr;
    int n_ = 0;
};

// What came last.
enum class Last { kStart, kOperand, kAns, kOperator, kOpening, kClose };

// Pending operators. The first four are reduced by an incoming operator
// whose reach is at least their value; the rest only by ")" and the end.
enum class Op : int {
    kPower = 1,
    kNegate = 2,
    kMulDiv = 3,
    kAddSub = 4,
    kWord = 5,
    kComma = 6,
    kOpen = 7,
    kNotOpen = 8,
    kCallOpen = 9,
};

// How far an incoming operator reduces.
constexpr int kReachPower = 1;     // ^, and a multiplication implied before "ans"
constexpr int kReachPrefix = 2;    // a multiplication implied before an opening
constexpr int kReachMulDiv = 3;    // * /
constexpr int kReachAddSub = 4;    // binary + -, and, or, xor, and ","

// Whether an incoming operator of that reach reduces the pending one first.
bool BcdBaseNMustReduce(Op pending, int reach) {
    return static_cast<int>(pending) <= reach;
}

bool IsOpening(Op op) {
    return op == Op::kOpen || op == Op::kNotOpen || op == Op::kCallOpen;
}

struct Pending {
    Op op;
    std::string_view text;
};

class Rewriter {
public:
    int Run(const char* line, char* out);

private:
    bool AfterOperand() const {
        return last_ == Last::kOperand || last_ == Last::kAns || last_ == Last::kClose;
    }
    bool ExpectsOperand() const { return !AfterOperand(); }

    int BcdBaseNOnOperandChar(char c);
    int BcdBaseNOnAns();
    int BcdBaseNOnOpen() { return OnOpening(Op::kOpen); }
    int BcdBaseNOnNot() { return OnOpening(Op::kNotOpen); }
    int BcdBaseNOnBaseConvert() { return OnOpening(Op::kCallOpen); }
    int OnOpening(Op op);
    int BcdBaseNOnPower(std::string_view text) { return OnBinary(Op::kPower, text, kReachPower); }
    int BcdBaseNOnMulDiv(std::string_view text) { return OnBinary(Op::kMulDiv, text, kReachMulDiv); }
    // Binary + - and the words; + and - where an operand is expected are signs.
    int BcdBaseNOnAddSub(const BcdBaseNToken& token, const char*& p);
    int BcdBaseNOnComma(std::string_view text) { return OnBinary(Op::kComma, text, kReachAddSub); }
    int OnBinary(Op op, std::string_view text, int reach);
    int OnSigns(const char*& p);
    int BcdBaseNOnClose();
    int BcdBaseNReduceGroup();
    int BcdBaseNReduceNot() { return WrapTop("(not(", "))"); }
    int BcdBaseNReduceCall() { return WrapTop("(baseConvert(", "))"); }
    int WrapTop(std::string_view head, std::string_view tail);
    int BcdBaseNFinish(char* out);

    int BcdBaseNImplicitTimes(int reach);
    int ReduceWhile(int reach);
    int ReduceTop();
    int BcdBaseNReduceBinary(const Pending& op);

    int PushOp(Op op, std::string_view text);
    int PushOperand(Text text);
    Text PopOperand() { return std::move(operands_[--nOperands_]); }

    Pending ops_[kBcdBaseNStackEntries];
    int nOps_ = 0;
    Text operands_[kBcdBaseNStackEntries];
    int nOperands_ = 0;
    Last last_ = Last::kStart;
};

int Rewriter::Run(const char* line, char* out) {
    for (const char* p = line; *p != '\0';) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const BcdBaseNToken token = BcdBaseNClassifyToken(p);
        const char* next = p + token.length;
        int code = kBcdBaseNOk;
        switch (token.cls) {
            case kBcdBaseNOperandChar:
                code = BcdBaseNOnOperandChar(*p);
                break;
            case kBcdBaseNAns:
                code = BcdBaseNOnAns();
                break;
            case kBcdBaseNOpen:
                code = BcdBaseNOnOpen();
                break;
            case kBcdBaseNBaseConvert:
                if (*next != '(') return kBcdBaseNSyntax;
                ++next;
                code = BcdBaseNOnBaseConvert();
                break;
            case kBcdBaseNPrefix:
                if (token.text[0] == 'n') {
                    code = BcdBaseNOnNot();
                } else if (ExpectsOperand()) {
                    code = PushOp(Op::kNegate, "-");
                    last_ = Last::kOperator;
                } else {
                    code = kBcdBaseNSyntax;
                }
                break;
            case kBcdBaseNPower:
                code = BcdBaseNOnPower(token.text);
                break;
            case kBcdBaseNMulDiv:
                code = BcdBaseNOnMulDiv(token.text);
                break;
            case kBcdBaseNAddSub:
            case kBcdBaseNWord:
                code = BcdBaseNOnAddSub(token, next);
                break;
            case kBcdBaseNComma:
                code = BcdBaseNOnComma(token.text);
                break;
            case kBcdBaseNClose:
                code = BcdBaseNOnClose();
                break;
            default:
                code = kBcdBaseNSyntax;
                break;
        }
        if (code != kBcdBaseNOk) return code;
        p = next;
    }
    return BcdBaseNFinish(out);
}

int Rewriter::BcdBaseNOnOperandChar(char c) {
    const std::string_view digit(&c, 1);
    switch (last_) {
        case Last::kAns:
        case Last::kClose:
            return kBcdBaseNSyntax;
        case Last::kOperand: {
            Text longer;
            if (const int code = Text::Join({operands_[nOperands_ - 1].View(), digit}, longer))
                return code;
            operands_[nOperands_ - 1] = std::move(longer);
            return kBcdBaseNOk;
        }
        default: {
            Text text;
            if (const int code = Text::Join({digit}, text)) return code;
            last_ = Last::kOperand;
            return PushOperand(std::move(text));
        }
    }
}

int Rewriter::BcdBaseNOnAns() {
    if (AfterOperand()) {
        if (const int code = BcdBaseNImplicitTimes(kReachPower)) return code;
    }
    Text text;
    if (const int code = Text::Join({"ans"}, text)) return code;
    last_ = Last::kAns;
    return PushOperand(std::move(text));
}

int Rewriter::OnOpening(Op op) {
    if (AfterOperand()) {
        if (const int code = BcdBaseNImplicitTimes(kReachPrefix)) return code;
    }
    last_ = Last::kOpening;
    return PushOp(op, {});
}

int Rewriter::OnBinary(Op op, std::string_view text, int reach) {
    if (ExpectsOperand()) return kBcdBaseNSyntax;
    if (const int code = ReduceWhile(reach)) return code;
    last_ = Last::kOperator;
    return PushOp(op, text);
}

// A run of signs where an operand is expected: two minus signs make a plus, a
// plus is dropped and a minus becomes the negative sign. p moves past the run.
int Rewriter::OnSigns(const char*& p) {
    bool negative = false;
    for (;; ++p) {
        while (*p == ' ') ++p;
        if (*p != '+' && *p != '-') break;
        negative ^= *p == '-';
    }
    if (!negative) return kBcdBaseNOk;
    last_ = Last::kOperator;
    return PushOp(Op::kNegate, "-");
}

int Rewriter::BcdBaseNOnAddSub(const BcdBaseNToken& token, const char*& p) {
    if (token.cls == kBcdBaseNWord) return OnBinary(Op::kWord, token.text, kReachAddSub);
    if (!ExpectsOperand()) return OnBinary(Op::kAddSub, token.text, kReachAddSub);
    p -= token.length;
    return OnSigns(p);
}

int Rewriter::BcdBaseNOnClose() {
    if (ExpectsOperand()) return kBcdBaseNSyntax;
    if (const int code = BcdBaseNReduceGroup()) return code;
    if (nOps_ == 0) return kBcdBaseNSyntax;
    const Op opening = ops_[--nOps_].op;
    last_ = Last::kClose;
    switch (opening) {
        case Op::kNotOpen:
            return BcdBaseNReduceNot();
        case Op::kCallOpen:
            return BcdBaseNReduceCall();
        default:
            return kBcdBaseNOk;  // a plain "(" is dropped
    }
}

// Reduces every pending operator down to the nearest opening.
int Rewriter::BcdBaseNReduceGroup() {
    while (nOps_ > 0 && !IsOpening(ops_[nOps_ - 1].op)) {
        if (const int code = ReduceTop()) return code;
    }
    return kBcdBaseNOk;
}

// The top operand x becomes head x tail.
int Rewriter::WrapTop(std::string_view head, std::string_view tail) {
    if (nOperands_ < 1) return kBcdBaseNSyntax;
    Text x = PopOperand();
    Text wrapped;
    if (const int code = Text::Join({head, x.View(), tail}, wrapped)) return code;
    return PushOperand(std::move(wrapped));
}

int Rewriter::BcdBaseNFinish(char* out) {
    while (nOps_ > 0) {
        const Op top = ops_[nOps_ - 1].op;
        if (top == Op::kOpen) {
            --nOps_;  // an unclosed "(" at the start of the line
        } else if (IsOpening(top)) {
            return kBcdBaseNSyntax;
        } else if (const int code = ReduceTop()) {
            return code;
        }
    }
    if (nOperands_ != 1) return kBcdBaseNSyntax;
    Text result = PopOperand();
    if (result.View().front() == '-') {
        Text wrapped;
        if (const int code = Text::Join({"(", result.View(), ")"}, wrapped)) return code;
        result = std::move(wrapped);
    }
    const std::string_view text = result.View();
    if (text.size() >= kBcdBaseNWorkArea) return kBcdBaseNNoMemory;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return kBcdBaseNOk;
}

int Rewriter::BcdBaseNImplicitTimes(int reach) {
    if (const int code = ReduceWhile(reach)) return code;
    return PushOp(Op::kMulDiv, "*");
}

int Rewriter::ReduceWhile(int reach) {
    while (nOps_ > 0 && BcdBaseNMustReduce(ops_[nOps_ - 1].op, reach)) {
        if (const int code = ReduceTop()) return code;
    }
    return kBcdBaseNOk;
}

int Rewriter::ReduceTop() {
    const Pending top = ops_[--nOps_];
    return top.op == Op::kNegate ? WrapTop("(-", ")") : BcdBaseNReduceBinary(top);
}

// Left operand, operator, right operand; an operand that begins with "-" is
// put in parentheses, and so is the whole when an operator or an opening is
// still pending below it, so that the operator below takes it as one operand
// when the text is read from left to right. Commas only separate arguments.
int Rewriter::BcdBaseNReduceBinary(const Pending& op) {
    if (nOperands_ < 2) return kBcdBaseNSyntax;
    Text right = PopOperand();
    Text left = PopOperand();
    auto open = [](const Text& t) { return t.View().front() == '-' ? "(" : ""; };
    auto close = [](const Text& t) { return t.View().front() == '-' ? ")" : ""; };
    const bool group = op.op != Op::kComma && nOps_ > 0;
    Text joined;
    if (const int code = Text::Join({group ? "(" : "", open(left), left.View(), close(left),
                                     op.text, open(right), right.View(), close(right),
                                     group ? ")" : ""},
                                    joined))
        return code;
    return PushOperand(std::move(joined));
}

int Rewriter::PushOp(Op op, std::string_view text) {
    if (nOps_ == kBcdBaseNStackEntries) return kBcdBaseNNoMemory;
    ops_[nOps_++] = {op, text};
    return kBcdBaseNOk;
}

int Rewriter::PushOperand(Text text) {
    if (nOperands_ == kBcdBaseNStackEntries) return kBcdBaseNNoMemory;
    operands_[nOperands_++] = std::move(text);
    return kBcdBaseNOk;
}

// Characters of a line: a lead byte and the byte after it are one.
int CharLength(const char* p) {
    const auto b = static_cast<std::uint8_t>(*p);
    return b >= 0x80 && b <= 0xFE && p[1] != '\0' ? 2 : 1;
}

// Appends the ")" that close the line's open parentheses (counted from its
// second character); 4 when they do not fit the work area.
int CloseParentheses(char* line) {
    const std::size_t length = strnlen(line, kBcdBaseNWorkArea);
    if (length == kBcdBaseNWorkArea) return kBcdBaseNNoMemory;
    std::size_t open = 0;
    for (const char* p = line + (*line ? CharLength(line) : 0); *p; p += CharLength(p)) {
        if (*p == '(') ++open;
        if (*p == ')' && open > 0) --open;
    }
    if (length + open >= kBcdBaseNWorkArea) return kBcdBaseNNoMemory;
    std::memset(line + length, ')', open);
    line[length + open] = '\0';
    return kBcdBaseNOk;
}

}  // namespace

int BcdBaseNParenthesize(char* line, char* out) {
    out[0] = '\0';
    if (const int code = CloseParentheses(line)) return code;
    Rewriter rewriter;
    return rewriter.Run(line, out);
}

}  // namespace tl
