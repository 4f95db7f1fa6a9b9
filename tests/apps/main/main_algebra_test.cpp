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

#include "algebra/text/txt_text_var.h"
#include "algebra/text/txt_tokenize.h"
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

}  // namespace
}  // namespace tl
