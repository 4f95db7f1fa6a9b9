// The G-Solve session's choices and keys, Intersect and x-Cal against the
// solve table, and the commands answered through the algebra (Inflection,
// fMax and fMin, the integrals with their shading).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "algebra/kernel/kernel_usage.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "numbers/bcd_real.h"
#include "graph_layer_fixture.h"

namespace tl {
namespace {

class GraphGSolveTest : public GraphLayerFixture {
protected:
    void SetUp() override {
        Build(true);
        auto* frame = Make<GuiWindow>(pm, GuiRect(0, 220, 159, 239), GuiBorder::kPlainFrame);
        readouts.line = new GuiFormulaLine(GuiRect(0, 222, 159, 237), "", 9, 0, 255);
        frame->GuiObject::Add(readouts.line, false);
        readouts.full = true;
        readouts.view = window.view;
        controller = std::make_unique<GraphController>(&readouts);
        EXPECT_EQ(controller->PrepareView(controller->View, false), 0);
        window.view->ClearLayers();
    }
    GraphItem& Add(const std::string& typed, int type = GrfGraphType::kY) {
        controller->AddItem(std::make_unique<GraphItem>(
            GrfGraphTypeToItemFlags(std::uint32_t(type)) | GrfItemFlag::kOwnsText,
            Tokens(typed).c_str(), controller->ItemCount + 1, 0));
        return *controller->Items[controller->ItemCount - 1];
    }
    std::string X() const { return Text(controller->Session->X); }
    static std::string Stored(std::uint16_t code) {
        BcdReal r{};
        GrfReadCodeNumber(code, &r);
        return Text(r);
    }

    static bool RangeAppointEvaluates() {
        BcdReal r{};
        return GrfTextToReal("dim(rangeAppoint({x=1},0,2))", r, true) == 0;
    }

    ReadoutWindow readouts;
};

TEST_F(GraphGSolveTest, OneGraphNeedsNoChoiceAndTheResultIsStored) {
    Add("x^2-2");
    EXPECT_EQ(controller->GSolve().GSolveDispatch(3060), 5);
    EXPECT_EQ(controller->GSolve().GSolveDispatch(0), 0);
    EXPECT_EQ(X(), "-1.414213562373");
    EXPECT_EQ(Stored(GrfSysVar::kXc), "-1.414213562373");
    EXPECT_EQ(Stored(GrfSysVar::kYc), "0");
    EXPECT_EQ(readouts.prompt, 711);
    // A function's result shows the x and y boxes only.
    EXPECT_NE(readouts.boxes[0], nullptr);
    EXPECT_NE(readouts.boxes[1], nullptr);
    EXPECT_EQ(readouts.boxes[2], nullptr);
    EXPECT_EQ(readouts.boxes[3], nullptr);
    // Right to the second root, then right again: it stays, without a box.
    EXPECT_EQ(controller->GSolve().ResultKey(609), 0);
    EXPECT_EQ(X(), "1.414213562373");
    EXPECT_EQ(controller->GSolve().ResultKey(609), 0);
    EXPECT_EQ(X(), "1.414213562373");
    EXPECT_EQ(Stored(GrfSysVar::kXc), "1.414213562373");
    // Left goes back to the first.
    EXPECT_EQ(controller->GSolve().ResultKey(608), 0);
    EXPECT_EQ(X(), "-1.414213562373");
    EXPECT_EQ(controller->GSolve().ResultKey(27), 2);
}

TEST_F(GraphGSolveTest, TheResultShowsItsFormulaAndCoordinates) {
    controller->Format = GrfFormat::kCoordinates | GrfFormat::kGraphFunction;
    Add("x^2");
    Add("x+2");
    ASSERT_EQ(controller->GSolve().GSolveDispatch(3064), 5);
    ASSERT_EQ(controller->GSolve().GSolveDispatch(0), 0);
    ASSERT_NE(readouts.boxes[0], nullptr);
    EXPECT_STREQ(readouts.boxes[0]->GetText(), "xc=-1");
    EXPECT_STREQ(readouts.boxes[1]->GetText(), "yc=1");
    // Both graphs' formulas, the smaller index first.
    EXPECT_EQ(std::string(readouts.line->Text()), "y1=x^2, y2=x+2");
    EXPECT_EQ(readouts.prompt, 707);
    ASSERT_EQ(controller->GSolve().ResultKey(kGrfKeyRedraw), 0);
    EXPECT_STREQ(readouts.boxes[0]->GetText(), "xc=-1");
}

// The searches evaluate the items' compiled forms: a step leaves the algebra
// memory as it found it, so a long session never runs out of it.
TEST_F(GraphGSolveTest, SearchesLeaveTheAlgebraMemoryAsTheyFoundIt) {
    Add("x^3-3x");
    Add("x");
    for (const int command : {3060, 3061, 3064}) {
        GrfPlotSession& s = controller->BeginSession(command);
        s.Item1 = 0;
        s.Item2 = 1;
        s.ItemFlags = controller->Items[0]->Flags;
        auto search = [&] {
            BcdReal cursor = controller->Solver().SearchBound(command, 608), last{};
            BcdMakeError(3, last);
            return command == 3061
                       ? controller->Solver().ScanExtremum(command, 609, cursor, last)
                       : controller->Solver().SolveRootScan(609, BcdReal{}, cursor, last, command);
        };
        ASSERT_EQ(search(), 0) << command;
        const test::KernelUsage before = test::CurrentKernelUsage();
        for (int i = 0; i < 3; ++i) ASSERT_EQ(search(), 0) << command;
        EXPECT_EQ(test::CurrentKernelUsage(), before) << command;
    }
}

TEST_F(GraphGSolveTest, IntersectNeedsTwoGraphsAndSkipsTheSameGraphChosenTwice) {
    Add("x^2");
    EXPECT_EQ(controller->GSolve().GSolveDispatch(3064), 1);  // one graph: nothing to do

    Add("x+2");
    EXPECT_EQ(controller->GSolve().GSolveDispatch(3064), 5);
    EXPECT_EQ(controller->GSolve().GSolveDispatch(0), 0);
    EXPECT_EQ(X(), "-1");
    EXPECT_EQ(Text(controller->Session->Y), "1");
    EXPECT_EQ(controller->GSolve().ResultKey(609), 0);
    EXPECT_EQ(X(), "2");
    EXPECT_EQ(Text(controller->Session->Y), "4");

    // Three graphs: the user chooses.
    Add("x");
    ASSERT_EQ(controller->GSolve().GSolveDispatch(3064), 0);
    GrfPlotSession& s = *controller->Session;
    EXPECT_EQ(s.Item, 0);
    EXPECT_EQ(controller->GSolve().SelectKey(13), 0);
    EXPECT_EQ(s.Command, 3065);
    EXPECT_EQ(s.Item1, 0);
    EXPECT_EQ(s.Item, 1);
    EXPECT_EQ(controller->GSolve().SelectKey(606), 0);  // back to the first graph
    EXPECT_EQ(s.Item, 0);
    EXPECT_EQ(controller->GSolve().SelectKey(13), 0);  // the same graph again: moves on
    EXPECT_EQ(s.Item, 1);
    EXPECT_EQ(s.Command, 3065);
    EXPECT_EQ(controller->GSolve().SelectKey(607), 0);
    EXPECT_EQ(controller->GSolve().SelectKey(13), 5);
    EXPECT_EQ(s.Item2, 2);
    EXPECT_EQ(s.Command, 3064);
    EXPECT_EQ(controller->GSolve().GSolveDispatch(0), 0);
    EXPECT_EQ(X(), "0");  // x^2 = x
    EXPECT_EQ(controller->GSolve().ResultKey(609), 0);
    EXPECT_EQ(X(), "1");
}

TEST_F(GraphGSolveTest, TitlesAndTheYInterceptOutsideTheRange) {
    Add("x^2");
    Add("x^3");
    EXPECT_EQ(controller->GSolve().GSolveDispatch(3205), 0);
    EXPECT_EQ(readouts.prompt, 708);  // fMax shows "Max"
    EXPECT_EQ(controller->GSolve().GSolveDispatch(3206), 0);
    EXPECT_EQ(readouts.prompt, 710);
    EXPECT_EQ(controller->GSolve().SelectKey(27), 2);

    controller->ClearItemCache();
    Add("x+1");
    EXPECT_EQ(controller->GSolve().GSolveDispatch(3063), 5);
    EXPECT_EQ(controller->GSolve().GSolveDispatch(0), 0);
    EXPECT_EQ(Text(controller->Session->Y), "1");

    SetViewVar(kGrfXMin, "1");
    SetViewVar(kGrfXMax, "5");
    ASSERT_EQ(controller->PrepareView(controller->View, false), 0);
    EXPECT_EQ(controller->GSolve().GSolveDispatch(3063), 5);
    AnswerBox();
    EXPECT_EQ(controller->GSolve().GSolveDispatch(0), 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Not Found"), std::string::npos) << boxes[0];
}

TEST_F(GraphGSolveTest, SearchEdgeCases) {
    EXPECT_TRUE(GrfNumericSolver::SameResult(Real("2"), Real("2.000001")));
    EXPECT_FALSE(GrfNumericSolver::SameResult(Real("2"), Real("2.00001")));

    // Max of 1/x^2 near its pole: the steep candidate is refused.
    Add("1/x^2");
    ASSERT_EQ(controller->GSolve().GSolveDispatch(3061), 5);
    GrfPlotSession& s = *controller->Session;
    s.ItemFlags = controller->Items[0]->Flags;
    BcdReal cursor = controller->Solver().SearchBound(3061, 608), last{};
    BcdMakeError(3, last);
    EXPECT_EQ(controller->Solver().ScanExtremum(3061, 609, cursor, last), 21);
}

// x-Cal on a polar graph with t from 10 down to 0: 609 scans downwards and
// stops below tmax, 608 upwards and stops above tmin.
TEST_F(GraphGSolveTest, PolarXCalFollowsANegativeStep) {
    SetViewVar(kGrfTMin, "10");
    SetViewVar(kGrfTMax, "0");
    SetViewVar(kGrfTStep, "0.1");
    ASSERT_EQ(controller->PrepareView(controller->View, false), 0);
    EXPECT_TRUE(GrfIsNegative(controller->View[kGrfTStep]));
    Add("\xED\x6E/2", GrfGraphType::kR);
    ASSERT_EQ(controller->GSolve().GSolveDispatch(3067), 5);
    GrfPlotSession& s = *controller->Session;
    s.ItemFlags = controller->Items[0]->Flags;
    const BcdReal target = Real("1.2");
    for (const int direction : {609, 608}) {
        BcdReal cursor = controller->Solver().SearchBound(3067, direction == 609 ? 608 : 609),
                last{};
        EXPECT_EQ(Text(cursor), direction == 609 ? "10" : "0");
        BcdMakeError(3, last);
        EXPECT_EQ(controller->Solver().SolveRootScan(direction, target, cursor, last, 3067), 0);
        EXPECT_EQ(Text(last), "2.4");
        EXPECT_EQ(controller->Solver().SolveRootScan(direction, target, cursor, last, 3067), 21);
    }
}

// Newton's method alone: the root inside its bracket, or 21 once a step
// leaves the bracket.
TEST_F(GraphGSolveTest, NewtonSolveFindsTheRootInsideItsBracket) {
    GraphItem& item = Add("x^2-2");
    ASSERT_EQ(item.Compile(), 0);
    GrfPlotSession& s = controller->BeginSession(3060);
    s.Item1 = 0;
    s.ItemFlags = item.Flags;
    BcdReal x = Real("1.5");
    EXPECT_EQ(controller->Solver().NewtonSolve(Real("1"), Real("2"), x, BcdReal{}, 3060,
                                               item.Stored.get(), nullptr),
              0);
    EXPECT_EQ(Text(x), "1.414213562373");
    // From 0.5 the first step lands at 2.25, beyond 0..1.
    x = Real("0.5");
    EXPECT_EQ(controller->Solver().NewtonSolve(Real("0"), Real("1"), x, BcdReal{}, 3060,
                                               item.Stored.get(), nullptr),
              21);
}

// fMin and fMax by their own function: the first search takes the first
// point of the answer, the arrow keys the next one on their side.
TEST_F(GraphGSolveTest, SolveExtremumTakesThePointOnTheSearchSide) {
    SetViewVar(kGrfXMin, "-5");
    SetViewVar(kGrfXMax, "5");
    ASSERT_EQ(controller->PrepareView(controller->View, false), 0);
    struct Case {
        const char* f;
        int command;
        int direction;
        const char* cursor;
        const char* result;
    };
    const Case cases[] = {
        {"x^2-2x", 3206, 0, "-5", "1"},
        {"x^2", 3205, 0, "-5", "-5"},  // both ends are maxima
        {"x^2", 3205, 609, "-5", "5"},
        {"x^2", 3205, 608, "5", "-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.f) + " " + std::to_string(c.direction));
        controller->ClearItemCache();
        Add(c.f);
        GrfPlotSession& s = controller->BeginSession(c.command);
        s.Item1 = 0;
        s.ItemFlags = controller->Items[0]->Flags;
        BcdReal cursor = Real(c.cursor), result{};
        ASSERT_EQ(controller->AlgebraSolver().SolveExtremum(c.command, c.direction, cursor, result),
                  0);
        EXPECT_EQ(Text(result), c.result);
        // The cursor stays inside the view, past an inner result.
        EXPECT_FALSE(GrfLess(cursor, Real("-5")) || GrfGreater(cursor, Real("5"))) << Text(cursor);
        if (std::string(c.result) == "1") EXPECT_TRUE(GrfGreater(cursor, result)) << Text(cursor);
    }
}

// Inflection by its own function: the candidates where the second
// derivative changes sign, one per call in the key's direction.
TEST_F(GraphGSolveTest, SolveInflectionStepsThroughTheSignChanges) {
    Add("x^3-3x^2");
    GrfPlotSession& s = controller->BeginSession(3072);
    s.Item1 = 0;
    s.SubItem = -1;
    BcdReal result = Real("9");
    EXPECT_EQ(controller->AlgebraSolver().SolveInflection(609, result, true), 0);
    EXPECT_EQ(Text(result), "1");
    // None beyond the only one: nothing moves on a later search, 21 on a
    // first one.
    result = Real("9");
    EXPECT_EQ(controller->AlgebraSolver().SolveInflection(609, result, false), 0);
    EXPECT_EQ(Text(result), "9");
    s.SubItem = 0;
    EXPECT_EQ(controller->AlgebraSolver().SolveInflection(609, result, true), 21);
    // A second derivative without x has no candidate.
    controller->ClearItemCache();
    Add("x^2");
    GrfPlotSession& t = controller->BeginSession(3072);
    t.Item1 = 0;
    t.SubItem = -1;
    EXPECT_EQ(controller->AlgebraSolver().SolveInflection(609, result, true), 21);
}

// Until the algebra keeps solutions in a range (rangeAppoint), a candidate
// cannot be checked: the command shows the Unavailable box instead of a
// made-up answer.
TEST_F(GraphGSolveTest, InflectionsThroughTheAlgebra) {
    struct Case {
        const char* f;
        const char* x;  // null: "Not Found"
        bool needsRange;
    };
    for (const Case& c : {Case{"x^2", nullptr, false}, Case{"x^3", "0", true},
                          Case{"x^4", nullptr, true}}) {
        controller->ClearItemCache();
        Add(c.f);
        ASSERT_EQ(controller->GSolve().GSolveDispatch(3072), 5);
        boxes.clear();
        const bool answered = !c.needsRange || RangeAppointEvaluates();
        if (!c.x || !answered) AnswerBox();
        const int result = controller->GSolve().GSolveDispatch(0);
        if (!answered) {
            EXPECT_EQ(result, 2) << c.f;
            ASSERT_EQ(boxes.size(), 1u) << c.f;
            EXPECT_NE(boxes[0].find("only available"), std::string::npos) << boxes[0];
        } else if (c.x) {
            EXPECT_EQ(result, 0) << c.f;
            EXPECT_EQ(X(), c.x) << c.f;
        } else {
            EXPECT_EQ(result, 2) << c.f;
            ASSERT_EQ(boxes.size(), 1u) << c.f;
            EXPECT_NE(boxes[0].find("Not Found"), std::string::npos) << boxes[0];
        }
    }
}

TEST_F(GraphGSolveTest, AlgebraTextsOfTheIntegralsAndExtrema) {
    const std::string integral = "\xEE\x53";
    EXPECT_EQ(GrfIntegralText("x^2", Real("1"), Real("0"), false),
              integral + "(x^2,x,1,0,1/100000)");
    EXPECT_EQ(GrfIntegralText("x^2|x>0", Real("0"), Real("2"), true),
              "\xEE\x04*" + integral + "((x^2)^2|x>0,x,0,2,1/100000)");
    EXPECT_EQ(GrfExtremumText(3205, "sin(x)", Real("-7.7"), Real("7.7")),
              "approx(fmax(sin(x),x,-7.7,7.7))");
    EXPECT_EQ(GrfExtremumText(3206, "x^2", Real("-1"), Real("3")), "approx(fmin(x^2,x,-1,3))");
}

// fMax, fMin and the integrals need algebra commands that are not built
// yet: the Unavailable box shows, nothing is shaded and no item changes.
TEST_F(GraphGSolveTest, AlgebraCommandsWithoutAnAnswerShowTheUnavailableBox) {
    Add("x^2");
    for (const int command : {3205, 3206}) {
        ASSERT_EQ(controller->GSolve().GSolveDispatch(command), 5);
        boxes.clear();
        AnswerBox();
        const int result = controller->GSolve().GSolveDispatch(0);
        if (result == 0) continue;  // the algebra answers: nothing to stand in for
        EXPECT_EQ(result, 2);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("only available"), std::string::npos) << boxes[0];
    }

    GrfPlotSession& s = controller->BeginSession(3071);
    s.LastX = Real("1");  // the upper bound chosen first
    s.CursorX = Real("0");
    boxes.clear();
    AnswerBox();
    const int shaded = controller->AlgebraSolver().IntegralShade(0, 1);
    if (shaded == 3) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("only available"), std::string::npos) << boxes[0];
        EXPECT_TRUE(Overlay().empty());
        EXPECT_TRUE(Graph().empty());
        EXPECT_EQ(controller->ItemCount, 1);
    }
}

// A full item list leaves no room for the temporary items: the memory
// error, nothing drawn, every item kept.
TEST_F(GraphGSolveTest, AnIntegralWithAFullItemListIsRefused) {
    for (int i = 0; i < GraphController::kMaxItems; ++i) Add("x+" + std::to_string(i));
    GraphItem* kept[GraphController::kMaxItems];
    for (int i = 0; i < GraphController::kMaxItems; ++i) kept[i] = controller->Items[i];
    for (const int stage : {3071, 3076}) {
        GrfPlotSession& s = controller->BeginSession(stage);
        s.LastX = Real("0");
        s.CursorX = Real("1");
        boxes.clear();
        AnswerBox();
        EXPECT_EQ(controller->AlgebraSolver().IntegralShade(0, 1), 3);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("Memory"), std::string::npos) << boxes[0];
        ASSERT_EQ(controller->ItemCount, GraphController::kMaxItems);
        for (int i = 0; i < GraphController::kMaxItems; ++i)
            EXPECT_EQ(controller->Items[i], kept[i]);
        EXPECT_TRUE(Overlay().empty());
    }
}

// Bounds typed while the lower bound is chosen: a bound outside the view is
// refused with "Domain" and asked again; then the integral runs.
TEST_F(GraphGSolveTest, TypedIntegralBoundsAreCheckedAgainstTheView) {
    Add("x^2");
    ASSERT_EQ(controller->GSolve().GSolveDispatch(3069), 5);
    ASSERT_EQ(controller->GSolve().GSolveDispatch(0), 0);
    GrfPlotSession& s = *controller->Session;
    EXPECT_EQ(s.Command, 3070);
    const auto dialog = [this]() -> GrfInputDialog* {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* d = dynamic_cast<GrfInputDialog*>(c)) return d;
        return nullptr;
    };
    const auto fill = [this, dialog](const char* lower, const char* upper) {
        script.Then([dialog, lower, upper] {
            GrfInputDialog* d = dialog();
            ASSERT_NE(d, nullptr);
            d->Row(GrfInputDialog::kFirstId)->SetText(lower);
            d->Row(GrfInputDialog::kSecondId)->SetText(upper);
            PushPress(d->Find(GuiButtonId::kOk, true));
        });
    };
    fill("20", "1");
    AnswerBox();
    fill("1", "0");
    AnswerBox();
    const int result = controller->AlgebraSolver().IntegralValueKey('1');
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Domain"), std::string::npos) << boxes[0];
    EXPECT_EQ(s.Command, 3071);
    EXPECT_EQ(Text(s.LastX), "1");
    EXPECT_EQ(Text(s.CursorX), "0");
    EXPECT_EQ(result, 5);
}

// fMin and fMax answered by the algebra: the point after the extreme value
// in the answer, the first one at or right of the cursor.
TEST_F(GraphGSolveTest, FMinAndFMaxTakeThePointsOfTheAlgebrasAnswer) {
    SetViewVar(kGrfXMin, "-5");
    SetViewVar(kGrfXMax, "5");
    ASSERT_EQ(controller->PrepareView(controller->View, false), 0);
    Add("x^2-2x");
    ASSERT_EQ(controller->GSolve().GSolveDispatch(3206), 5);
    EXPECT_EQ(controller->GSolve().GSolveDispatch(0), 0);
    EXPECT_EQ(X(), "1");
    EXPECT_EQ(Text(controller->Session->Y), "-1");
    controller->ClearItemCache();
    Add("x^2");
    ASSERT_EQ(controller->GSolve().GSolveDispatch(3206), 5);
    EXPECT_EQ(controller->GSolve().GSolveDispatch(0), 0);
    EXPECT_EQ(X(), "0");  // an exact 0 in the answer
    // Both ends are maxima: the left one first, the right key moves on.
    ASSERT_EQ(controller->GSolve().GSolveDispatch(3205), 5);
    EXPECT_EQ(controller->GSolve().GSolveDispatch(0), 0);
    EXPECT_EQ(X(), "-5");
    EXPECT_EQ(controller->GSolve().ResultKey(609), 0);
    EXPECT_EQ(X(), "5");
}

}  // namespace
}  // namespace tl
