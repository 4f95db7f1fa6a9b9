// G-Solve: the session (graph choice, dispatch, stepping with the cursor
// keys, titles, stored results) and the numeric searches against the
// independent table tests/data/graph_solve_cases.txt (made by
// tools/gen_graph_solve_cases.py with mpmath).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "graph_layer_fixture.h"

namespace tl {
namespace {

// A real as a double, from its 15 decimal digits.
double ToDouble(const BcdReal& r) {
    BcdReal copy = r;
    if (BcdClassify(copy) != kBcdClassFinite) return NAN;
    if (BcdIsZeroTest(copy) == 1) return 0;
    BcdDisplayDigits d{};
    if (BcdSplitForDisplay(r, d) != 0) return NAN;
    std::string text = d.sign ? "-" : "";
    for (int i = 0; i < kBcdDigits; ++i) {
        text += char('0' + d.digits[i]);
        if (i == 0) text += '.';
    }
    text += "e" + std::to_string(d.exponent);
    return std::strtod(text.c_str(), nullptr);
}

// kind view function -> the expected values.
using Cases = std::map<std::string, std::vector<double>>;

const Cases& OracleCases() {
    static const Cases cases = [] {
        Cases out;
        std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/graph_solve_cases.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> fields;
            std::stringstream ss(line);
            std::string field;
            while (std::getline(ss, field, '\t')) fields.push_back(field);
            if (fields.size() < 3 || fields[0] == "integral") continue;
            const std::size_t names = fields[0] == "intersect" ? 4 : 3;
            std::string key = fields[0] + " " + fields[1] + " " + fields[2];
            if (names == 4) key += " " + fields[3];
            std::vector<double> values;
            for (std::size_t i = names; i < fields.size(); ++i)
                values.push_back(std::strtod(fields[i].c_str(), nullptr));
            out[key] = values;
        }
        return out;
    }();
    return cases;
}

class GraphSolveTest : public GraphLayerFixture {
protected:
    void SetUp() override {
        Build(true);
        auto* frame = Make<GuiWindow>(pm, GuiRect(0, 220, 159, 239), GuiBorder::kPlainFrame);
        readouts.line = new GuiFormulaLine(GuiRect(0, 222, 159, 237), "", 9, 0, 255);
        frame->GuiObject::Add(readouts.line, false);
        readouts.full = true;
        readouts.view = window.view;
    }
    GraphController& Fresh(std::uint16_t format = 0) {
        controller = std::make_unique<GraphController>(&readouts);
        EXPECT_EQ(controller->PrepareView(controller->View, false), 0);
        controller->Format = format;
        return *controller;
    }
    void Add(const std::string& typed, int type = GrfGraphType::kY, int row = 1) {
        controller->AddItem(std::make_unique<GraphItem>(
            GrfGraphTypeToItemFlags(std::uint32_t(type)) | GrfItemFlag::kOwnsText,
            Tokens(typed).c_str(), row, 0));
    }
    static void TrigView() {
        GrfViewBlock v;
        GrfReadViewVariables(v);
        GrfFillViewPreset(v, GrfPreset::kTrig);
        GrfWriteViewVariables(v);
    }
    // The engine alone from the left edge of the view: 21 when it finds
    // nothing.
    int ScanFromLeft(int command) {
        EXPECT_EQ(controller->GSolve().GSolveDispatch(command), 5);
        GrfPlotSession& s = *controller->Session;
        s.ItemFlags = controller->Items[0]->Flags;
        BcdReal cursor = controller->Solver().SearchBound(command, 608), last{};
        BcdMakeError(3, last);
        return command == 3060
                   ? controller->Solver().SolveRootScan(609, BcdReal{}, cursor, last, command)
                   : controller->Solver().ScanExtremum(command, 609, cursor, last);
    }
    // Starts the command on a screen with one graph (no choice), then steps
    // right until nothing further is found: the x values met.
    std::vector<double> Sweep(int command) {
        std::vector<double> found;
        EXPECT_EQ(controller->GSolve().GSolveDispatch(command), 5);
        const int first = controller->GSolve().GSolveDispatch(0);
        if (first != 0) return found;
        found.push_back(ToDouble(controller->Session->X));
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(controller->GSolve().ResultKey(609), 0);
            const double x = ToDouble(controller->Session->X);
            if (x == found.back()) break;
            found.push_back(x);
        }
        return found;
    }
    static void ExpectNear(const std::vector<double>& got, const std::vector<double>& want,
                           double relative, const std::string& what) {
        std::string seen;
        for (double g : got) seen += std::to_string(g) + " ";
        ASSERT_EQ(got.size(), want.size()) << what << ": " << seen;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const double tolerance = std::max(std::fabs(want[i]) * relative, relative);
            EXPECT_NEAR(got[i], want[i], tolerance) << what << " #" << i;
        }
    }

    ReadoutWindow readouts;
};

// Roots, maxima and minima of a dozen functions in the default and the
// trig view, every one met by stepping right from the first. Refined roots
// hold to 1E-10; an extremum is taken where the slope of 15-digit values
// vanishes, which places it to about six digits.
TEST_F(GraphSolveTest, RootsAndExtremaMatchTheOracle) {
    const char* const functions[] = {"x^2-2",   "(x-1)^2",   "x^3-3x",      "sin(x)",
                                     "cos(x)",  "2^x-3",     "x^4-5x^2+4",  "x/(x^2+1)",
                                     "x^3",     "sin(x)+x/4", "3",          "x^2/10-1"};
    for (const char* view : {"default", "trig"}) {
        for (const char* f : functions) {
            if (std::string(view) == "trig") TrigView();
            struct Run {
                const char* kind;
                int command;
                double tolerance;
            };
            for (const Run& run : {Run{"root", 3060, 1e-10}, Run{"max", 3061, 1e-5},
                                   Run{"min", 3062, 1e-5}}) {
                Fresh();
                Add(f);
                const std::string key = std::string(run.kind) + " " + view + " " + f;
                ASSERT_TRUE(OracleCases().count(key)) << key;
                const std::vector<double>& want = OracleCases().at(key);
                if (want.empty())
                    EXPECT_EQ(ScanFromLeft(run.command), 21) << key;
                else
                    ExpectNear(Sweep(run.command), want, run.tolerance, key);
                controller->EndSession();
            }
        }
    }
}

TEST_F(GraphSolveTest, IntersectionsMatchTheOracle) {
    const char* const pairs[][2] = {{"x^2", "x+2"}, {"sin(x)", "cos(x)"}, {"x^3-3x", "x"}};
    for (const char* view : {"default", "trig"}) {
        if (std::string(view) == "trig") TrigView();
        for (const auto& pair : pairs) {
            Fresh();
            Add(pair[0]);
            Add(pair[1], GrfGraphType::kY, 2);
            const std::string key = std::string("intersect ") + view + " " + pair[0] + " " + pair[1];
            ASSERT_TRUE(OracleCases().count(key)) << key;
            ExpectNear(Sweep(3064), OracleCases().at(key), 1e-10, key);
            controller->EndSession();
        }
    }
}

}  // namespace
}  // namespace tl
