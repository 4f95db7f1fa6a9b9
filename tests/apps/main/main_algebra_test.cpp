// Algebra typed into Main: each text goes into the entry row and is run by
// the row's own evaluation (the line field's statement evaluation, as EXE
// does), in the handheld's default setup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_text_var.h"
#include "algebra/text/txt_tokenize.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "main_fixture.h"

namespace tl {
namespace {

class MainAlgebraTest : public MainFixture {
protected:
    MainAlgebraTest() {
        OsDefaultSetupFlags();
        area_ = Launch();
    }

    // The result text the row gives (empty when it gives none).
    std::string Eval(std::string_view typed) {
        if (area_ == nullptr) return "no Main";
        MthLineField* entry = area_->Row(0);
        entry->GetEditor()->SetText(MbString(std::string(typed).c_str()), false);
        MbString result;
        if (!entry->Evaluate(result, false, false)) return "";
        return result.Text() ? result.Text() : "";
    }

    // The code the line gives through the same entry, for the lines that end
    // in an error (which the row would show in a message box).
    static int Code(std::string_view typed) {
        MbString text;
        int position = 0;
        return MthFieldGlobals().services.evalLine(MbString(std::string(typed).c_str()), text,
                                                   &position);
    }

    // A user function stored as a definition keeps it: the parameter text
    // and the body in token form.
    static void Define(const char* name, const std::string& params, const std::string& body) {
        std::vector<char> tokens(kCasTextBufferSize + 1);
        int length = 0, position = 0;
        ASSERT_EQ(TxtToTokens(body.c_str(), tokens.data(), &length, &position), 0) << body;
        const std::string area =
            params + '\0' + std::string(tokens.data(), static_cast<std::size_t>(length)) + '\0';
        std::string bytes;
        for (std::uint32_t word : {0u, static_cast<std::uint32_t>(area.size()),
                                   kTxtStoredDefinition, 0u})
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(word >> (8 * i));
        bytes += area;
        bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
        ASSERT_EQ(McsStoreVar("main", name, kTxtFunctionVarType,
                              static_cast<std::uint32_t>(bytes.size()),
                              reinterpret_cast<const std::uint8_t*>(bytes.data())),
                  0);
    }

    MainWorkArea* area_ = nullptr;
};

// --- binomial expansion -------------------------------------------------------------------

// Decimal digits, most significant first, with a sign.
struct Decimal {
    bool negative = false;
    std::string digits = "0";
};

std::string AddDigits(const std::string& a, const std::string& b) {
    std::string out;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int d = carry;
        if (i < a.size()) d += a[a.size() - 1 - i] - '0';
        if (i < b.size()) d += b[b.size() - 1 - i] - '0';
        out.push_back(static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::string TimesSmall(const std::string& a, int m) {
    std::string out;
    int carry = 0;
    for (std::size_t i = 0; i < a.size() || carry; ++i) {
        int d = carry;
        if (i < a.size()) d += (a[a.size() - 1 - i] - '0') * m;
        out.push_back(static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    while (out.size() > 1 && out.back() == '0') out.pop_back();
    std::reverse(out.begin(), out.end());
    return out;
}

using Terms = std::map<std::pair<int, int>, Decimal>;

// (p x + q y)^n term by term, from Pascal's triangle.
Terms BinomialTerms(int n, int p, int q) {
    std::vector<std::string> row{"1"};
    for (int k = 1; k <= n; ++k) {
        std::vector<std::string> next(static_cast<std::size_t>(k) + 1);
        next.front() = next.back() = "1";
        for (int i = 1; i < k; ++i)
            next[static_cast<std::size_t>(i)] =
                AddDigits(row[static_cast<std::size_t>(i) - 1], row[static_cast<std::size_t>(i)]);
        row = std::move(next);
    }
    Terms terms;
    for (int k = 0; k <= n; ++k) {
        std::string c = row[static_cast<std::size_t>(k)];
        for (int i = 0; i < n - k; ++i) c = TimesSmall(c, p < 0 ? -p : p);
        for (int i = 0; i < k; ++i) c = TimesSmall(c, q < 0 ? -q : q);
        const bool negative = ((p < 0 ? n - k : 0) + (q < 0 ? k : 0)) % 2 == 1;
        terms[{n - k, k}] = {negative, c};
    }
    return terms;
}

// A shown sum of terms c·x^i·s^j read back, s being the name `second`.
bool ReadTerms(const std::string& shown, const char* second, Terms* out) {
    const std::string times = "\xEE\x92";
    std::size_t at = 0;
    while (at < shown.size()) {
        Decimal c;
        if (shown[at] == '+' || shown[at] == '-') c.negative = shown[at++] == '-';
        std::size_t end = shown.find_first_of("+-", at);
        if (end == std::string::npos) end = shown.size();
        std::string term = shown.substr(at, end - at);
        at = end;
        int i = 0, j = 0;
        std::size_t digits = 0;
        while (digits < term.size() && std::isdigit(static_cast<unsigned char>(term[digits])))
            ++digits;
        c.digits = digits ? term.substr(0, digits) : "1";
        term.erase(0, digits);
        if (digits && !term.empty()) {
            if (term.compare(0, times.size(), times) != 0) return false;
            term.erase(0, times.size());
        }
        while (!term.empty()) {
            std::size_t next = term.find(times);
            std::string factor = term.substr(0, next);
            term = next == std::string::npos ? "" : term.substr(next + times.size());
            const std::size_t hat = factor.find('^');
            const int power = hat == std::string::npos ? 1 : std::stoi(factor.substr(hat + 1));
            const std::string base = factor.substr(0, hat);
            if (base == "x")
                i = power;
            else if (base == second)
                j = power;
            else
                return false;
        }
        if (out->count({i, j})) return false;
        (*out)[{i, j}] = c;
    }
    return true;
}

// Every exponent from 2 to 60, also where the handheld's memory once ran
// out on the way to the display (a window of exponents, not of sizes).
TEST_F(MainAlgebraTest, ExpandedBinomialsMatchPascalsTriangle) {
    struct Binomial {
        const char* typed;  // with N for the exponent
        int p, q;           // (p x + q y)^n
        const char* second;
    };
    const Binomial forms[] = {{"(x+1)^", 1, 1, ""}, {"(x+y)^", 1, 1, "y"}, {"(2x-3y)^", 2, -3, "y"}};
    for (const Binomial& form : forms) {
        for (int n = 2; n <= 60; ++n) {
            const std::string typed = "expand(" + std::string(form.typed) + std::to_string(n) + ")";
            const std::string shown = Eval(typed);
            Terms got;
            ASSERT_TRUE(ReadTerms(shown, form.second, &got)) << typed << " gives " << shown;
            Terms expected = BinomialTerms(n, form.p, form.q);
            if (form.second[0] == '\0') {
                // x + 1: the powers of the constant 1 are not written.
                Terms shifted;
                for (auto& [degrees, c] : expected) shifted[{degrees.first, 0}] = c;
                expected = shifted;
            }
            ASSERT_EQ(got.size(), expected.size()) << typed << " gives " << shown;
            for (const auto& [degrees, c] : expected) {
                const auto found = got.find(degrees);
                ASSERT_NE(found, got.end()) << typed << " lacks x^" << degrees.first;
                EXPECT_EQ(found->second.digits, c.digits) << typed << " at x^" << degrees.first;
                EXPECT_EQ(found->second.negative, c.negative) << typed << " at x^" << degrees.first;
            }
        }
    }
}

// --- user functions ------------------------------------------------------------------------

// "R" stands for the root sign, "P" for pi, "#" for e and "I" for i.
std::string Handheld(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == 'R')
            out += "\xEE\x50";
        else if (c == 'P')
            out += "\xEE\x04";
        else if (c == '#')
            out += "\xEE\x02";
        else if (c == 'I')
            out += "\xEE\x01";
        else
            out += c;
    }
    return out;
}

// A call's result is evaluated like any other tree: it is what the body
// gives with the argument written in.
TEST_F(MainAlgebraTest, CallsOfUserFunctionsGiveWhatTheBodyGives) {
    Define("f", "x", Handheld("R(x)"));
    Define("g", "x", "sin(x)");
    Define("c", "x", "cos(x)");
    Define("t", "x", "tan(x)");
    Define("q", "x", "x/(x+1)");
    Define("r", "x", Handheld("R(x)/x"));
    Define("u", "x,y", Handheld("R(x*y)"));
    Define("k", "x", "f(x)+1");
    const struct {
        const char* call;
        const char* direct;
        const char* shown;
    } cases[] = {
        {"f(8)", "R(8)", "2\xEE\x92" "2^(1/2)"},
        {"f(8)+0", "R(8)", "2\xEE\x92" "2^(1/2)"},
        {"f(12)", "R(12)", "2\xEE\x92" "3^(1/2)"},
        {"f(2/9)", "R(2/9)", "2^(1/2)/3"},
        {"f(x^2)", "R(x^2)", "abs(x)"},
        {"g(P/6)", "sin(P/6)", "1/2"},
        {"g(5P/6)", "sin(5P/6)", "1/2"},
        {"c(2P/3)", "cos(2P/3)", "-1/2"},
        {"c(P/5)", "cos(P/5)", "(5^(1/2)+1)/4"},
        {"t(P/3)", "tan(P/3)", "3^(1/2)"},
        {"q(1/2)", "(1/2)/(1/2+1)", "1/3"},
        {"r(8)", "R(8)/8", "2^(1/2)/4"},
        {"u(2,6)", "R(2*6)", "2\xEE\x92" "3^(1/2)"},
        {"k(8)", "R(8)+1", "2\xEE\x92" "2^(1/2)+1"},
        {"f(f(16))", "R(R(16))", "2"},
    };
    for (const auto& c : cases) {
        const std::string direct = Eval(Handheld(c.direct));
        EXPECT_EQ(direct, c.shown) << c.direct;
        EXPECT_EQ(Eval(Handheld(c.call)), direct) << c.call;
    }
}

// --- the README's examples ---------------------------------------------------------------

// Each example of the README typed as it stands: the entry gives what its
// right-hand side gives, and that is what the README writes.
TEST_F(MainAlgebraTest, TheReadmesExamplesGiveWhatItSays) {
    const std::pair<const char*, const char*> same[] = {
        {"2x+3x", "5x"},
        {"x*x", "x^2"},
        {"8^(2/3)", "4"},
        {"expand((x+1)^2)", "x^2+2x+1"},
        {"#^(2ln(x)+ln(3))", "3x^2"},
        {"gcd(x^2-1,x^2+2x+1)", "x+1"},
        {"(x<3)*(-2)", "-2x>-6"},
        {"x+1|x=2", "3"},
        {"tan(P/12)", "2-R(3)"},
        {"cos(P/5)", "(1+R(5))/4"},
        {"sin(8P/7)", "-sin(P/7)"},
        {"[[1,2],[3,4]]^2", "[[7,10],[15,22]]"},
        {"abs(x)|x>0", "x"},
        {"ln(x^2)|x>0", "2ln(x)"},
        {"f(3)", "10"},
        {"1/3+1/6", "1/2"},
        {"x+x", "2x"},
        {"R(8)", "2R(2)"},
        {"simplify(sin(x)^2+cos(x)^2)", "1"},
        {"factor(x^4-16)", "(x-2)(x+2)(x^2+4)"},
    };
    Define("f", "x", "x^2+1");
    for (const auto& [typed, gives] : same) {
        const std::string shown = Eval(Handheld(typed));
        EXPECT_FALSE(shown.empty()) << typed;
        EXPECT_EQ(shown, Eval(Handheld(gives))) << typed;
    }
    EXPECT_EQ(Eval(Handheld("sin(P/7)")), Handheld("sin(P/7)"));
    EXPECT_EQ(Eval("2^100").size(), 31u);
    // Every integer of up to 611 digits; 2^2032 - 1 is the largest.
    EXPECT_EQ(Eval("10^611-1"), std::string(611, '9'));
    EXPECT_EQ(Eval("(2^2031-1)*2+1").size(), 612u);
    EXPECT_EQ(Code("2^2032"), 15);
    // Complex values in the default real mode, then in complex mode.
    EXPECT_EQ(Code(Handheld("cExpand((1+I)^3)")), 17);
    EXPECT_EQ(Code("ln(-2)"), 17);
    OsSetSetupFlag(kFlagComplex, 2);
    EXPECT_EQ(Eval(Handheld("cExpand((1+I)^3)")), Eval(Handheld("-2+2I")));
    EXPECT_EQ(Eval("ln(-2)"), Eval(Handheld("ln(2)+I*P")));
    // Define typed into Main runs through the program language.
    EXPECT_EQ(Code("Define g(x)=x^3"), 0);
    EXPECT_EQ(Eval("g(2)"), "8");
}

// --- answers once wrong or in odd forms ---------------------------------------------------

// The text of a line through the row's evaluation service ("#" and the code
// for a line that ends in an error): what EXE shows, without its message
// boxes (a numeric search would ask about more solutions).
std::string Line(std::string_view typed) {
    MbString text;
    int position = 0;
    const int code =
        MthFieldGlobals().services.evalLine(MbString(std::string(typed).c_str()), text, &position);
    if (code != 0) return "#" + std::to_string(code);
    return text.Text() ? text.Text() : "";
}

// Typed and shown texts made readable: "$" the integral sign, "*" the
// multiplication sign, "~" infinity; R, P, # and I as in Handheld.
std::string Readable(std::string_view text) {
    std::string out;
    for (char c : Handheld(text)) {
        if (c == '$')
            out += "\xEE\x53";
        else if (c == '*')
            out += "\xEE\x92";
        else if (c == '~')
            out += "\xEE\x05";
        else
            out += c;
    }
    return out;
}

constexpr int kDegrees = 0, kRadians = 1, kGrads = 2;

struct AnswerRow {
    int angle;
    const char* typed;
    const char* shown;
};

void ExpectRows(std::initializer_list<AnswerRow> rows) {
    for (const AnswerRow& row : rows) {
        OsSetSetupFlag(kFlagAngleUnit, static_cast<std::uint8_t>(row.angle));
        EXPECT_EQ(Line(Readable(row.typed)), Readable(row.shown)) << row.typed;
    }
    OsSetSetupFlag(kFlagAngleUnit, kRadians);
}

TEST_F(MainAlgebraTest, EntriesThatWereWrongGiveTheRightAnswer) {
    ExpectRows({
        // rFactor in real mode pairs conjugate linear factors (it ended in
        // Non-Real in Calc).
        {kRadians, "rFactor(x^3-2)", "(x^2+2^(1/3)*x+4^(1/3))*(x-2^(1/3))"},
        {kRadians, "rFactor(x^3+2)", "(x^2-2^(1/3)*x+4^(1/3))*(x+2^(1/3))"},
        {kRadians, "rFactor(x^4-2)", "(x^2+2^(1/2))*(x+2^(1/4))*(x-2^(1/4))"},
        // The interval search in the set-up's unit (it found nothing).
        {kDegrees, "solve(sin(x)=1/2,x,10,0,100)", "{x=30}"},
        {kDegrees, "solve(sin(x)=1/2,x,10,0,180)", "{x=30,x=150}"},
        {kGrads, "solve(cos(x)=0,x,10,0,300)", "{x=100,x=300}"},
        {kRadians, "solve(sin(x)=1/2,x,1,0,3)", "{x=2.617993877991}"},
        // An equation without the variable: dropped when it holds.
        {kRadians, "solve({x^2=1,1=1},{x})", "{{x=-1},{x=1}}"},
        {kRadians, "solve({x^2=1,1=2},{x})", "No Solution"},
        // Divergent integrals stay (they gave 0).
        {kRadians, "$(1/x,x,-1,1)", "$(1/x,x,-1,1)"},
        {kRadians, "$(1/x^3,x,-1,1)", "$(1/x^3,x,-1,1)"},
        {kRadians, "$(1/x^2,x,-1,1)", "~"},
        // With a condition dSolve gives the explicit solution.
        {kRadians, "dSolve(y'+3y=1,x,y,x=0,y=-2)", "{y=(#^(3*x)/3-7/3)*#^(-3*x)}"},
    });
    // A function defined on the line: its value is simplified like the body's.
    EXPECT_EQ(Line(Readable("Define f(x)=R(x)")), "done");
    EXPECT_EQ(Line("f(8)"), Readable("2*2^(1/2)"));
}

// Forms the display and simplification rules fix as they are: collect shows
// the coefficients' leading -1 (its held form is the Assistant display), the
// gcd is normalised in its first common variable in the order of the names
// (y before x), the inverse transform takes the smaller tree by node count,
// and a hyperbolic function of a logarithm is no smaller as a number.
TEST_F(MainAlgebraTest, FormsTheDisplayRulesGive) {
    ExpectRows({
        {kRadians, "collect(4x^3y^2-3x*y-y^2-y,x)", "4*y^2*x^3-3*y*x-1*y^2-1*y"},
        {kRadians, "gcd(3x^2-21x*y+30y^2,x^2-6x*y-x+5y^2+5y)", "-x+5*y"},
        {kRadians, "invLaplace(1/(s*(s+1)),s,t)", "sinh(t)-cosh(t)+1"},
        {kRadians, "invLaplace((s+1)/(s^2+2s+5),s,t)", "cos(2*t)*#^(-t)"},
        {kRadians, "cosh(ln(2))", "cosh(ln(2))"},
    });
}

// With Decimal Calculation on, the factors of an approximated result keep the
// digits the display gives them, whatever their sign: in Normal every digit
// the decimal holds, in Fix the format's.
TEST_F(MainAlgebraTest, ApproximatedFactorsShowTheirDigitsAlike) {
    OsSetSetupFlag(kFlagDecimal, 1);
    const struct {
        int format;
        int digits;
        const char* typed;
        const char* shown;
    } rows[] = {
        {0, 0, "factor(x^2-2)", "(x+1.41421356237309)*(x-1.41421356237309)"},
        {0, 0, "factor(x^2-3)", "(x+1.73205080756888)*(x-1.73205080756888)"},
        {0, 0, "x-1.41421356237309", "x-1.41421356237309"},
        {1, 3, "factor(x^2-2)", "(x+1.414)*(x-1.414)"},
    };
    for (const auto& row : rows) {
        OsSetSetupFlag(kFlagNumberMode, static_cast<std::uint8_t>(row.format));
        OsSetSetupFlag(kFlagNumberDetail, static_cast<std::uint8_t>(row.digits));
        EXPECT_EQ(Line(row.typed), Readable(row.shown)) << row.typed << " in format " << row.format;
    }
}

}  // namespace
}  // namespace tl
