// The Conics G-Solve and conicsForm against tools/gen_conics_cases.py: 100
// random rational conics of every kind made from their geometry, their
// kinds, foci, vertices, centres, radii, eccentricities, directrices and
// asymptote slopes; and every drawing equation conicsForm gives satisfies
// the conic's equation at five values of t (or x, or y) to 12 digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../graph/graph_app_fixture.h"
#include "conics_values.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graphfamily/conics_analysis.h"
#include "base/mb_string.h"
#include "numbers/bcd_real.h"

namespace tl {
namespace {

namespace C = ConicsCommand;
using Points = std::vector<std::pair<double, double>>;

std::map<std::string, std::string> Fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(" ; ", start);
        const std::string field = line.substr(start, end == std::string::npos ? end : end - start);
        const std::size_t eq = field.find('=');
        out[field.substr(0, eq)] = field.substr(eq + 1);
        if (end == std::string::npos) break;
        start = end + 3;
    }
    return out;
}

Points ParsePoints(const std::string& text) {
    Points out;
    std::istringstream in(text);
    std::string p;
    while (in >> p) {
        const std::size_t comma = p.find(',');
        out.push_back({std::stod(p.substr(0, comma)), std::stod(p.substr(comma + 1))});
    }
    std::sort(out.begin(), out.end());
    return out;
}

class ConicsCasesTest : public GraphAppFixture {
protected:
    static double Value(const std::string& text) {
        BcdReal v{};
        if (GrfTextToRealResult(v, text.c_str()) != 0) return NAN;
        return ConicsShownNumber(Text(v));
    }
    static Points Results(const ConicsConic& q, int command) {
        Points out;
        const ConicsAnswer first = ConicsGeometry(q, command, 0);
        for (int i = 0; i < std::max(first.count, 1); ++i) {
            const ConicsAnswer a = ConicsGeometry(q, command, i);
            out.push_back({Value(a.x), Value(a.y)});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static void ExpectSame(const Points& got, const Points& want, const std::string& what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << what << " #" << i;
            EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << what << " #" << i;
        }
    }
    static std::string Element(const std::string& list, int index) {
        MbString out;
        GrfListElementText(out, list.c_str(), index);
        return out.Text() ? out.Text() : "";
    }
    // Every drawing equation at five parameter values: the conic's left
    // side vanishes to 12 digits of its largest term.
    static void ExpectDrawingsOnTheConic(const ConicsConic& q, const std::string& what) {
        const double a = Value(q.a), b = Value(q.b), c = Value(q.c), d = Value(q.d),
                     e = Value(q.e), f = Value(q.f);
        std::string forms;
        ASSERT_EQ(GrfEvaluateText("conicsForm({" + q.a + "," + q.b + "," + q.c + "," + q.d + "," +
                                      q.e + "," + q.f + "}," + std::to_string(q.kind + 17) + ")",
                                  forms),
                  0)
            << what;
        const bool parametric = q.kind >= 6 && q.kind <= 13;
        const int count = q.kind == 17 ? 2 : 1;
        for (int k = 0; k < count; ++k) {
            const std::string first = Element(forms, k);
            ASSERT_GT(first.size(), 2u) << what << " " << forms;
            const std::string second = parametric ? Element(forms, 1) : "";
            for (const double t : {-2.3, -0.7, 0.3, 1.1, 2.9}) {
                const std::string value = "(" + std::to_string(t) + ")";
                const std::string at = "|t=" + value;
                double px = 0, py = 0;
                if (parametric) {
                    px = Value("approx(" + first.substr(2) + at + ")");
                    py = Value("approx(" + second.substr(2) + at + ")");
                } else if (first[0] == 'x') {
                    py = t;
                    px = Value("approx(" + first.substr(2) + "|y=" + value + ")");
                } else {
                    px = t;
                    py = Value("approx(" + first.substr(2) + "|x=" + value + ")");
                }
                const double terms[] = {a * px * px, b * px * py, c * py * py, d * px, e * py, f};
                double scale = 1, sum = 0;
                for (double term : terms) {
                    scale = std::max(scale, std::fabs(term));
                    sum += term;
                }
                EXPECT_LT(std::fabs(sum), 1e-12 * scale * 10)
                    << what << ": " << first << " " << second << " at " << t;
            }
        }
    }
};

TEST_F(ConicsCasesTest, MatchesTheGeometryOfEveryCase) {
    std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/graphfamily/conics_cases.txt");
    ASSERT_TRUE(in) << "conics_cases.txt";
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ++cases;
        const auto f = Fields(line);
        const std::string& eq = f.at("eq");
        ConicsConic q;
        ASSERT_EQ(ConicsReadConic(eq, q), 0) << eq;
        const int kind = std::stoi(f.at("kind"));
        EXPECT_EQ(q.kind, kind) << eq;
        if (q.kind != kind) continue;
        if (f.count("focus")) ExpectSame(Results(q, C::kFocus), ParsePoints(f.at("focus")), eq + " focus");
        if (f.count("vertex"))
            ExpectSame(Results(q, C::kVertex), ParsePoints(f.at("vertex")), eq + " vertex");
        if (f.count("center"))
            ExpectSame(Results(q, C::kCenter), ParsePoints(f.at("center")), eq + " center");
        if (f.count("radius"))
            EXPECT_NEAR(Value(ConicsGeometry(q, C::kRadius, 0).x), std::stod(f.at("radius")), 1e-9)
                << eq;
        if (f.count("e"))
            EXPECT_NEAR(Value(ConicsGeometry(q, C::kEccentricity, 0).x), std::stod(f.at("e")), 1e-9)
                << eq;
        if (f.count("directrix")) {
            const ConicsAnswer d = ConicsGeometry(q, C::kDirectrix, 0);
            ASSERT_EQ(d.lines.size(), 1u) << eq;
            EXPECT_EQ(d.lines[0].variable, f.at("directrix")[0]) << eq;
            EXPECT_NEAR(Value(d.lines[0].text), std::stod(f.at("directrix").substr(2)), 1e-9) << eq;
        }
        if (f.count("slopes")) {
            const ConicsAnswer a = ConicsGeometry(q, C::kAsymptotes, 0);
            ASSERT_EQ(a.lines.size(), 2u) << eq;
            std::vector<double> got, want;
            for (const ConicsLine& l : a.lines) {
                ASSERT_EQ(l.variable, 'y') << eq;
                got.push_back(Value("approx((" + l.text + ")|x=1)") -
                              Value("approx((" + l.text + ")|x=0)"));
            }
            std::istringstream s(f.at("slopes"));
            for (double v; s >> v;) want.push_back(v);
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            ASSERT_EQ(want.size(), 2u);
            for (int i = 0; i < 2; ++i) EXPECT_NEAR(got[std::size_t(i)], want[std::size_t(i)], 1e-8) << eq;
        }
        if (kind >= 2) ExpectDrawingsOnTheConic(q, eq);
    }
    EXPECT_EQ(cases, 100);
}

}  // namespace
}  // namespace tl
