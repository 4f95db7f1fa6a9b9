#include "support/tree_text.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_kind_catalogue.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_real.h"
#include "numbers/bcd_real.h"
#include "support/bcd_build.h"

namespace tl::test {

namespace {

struct Alias {
    int kind;
    const char* name;
};

constexpr Alias kAliases[] = {
    {kExprRational, "rat"}, {kExprComplex, "cplx"}, {kExprList, "list"},
    {kExprInfinity, "inf"}, {kExprTimes, "times"},  {kExprPlus, "plus"},
    {kExprPower, "pow"},    {kExprEqual, "eq"},     {kExprLess, "lt"},
    {kExprGreater, "gt"},   {kExprLessEqual, "le"}, {kExprGreaterEqual, "ge"},
    {kExprAnd, "and"},      {kExprOr, "or"},        {kExprXor, "xor"},
    {79, "with"},           {kExprError, "err"},    {kExprNegate, "neg"},
    {121, "minus"},         {122, "div"},           {kExprMatrix, "mat"},
    {173, "sqrt"},          {kExprNotEqual, "ne"},
    // Kinds whose catalogue name is no identifier (handheld characters) or
    // that have none: named here so that tests print names, not k<n>.
    {24, "asin"}, {25, "acos"}, {26, "atan"}, {30, "asinh"}, {31, "acosh"}, {32, "atanh"},
    {33, "factorial"}, {kExprIntegral, "integral"}, {kExprPiProduct, "piProduct"},
    {kExprSigmaSum, "sigmaSum"}, {83, "noSolution"}, {86, "argList"},
    {kExprNoResult, "noResult"}, {kExprHold, "hold"}, {90, "heldFactor"}, {91, "unmerged"},
    {kExprPowerMarker, "powMark"}, {kExprLocalBinding, "local"}, {117, "subst"},
    {kExprSymbolicComplex, "symCplx"}, {kExprGrouping, "group"}, {125, "displayParens"},
    {184, "degMark"}, {185, "radMark"}, {186, "toRadMark"}, {187, "angleMark"},
    {188, "angleSign"}, {198, "percentOf"}, {kExprText, "text"}, {236, "store"},
    {kExprCall, "call"},
};

// The notation's own short names first, then the kernel's function and
// reserved names.
int KindOfFunctionName(std::string_view name) {
    for (const Alias& a : kAliases)
        if (name == a.name) return a.kind;
    const std::string text(name);
    if (const int kind = CasLookupFunctionName(text.c_str())) return kind;
    if (const int kind = CasLookupReservedName(text.c_str())) return kind;
    if (name.size() > 1 && name[0] == 'k') {
        int kind = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9' || kind > 255) return 0;
            kind = kind * 10 + (c - '0');
        }
        return kind;
    }
    return 0;
}

bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Flags the kernel's constructors give these kinds beyond the numeric bit.
bool BuiltEvaluated(int kind) {
    return kind == kExprRational || kind == kExprPi || kind == kExprEuler ||
           kind == kExprInfinity || kind == kExprError || kind == kExprText;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    ExprNode* Whole() {
        ExprNode* tree = Tree();
        Skip();
        if (pos_ != text_.size()) Fail("text after the tree");
        return tree;
    }

private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::invalid_argument("tree text \"" + std::string(text_) + "\" at " +
                                    std::to_string(pos_) + ": " + why);
    }

    void Skip() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    char Peek() {
        Skip();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void Expect(char c) {
        if (Peek() != c) Fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    ExprNode* Tree() {
        const char c = Peek();
        if (IsDigit(c) || c == '-') return Number();
        if (c == '"') return String();
        if (c == '\'') return WithAssumption(QuotedName());
        if (IsIdentStart(c)) return Word();
        Fail("expected a tree");
    }

    // Bytes up to the closing quote, with the escapes \\ \" \' and \xNN.
    std::string Quoted(char quote) {
        ++pos_;
        std::string bytes;
        while (pos_ < text_.size() && text_[pos_] != quote) {
            char c = text_[pos_++];
            if (c == '\\' && pos_ < text_.size()) {
                c = text_[pos_++];
                if (c == 'x') {
                    if (pos_ + 2 > text_.size()) Fail("short \\x escape");
                    c = static_cast<char>(
                        std::stoi(std::string(text_.substr(pos_, 2)), nullptr, 16));
                    pos_ += 2;
                }
            }
            bytes += c;
        }
        if (pos_ >= text_.size()) Fail("unterminated quote");
        ++pos_;
        return bytes;
    }

    ExprNode* String() {
        const std::string bytes = Quoted('"');
        if (bytes.find('\0') != std::string::npos) Fail("a string cannot hold a zero byte");
        return CasNewString(bytes.c_str());
    }

    ExprNode* NameLeaf(const std::string& bytes) {
        if (bytes.size() > kExprNameBytes) Fail("a name has at most eight bytes");
        ExprNode* n = CasNewEmptyName();
        std::memcpy(n->name.text, bytes.data(), bytes.size());
        return n;
    }

    ExprNode* QuotedName() { return NameLeaf(Quoted('\'')); }

    ExprNode* WithAssumption(ExprNode* name) {
        if (pos_ < text_.size() && text_[pos_] == '@') {
            ++pos_;
            int v = 0;
            if (pos_ >= text_.size() || !IsDigit(text_[pos_])) Fail("expected an assumption byte");
            while (pos_ < text_.size() && IsDigit(text_[pos_])) v = v * 10 + (text_[pos_++] - '0');
            if (v > 255) Fail("an assumption byte is at most 255");
            name->name.assume = static_cast<std::uint8_t>(v);
        }
        return name;
    }

    ExprNode* Word() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
        const std::string word(text_.substr(start, pos_ - start));
        if (Peek() == '(') return Function(word);
        if (word == "pi") return CasPi();
        if (word == "e") return CasEuler();
        pos_ = start + word.size();
        return WithAssumption(NameLeaf(word));
    }

    ExprNode* Function(const std::string& word) {
        const int kind = KindOfFunctionName(word);
        if (kind == 0) Fail("unknown function " + word);
        if (kind <= kExprLastLeaf || kind > 255) Fail("no function kind " + std::to_string(kind));
        Expect('(');
        ExprNode* node = CasNewLeaf(kind, 0);
        if (Peek() != ')') {
            for (;;) {
                CasAppendArg(node, Tree());
                if (Peek() != ',') break;
                ++pos_;
            }
        }
        Expect(')');
        if (CasOwnsNoChildren(kind) && node->argc != 0) Fail(word + " takes no arguments");
        // Error nodes are only ever marked evaluated; the others are numeric
        // when their arguments are.
        if (kind != kExprError) CasNodeNumericFlag(node);
        if (BuiltEvaluated(kind)) node->flags |= kExprFlagEvaluated;
        return node;
    }

    ExprNode* Number() {
        const std::size_t start = pos_;
        const bool negative = text_[pos_] == '-';
        if (negative) ++pos_;
        std::string whole, fraction;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) whole += text_[pos_++];
        bool real = false;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            real = true;
            ++pos_;
            while (pos_ < text_.size() && IsDigit(text_[pos_])) fraction += text_[pos_++];
        }
        int exponent = 0;
        if (pos_ < text_.size() && text_[pos_] == 'E') {
            real = true;
            ++pos_;
            const std::size_t at = pos_;
            if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
            while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
            try {
                exponent = std::stoi(std::string(text_.substr(at, pos_ - at)));
            } catch (const std::exception&) {
                Fail("bad exponent");
            }
        }
        if (whole.empty() && fraction.empty()) {
            pos_ = start;
            Fail("expected digits");
        }
        return real ? RealLeaf(negative, whole, fraction, exponent) : Integer(negative, whole);
    }

    ExprNode* Integer(bool negative, const std::string& digits) {
        ExprNode* n = nullptr;
        const int code = CasWithErrorLevel([&] { n = CasIntegerFromText(digits.c_str()); });
        if (code != 0) Fail("integer out of range");
        if (negative) CasBigNegate(n->integer);
        return n;
    }

    ExprNode* RealLeaf(bool negative, const std::string& whole, const std::string& fraction,
                       int exponent) {
        std::string digits = whole + fraction;
        int e = static_cast<int>(whole.size()) - 1 + exponent;
        std::size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        digits.erase(0, lead);
        e -= static_cast<int>(lead);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.size() > static_cast<std::size_t>(kBcdDigits)) Fail("more than 15 digits");
        if (!digits.empty() && (e < -999 || e > 999)) Fail("exponent out of range");
        return CasBcdToNode(Real(negative, digits.empty() ? "0" : digits, e));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// --- writing -------------------------------------------------------------------

std::string Escaped(const char* bytes, std::size_t n, char quote) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == static_cast<unsigned char>(quote) || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string IntegerText(const BigInt* b) {
    if (!b) return "<no integer>";
    if (CasBigClass(b) == kBigClassOverflow) return "<overflow>";
    if (CasBigIsSpecial(b)) return "<undefined>";
    char digits[kBigMaxDigits];
    const int count = CasBigDecimalDigits(b, digits);
    return (CasBigIsNegative(b) ? "-" : "") + std::string(digits, static_cast<std::size_t>(count));
}

std::string RealText(const BcdReal& r) {
    if (BcdClassify(r) != kBcdClassFinite) return "<" + Describe(r) + ">";
    std::string digits;
    for (int i = 0; i < kBcdDigits; ++i)
        digits += static_cast<char>('0' + detail::GetDigit(r.b, i));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return "0.0";
    const int e = BcdDecodeExpWord(r.exp);
    std::string text = BcdExpWordIsNegative(r.exp) ? "-" : "";
    if (e >= 0 && e < kBcdDigits) {
        if (digits.size() <= static_cast<std::size_t>(e) + 1) digits.resize(e + 2, '0');
        return text + digits.substr(0, e + 1) + "." + digits.substr(e + 1);
    }
    if (e < 0 && e >= -5) return text + "0." + std::string(-e - 1, '0') + digits;
    return text + digits.substr(0, 1) + "." + (digits.size() > 1 ? digits.substr(1) : "0") + "E" +
           std::to_string(e);
}

bool IsIdentifier(const std::string& s) {
    if (s.empty() || !IsIdentStart(s[0])) return false;
    for (char c : s)
        if (!IsIdentChar(c)) return false;
    return true;
}

std::string NameText(const ExprNode* n) {
    const char* text = n->name.text;
    const std::size_t length = strnlen(text, kExprNameBytes);
    const std::string bytes(text, length);
    // A name is written bare only where it cannot be read as anything else.
    const bool bare = IsIdentifier(bytes) && bytes != "pi" && bytes != "e";
    std::string out = bare ? bytes : "'" + Escaped(text, length, '\'') + "'";
    if (n->name.assume) out += "@" + std::to_string(n->name.assume);
    return out;
}

// The function name that reads back as this kind.
std::string FunctionName(int kind) {
    for (const Alias& a : kAliases)
        if (a.kind == kind) return a.name;
    const std::string name = CasFunctionName(kind);
    if (IsIdentifier(name) && KindOfFunctionName(name) == kind) return name;
    return "k" + std::to_string(kind);
}

bool IsConstant(const ExprNode* n, const BcdReal& value) {
    return n->argc == 1 && n->args.first && n->args.first->kind == kExprReal &&
           std::memcmp(&n->args.first->real, &value, sizeof value) == 0;
}

void WriteTo(const ExprNode* n, std::string& out) {
    if (!n) {
        out += "null";
        return;
    }
    switch (n->kind) {
        case kExprInteger:
            out += IntegerText(n->integer);
            return;
        case kExprReal:
            out += RealText(n->real);
            return;
        case kExprName:
            out += NameText(n);
            return;
        case kExprString:
            out += '"';
            if (n->text) out += Escaped(n->text, std::strlen(n->text), '"');
            out += '"';
            return;
        default:
            break;
    }
    if (n->kind == kExprPi && IsConstant(n, CasRealPi())) {
        out += "pi";
        return;
    }
    if (n->kind == kExprEuler && IsConstant(n, CasRealEuler())) {
        out += "e";
        return;
    }
    out += FunctionName(n->kind);
    out += '(';
    if (CasHasArgs(n)) {
        WriteTo(n->args.first, out);
        for (const ArgCell* c = n->args.rest; c; c = c->next) {
            out += ',';
            WriteTo(c->node, out);
        }
    }
    out += ')';
}

}  // namespace

ExprNode* Build(std::string_view text) {
    return Reader(text).Whole();
}

std::string Write(const ExprNode* tree) {
    std::string out;
    WriteTo(tree, out);
    return out;
}

}  // namespace tl::test
