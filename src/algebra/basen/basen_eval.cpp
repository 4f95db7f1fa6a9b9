#include "algebra/basen/basen_eval.h"

#include <cctype>
#include <cstdint>

#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_bytes.h"
#include "algebra/kernel/big_int_power.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/basen/basen_digits.h"
#include "algebra/basen/basen_rewriter.h"
#include "algebra/basen/basen_tokens.h"

namespace tl {

namespace {

bool IsLead(char c) {
    const auto b = static_cast<std::uint8_t>(c);
    return b >= 0x80 && b <= 0xFE;
}

// The handheld's multiplication or division sign at `at`: 3 or 4, else 0.
int HandheldSign(std::string_view text, std::size_t at) {
    if (at + 1 >= text.size() || !IsLead(text[at])) return 0;
    const unsigned code =
        static_cast<std::uint8_t>(text[at]) << 8 | static_cast<std::uint8_t>(text[at + 1]);
    return code == kBcdBaseNTimesSign ? kBcdBaseNMul : code == kBcdBaseNDivideSign ? kBcdBaseNDiv : 0;
}

bool WordAt(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    return true;
}

// The operator at `at` and its length in bytes; -1 when there is none. Words
// and the handheld's signs included.
int OperatorAt(std::string_view text, std::size_t at, std::size_t& length) {
    length = 1;
    switch (text[at]) {
        case '+':
            return kBcdBaseNAdd;
        case '-':
            return kBcdBaseNSub;
        case '*':
            return kBcdBaseNMul;
        case '/':
            return kBcdBaseNDiv;
        case '^':
            return kBcdBaseNPow;
        default:
            break;
    }
    if (const int sign = HandheldSign(text, at)) {
        length = 2;
        return sign;
    }
    length = 3;
    if (WordAt(text, at, "and")) return kBcdBaseNAnd;
    if (WordAt(text, at, "xor")) return kBcdBaseNXor;
    if (WordAt(text, at, "not")) return kBcdBaseNNot;
    length = 2;
    if (WordAt(text, at, "or")) return kBcdBaseNOr;
    return -1;
}

int LetterBase(char c) {
    switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'b':
            return 2;
        case 'o':
            return 8;
        case 'd':
            return 10;
        case 'h':
            return 16;
        default:
            return 0;
    }
}

bool IsOperandChar(char c) {
    const int l = std::tolower(static_cast<unsigned char>(c));
    return (l >= '0' && l <= '9') || (l >= 'a' && l <= 'f');
}

// The index of the ")" that closes the "(" at `open`, or npos.
std::size_t MatchingClose(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); i += IsLead(text[i]) ? 2 : 1) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// Plain decimal digits of a base number: its value, or -1.
int PlainBase(std::string_view digits) {
    if (digits.empty() || digits.size() > 2) return -1;
    int v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

BcdBaseNBig Fail(int& code, int failure) {
    code = failure;
    return nullptr;
}

// A block of algebra memory for one Answer text.
class AnswerText {
public:
    AnswerText() : text_(static_cast<char*>(CasAlloc(kCasTextBufferSize + 1))) { text_[0] = '\0'; }
    ~AnswerText() { CasFree(text_); }
    AnswerText(const AnswerText&) = delete;
    AnswerText& operator=(const AnswerText&) = delete;

    // 0, 4 for a text too long, 2 when there is no Answer to read.
    int Read() {
        const int answer = CasGetServices().readAnswerText(text_);
        text_[kCasTextBufferSize] = '\0';
        if (answer == 0) return kBcdBaseNOk;
        return answer == kBcdBaseNNoMemory ? kBcdBaseNNoMemory : kBcdBaseNSyntax;
    }
    std::string_view View() const { return text_; }

private:
    char* text_;
};

// A text, a group or the Answer text; `inAnswer` while the Answer text is
// read, which may not name ans again.
BcdBaseNBig Evaluate(std::string_view text, int base, int& code, int& outBase, bool inAnswer);

// Reads one parenthesised text from left to right.
class Evaluator {
public:
    Evaluator(int base, int& code, int& outBase, bool inAnswer)
        : base_(base), code_(code), outBase_(outBase), inAnswer_(inAnswer) {}

    BcdBaseNBig Run(std::string_view text);

private:
    // The operand read so far ends: it is combined with the accumulated value
    // by the pending operator. False on failure.
    bool EndOperand();
    bool TakeGroup(BcdBaseNBig value, std::string_view text);

    int base_;
    int& code_;
    int& outBase_;
    bool inAnswer_;

    BcdBaseNBig acc_;
    int pending_ = kBcdBaseNNone;
    std::string_view digits_;  // operand characters, a base letter included
    const char* digitsStart_ = nullptr;
    int letterBase_ = 0;
    bool spaceAfterDigits_ = false;
    BcdBaseNBig group_;  // a group's value standing as the operand
    std::string_view groupText_;
};

bool Evaluator::TakeGroup(BcdBaseNBig value, std::string_view text) {
    if (!value) return false;
    if (!digits_.empty() || group_) {
        code_ = kBcdBaseNSyntax;
        return false;
    }
    group_ = std::move(value);
    groupText_ = text;
    return true;
}

bool Evaluator::EndOperand() {
    BcdBaseNBig value;
    std::string_view text;
    if (group_) {
        value = std::move(group_);
        text = groupText_;
    } else if (!digits_.empty()) {
        value = BcdBaseNReadInBase(digits_, letterBase_ ? letterBase_ : base_, code_);
        if (!value) return false;
        text = digits_;
    }
    acc_ = BcdBaseNApply(std::move(acc_), std::move(value), pending_, code_, text);
    digits_ = {};
    letterBase_ = 0;
    spaceAfterDigits_ = false;
    return acc_ != nullptr;
}

BcdBaseNBig Evaluator::Run(std::string_view text) {
    acc_.reset(CasBigFromByte(0));
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ') {
            if (!digits_.empty()) spaceAfterDigits_ = true;
            ++i;
            continue;
        }
        if (c == '(') {
            const std::size_t close = MatchingClose(text, i);
            if (close == std::string_view::npos) return Fail(code_, kBcdBaseNSyntax);
            const std::string_view inner = text.substr(i + 1, close - i - 1);
            if (!TakeGroup(Evaluate(inner, base_, code_, outBase_, inAnswer_),
                           text.substr(i, close - i + 1)))
                return nullptr;
            i = close + 1;
            continue;
        }
        const bool letter = LetterBase(c) != 0 && BcdBaseNNextOperator(text, i + 1) >= 0;
        if (!letter && WordAt(text, i, "ans")) {
            if (inAnswer_) return Fail(code_, kBcdBaseNSyntax);  // an Answer naming ans
            AnswerText answer;
            if (const int failure = answer.Read()) return Fail(code_, failure);
            if (!TakeGroup(Evaluate(answer.View(), base_, code_, outBase_, true),
                           text.substr(i, 3)))
                return nullptr;
            i += 3;
            continue;
        }
        std::size_t length = 0;
        const int op = letter ? -1 : OperatorAt(text, i, length);
        if (op >= 0) {
            if (!EndOperand()) return nullptr;
            pending_ = op;
            i += length;
            continue;
        }
        if (!letter && !IsOperandChar(c)) return Fail(code_, kBcdBaseNSyntax);
        if (spaceAfterDigits_ || group_) return Fail(code_, kBcdBaseNSyntax);
        if (digits_.empty()) digitsStart_ = text.data() + i;
        digits_ = std::string_view(digitsStart_, text.data() + i + 1 - digitsStart_);
        if (letter) letterBase_ = LetterBase(c);
        ++i;
    }
    if (!EndOperand()) return nullptr;
    return std::move(acc_);
}

BcdBaseNBig Evaluate(std::string_view text, int base, int& code, int& outBase, bool inAnswer) {
    if (text.size() >= kBcdBaseNWorkArea) return Fail(code, kBcdBaseNSyntax);
    constexpr std::string_view kConvert = "baseconvert(";
    if (WordAt(text, 0, kConvert))
        return BcdBaseNParseBaseConvert(text.substr(kConvert.size()), code, outBase);
    Evaluator evaluator(base, code, outBase, inAnswer);
    return evaluator.Run(text);
}

}  // namespace

int BcdBaseNNextOperator(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) return kBcdBaseNNone;
    std::size_t length = 0;
    const int op = OperatorAt(text, at, length);
    return op == kBcdBaseNNot ? -1 : op;
}

BcdBaseNBig BcdBaseNBitwise(const BigInt* a, const BigInt* b, int op, int& code) {
    if (BcdBaseNOutsideWord(a) || BcdBaseNOutsideWord(b)) return Fail(code, kBcdBaseNSyntax);
    const auto x = static_cast<std::uint32_t>(CasBigToInt32(a));
    const auto y = static_cast<std::uint32_t>(CasBigToInt32(b));
    const std::uint32_t r = op == kBcdBaseNAnd ? x & y : op == kBcdBaseNOr ? x | y : x ^ y;
    std::int32_t value = 0;
    if ((code = BcdBaseNCheckWord(r, value)) != kBcdBaseNOk) return nullptr;
    return BcdBaseNBig(CasBigFromLong(value));
}

BcdBaseNBig BcdBaseNApply(BcdBaseNBig acc, BcdBaseNBig operand, int op, int& code,
                          std::string_view operandText) {
    if (operandText.empty()) {
        if (op != kBcdBaseNNone && op != kBcdBaseNAdd && op != kBcdBaseNSub)
            return Fail(code, kBcdBaseNSyntax);
        operand.reset(CasBigFromByte(0));
    }
    switch (op) {
        case kBcdBaseNNone:
            return operand;
        case kBcdBaseNAdd:
            return BcdBaseNBig(CasBigAdd(acc.release(), operand.release()));
        case kBcdBaseNSub:
            return BcdBaseNBig(CasBigSub(acc.release(), operand.release()));
        case kBcdBaseNMul:
            return BcdBaseNBig(CasBigMul(acc.release(), operand.release()));
        case kBcdBaseNDiv: {
            if (CasBigIsZero(operand.get())) return Fail(code, kBcdBaseNUndefined);
            BigInt* remainder = nullptr;
            BcdBaseNBig quotient(CasBigDivMod(acc.release(), operand.release(), &remainder));
            CasBigFree(remainder);
            return quotient;
        }
        case kBcdBaseNPow:
            // An exponent past the kernel's integers overflows whatever the base.
            if (CasBigIsSpecial(operand.get())) return operand;
            if (CasBigIsNegative(operand.get())) return BcdBaseNBig(CasBigFromByte(0));
            if (CasBigIsZero(operand.get()) && CasBigIsZero(acc.get()))
                return Fail(code, kBcdBaseNUndefined);
            return BcdBaseNBig(CasBigPow(acc.release(), operand.release()));
        case kBcdBaseNAnd:
        case kBcdBaseNOr:
        case kBcdBaseNXor:
            return BcdBaseNBitwise(acc.get(), operand.get(), op, code);
        case kBcdBaseNNot:
            return BcdBaseNBig(CasBigSubByte(CasBigNegate(operand.release()), 1));
        default:
            return Fail(code, kBcdBaseNSyntax);
    }
}

BcdBaseNBig BcdBaseNParseBaseConvert(std::string_view rest, int& code, int& outBase) {
    const std::size_t first = rest.find(',');
    const std::size_t second = first == std::string_view::npos ? first : rest.find(',', first + 1);
    const std::size_t close = second == std::string_view::npos ? second : rest.find(')', second);
    if (close == std::string_view::npos || close + 1 != rest.size())
        return Fail(code, kBcdBaseNSyntax);
    const int from = PlainBase(rest.substr(first + 1, second - first - 1));
    const int to = PlainBase(rest.substr(second + 1, close - second - 1));
    BcdBaseNBig value = BcdBaseNConvertDigits(rest.substr(0, first), from, to, code);
    if (value) outBase = to;
    return value;
}

BcdBaseNBig BcdBaseNEvalText(std::string_view text, int base, int& code, int& outBase) {
    return Evaluate(text, base, code, outBase, false);
}

}  // namespace tl
