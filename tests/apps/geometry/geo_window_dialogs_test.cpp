// The matrices, ranges and commands behind the Geometry window's View Window,
// Translation and General Transform dialogs, the function command and the
// translation and tangent pick tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_transform_figure.h"
#include "apps/geometry/figures/geo_view_window_dialog.h"
#include "apps/geometry/geo_construct_tools.h"
#include "apps/geometry/geo_transform_entry.h"
#include "apps/geometry/geo_window.h"
#include "base/base_state.h"
#include "numbers/bcd_text.h"
#include "os/os_app_fixture.h"
#include "plot/views/graph_view.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

BcdValue Text(const char* text) {
    BcdValue v;
    BcdFromText(text, v.Real());
    return v;
}

// Plain numbers with an optional minus only: enough to tell shapes and
// refusals apart.
int PlainNumber(const char* text, BcdReal& out, bool) {
    const bool negative = text[0] == '-';
    BcdValue v;
    if (BcdFromText(text + (negative ? 1 : 0), v.Real()) != 1) return 1;
    out = (negative ? BcdValue() - v : v).Real();
    return 0;
}

bool Near(const BcdValue& a, const BcdValue& b) { return BcdValAbs(a - b) < N(1) / 1000000000; }

GeoPenRecord Pen(int x, int y) {
    GeoPenRecord pen;
    pen.x = N(x);
    pen.y = N(y);
    pen.tolerance = N(1) / 5;
    pen.precision = N(1) / 100;
    return pen;
}

TEST(GeoTransformEntry, MatrixTextsAreReadByShapeAndEmptyLinearEntriesDefault) {
    const BcdValue values[4] = {N(1), N(5) / 2, N(0), N(7)};
    std::vector<std::string> entries;
    ASSERT_TRUE(GeoSplitMatrixText(GeoMatrixText(values, 2, 2), 2, 2, entries));
    EXPECT_EQ(entries, (std::vector<std::string>{"1", "2.5", "0", "7"}));
    // Written by the editor with or without commas between the rows; an
    // entry may hold commas of its own inside brackets.
    ASSERT_TRUE(GeoSplitMatrixText("[[f(1,2)][ 3 ]]", 2, 1, entries));
    EXPECT_EQ(entries, (std::vector<std::string>{"f(1,2)", "3"}));
    for (const char* wrong : {"[[1,2]]", "[[1][2][3]]", "[1,2]", "[[1,2],[3]]", "1", "[[1]][[2]]", ""})
        EXPECT_FALSE(GeoSplitMatrixText(wrong, 2, 1, entries)) << wrong;

    const struct {
        const char* linear;
        const char* shift;
        bool taken;
        int a, b, c, d, tx, ty;
    } cases[] = {
        {"[[,],[,]]", "[[3],[4]]", true, 1, 0, 0, 1, 3, 4},    // all empty: the identity
        {"[[2,],[,3]]", "[[0],[0]]", true, 2, 0, 0, 3, 0, 0},  // some empty: zeros
        {"[[1,2],[2,4]]", "[[0],[0]]", false, 0, 0, 0, 0, 0, 0},
        {"[[0,-1],[1,0]]", "[[1],[x]]", false, 0, 0, 0, 0, 0, 0},
        {"[[0,-1],[1,0]]", "[[1],[2]]", true, 0, -1, 1, 0, 1, 2},
        {"[[0,-1,1],[1,0,1]]", "[[1],[2]]", false, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        GeoMatrix3 m = GeoMatrix3::Identity();
        m.m[2] = N(99);
        const bool taken = GeoTransformFromTexts(c.linear, c.shift, PlainNumber, m);
        EXPECT_EQ(taken, c.taken) << c.linear;
        if (!taken) {
            EXPECT_TRUE(Near(m.m[2], N(99))) << "a refusal leaves the transform: " << c.linear;
            continue;
        }
        const int want[6] = {c.a, c.b, c.tx, c.c, c.d, c.ty};
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(Near(m.m[i], N(want[i]))) << c.linear << " entry " << i;
    }
    BcdPoint v;
    EXPECT_TRUE(GeoVectorFromText("[[3],[-4]]", PlainNumber, v));
    EXPECT_TRUE(Near(v.x, N(3)) && Near(v.y, N(-4)));
    v = BcdPoint(N(5), N(5));
    EXPECT_FALSE(GeoVectorFromText("[[3,-4]]", PlainNumber, v));
    EXPECT_FALSE(GeoVectorFromText("[[3],[]]", PlainNumber, v));
    EXPECT_TRUE(Near(v.x, N(5))) << "a refused vector is unchanged";
}

TEST(GeoViewWindowRange, TheWidthMustReachOneTenThousandthAndTheMaximumPassTheMinimum) {
    const struct {
        const char* xmin;
        const char* xmax;
        int message;
    } cases[] = {
        {"1", "1.0001", 0}, {"1", "1.00009", 410}, {"2", "2", 407}, {"3", "0", 407}, {"0", "5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeoViewWindowRangeError(Text(c.xmin), Text(c.xmax), nullptr, nullptr), c.message) << c.xmax;
    const BcdValue ymin = N(2), ymax = N(1);
    EXPECT_EQ(GeoViewWindowRangeError(N(0), N(1), &ymin, &ymax), 407);
}

class GeoWindowDialogsTest : public OsAppFixture {
protected:
    GeoWindowDialogsTest() {
        window = new GeoWindow(OsFullAppRect(), app, nullptr, true);
        app->AddWindow(window, true);
        BaseOsHooks& os = BaseGlobals().os;
        saved_ = os;
        os.messageBox = [](const char*, const char* text, int) -> std::uint16_t {
            LastBox() = text != nullptr ? text : "";
            return 1002;
        };
        LastBox().clear();
        savedHooks_ = GeoFiguresGlobals().measureHooks;
    }
    ~GeoWindowDialogsTest() override {
        BaseGlobals().os = saved_;
        GeoFiguresGlobals().measureHooks = savedHooks_;
    }
    static std::string& LastBox() {
        static std::string text;
        return text;
    }
    std::uint16_t Signal(std::uint16_t command) {
        GuiMessage m;
        m.type = GuiSignalType(command, 8);
        m.target = window;
        return window->Message(m);
    }
    GuiTool* CurrentTool() {
        GuiToolRef tool;
        window->View()->PeekTool(tool);
        return tool.Get();
    }
    void Tap(const BcdPoint& at) {
        GuiEvent e;
        e.point = window->Services().WorldToPixel(at);
        CurrentTool()->PenDown(e);
        CurrentTool()->PenUp(e);
    }
    std::vector<GeoFigure*> OfType(int type) {
        std::vector<GeoFigure*> out;
        for (GeoFigure* f : window->Doc().Store().List1().Visible())
            if (f->TypeCode() == type) out.push_back(f);
        return out;
    }
    GeoWindow* window = nullptr;
    BaseOsHooks saved_;
    GeoMeasureHooks savedHooks_;
};

// The translation figure is made in its translation mode; the image of a
// circle is a circle, and the whole sheet moves when nothing is selected.
TEST_F(GeoWindowDialogsTest, ATranslatedCircleStaysACircleMovedByTheVector) {
    GeoDocument& doc = window->Doc();
    doc.DrawCircle(Pen(1, 1), Pen(3, 1));
    doc.Store().Rebuild();
    ASSERT_EQ(OfType(5).size(), 1u);
    for (const bool translation : {true, false}) {
        const std::size_t before = OfType(5).size();
        // A general transform holding a pure translation keeps circles too.
        window->Construction().TransformByMatrix(GeoMatrix3::Translation(BcdPoint(N(3), N(4))), translation);
        const std::vector<GeoFigure*> circles = OfType(5);
        ASSERT_EQ(circles.size(), before * 2) << translation;
        BcdValue x, y, r;
        circles.front()->GetCircle(x, y, r);
        EXPECT_TRUE(Near(r, N(2)));
        EXPECT_TRUE(Near(x, N(translation ? 4 : 7)) && Near(y, N(translation ? 5 : 9)))
            << "the newest circle is the image of the newest one";
        const std::vector<GeoFigure*> transforms = OfType(21);
        ASSERT_FALSE(transforms.empty());
        EXPECT_TRUE(static_cast<GeoTransformFigure*>(transforms.front())->KeepsCircles());
    }
}

TEST_F(GeoWindowDialogsTest, TheTranslationToolMovesTheSelectionByThePickedVector) {
    GeoDocument& doc = window->Doc();
    GeoFigure* vector = doc.DrawVector(Pen(-2, -2), Pen(1, 2));
    GeoFigure* point = doc.DrawPoint(Pen(2, -3));
    doc.Store().Rebuild();
    point->SetFlagsB(static_cast<std::uint16_t>(point->FlagsB() | kGeoBSelected));
    window->Construction().StartVectorPick();
    ASSERT_NE(dynamic_cast<GeoTranslationTool*>(CurrentTool()), nullptr);
    EXPECT_EQ(window->PromptText(), "Select Vector");
    Tap(BcdPoint(N(-2) + N(3) / 2, N(0)));
    ASSERT_NE(vector, nullptr);
    bool found = false;
    for (GeoFigure* f : OfType(7)) {
        BcdPoint p;
        f->GetPoint(p);
        found = found || (Near(p.x, N(5)) && Near(p.y, N(1)));
    }
    EXPECT_TRUE(found) << "the image of (2, -3) by (3, 4)";
    EXPECT_EQ(dynamic_cast<GeoTranslationTool*>(CurrentTool()), nullptr) << "the tool is one-shot";
}

TEST_F(GeoWindowDialogsTest, TheTangentToolTouchesThePickedCircleAtThePen) {
    GeoDocument& doc = window->Doc();
    doc.DrawCircle(Pen(0, 0), Pen(2, 0));
    doc.Store().Rebuild();
    Signal(GeoCmd::kTangent);
    ASSERT_NE(dynamic_cast<GeoTangentTool*>(CurrentTool()), nullptr);
    EXPECT_EQ(window->PromptText(), "Tap Function/Curve");
    Tap(BcdPoint(N(0), N(2)));
    const std::vector<GeoFigure*> lines = OfType(6);
    ASSERT_EQ(lines.size(), 1u);
    GeoLineEq line;
    lines.front()->GetLine(line);
    line.Normalize();
    // About horizontal (the pen lands on a pixel), at the radius from the
    // centre: it touches the circle.
    EXPECT_TRUE(BcdValAbs(line.a) < N(1) / 20);
    EXPECT_TRUE(Near(BcdValAbs(line.c), N(2)));
}

std::string& LastAnswer() {
    static std::string text;
    return text;
}

GeoFigure* AnswerFunction(int type) {
    (void)type;
    auto* f = new GeoFunctionFigure(MbString(LastAnswer().c_str()));
    f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() & ~kGeoBVisible));
    return f;
}

TEST_F(GeoWindowDialogsTest, TheFunctionDialogsFigureJoinsTheSheetUnlessItsExpressionFails) {
    GeoFiguresGlobals().measureHooks.newFunctionDialog = nullptr;
    EXPECT_FALSE(window->Construction().FunctionCommand(17)) << "no dialog: nothing to do";
    GeoFiguresGlobals().measureHooks.newFunctionDialog = AnswerFunction;
    LastAnswer() = "x^2";
    Signal(GeoCmd::kFunctionXY);
    const std::vector<GeoFigure*> made = OfType(17);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made.front()->IsVisible());
    EXPECT_EQ(window->Construction().LastFunctionKind(), 17);
    LastAnswer() = "x+";
    Signal(GeoCmd::kFunctionXY);
    EXPECT_EQ(OfType(17).size(), 1u);
    EXPECT_EQ(LastBox(), "Domain");
}

}  // namespace
}  // namespace tl
