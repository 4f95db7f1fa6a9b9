// The Conics application on the headless host: the G-Solve arithmetic on
// the equations the application draws, ConicsEq kept by the editor, Fit,
// the graph window's conic items and G-Solve menu, and the G-Solve mode's
// keys and read-outs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../graph/graph_app_fixture.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graphfamily/conics_analysis.h"
#include "apps/graphfamily/conics_editor.h"
#include "apps/graphfamily/conics_graph_window.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_clip_data.h"
#include "base/os_var_services.h"
#include "conics_values.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_toggle_button.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"

namespace tl {
namespace {

namespace C = ConicsCommand;

class ConicsTest : public GraphAppFixture {
protected:
    static double Value(const std::string& text) {
        BcdReal v{};
        EXPECT_EQ(GrfTextToRealResult(v, text.c_str()), 0) << text;
        return ConicsShownNumber(Text(v));
    }
    ConicsConic Read(const std::string& equation) {
        ConicsConic q;
        EXPECT_EQ(ConicsReadConic(equation, q), 0) << equation;
        return q;
    }
    // The points of a command, index 0 to count - 1.
    std::vector<std::pair<double, double>> Points(const std::string& equation, int command) {
        const ConicsConic q = Read(equation);
        std::vector<std::pair<double, double>> out;
        const ConicsAnswer first = ConicsGeometry(q, command, 0);
        EXPECT_TRUE(first.found) << equation << " " << command;
        for (int i = 0; i < first.count; ++i) {
            const ConicsAnswer a = ConicsGeometry(q, command, i);
            out.push_back({Value(a.x), Value(a.y)});
        }
        return out;
    }
    double Number(const std::string& equation, int command) {
        const ConicsAnswer a = ConicsGeometry(Read(equation), command, 0);
        EXPECT_TRUE(a.found);
        EXPECT_EQ(a.count, 0);
        return Value(a.x);
    }
    static void ExpectPoints(const std::vector<std::pair<double, double>>& got,
                             const std::vector<std::pair<double, double>>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << i;
            EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << i;
        }
    }
    void StoreEquation(const std::string& display) {
        MbString tokens;
        int error = 0;
        GrfStrTokenize(tokens, MbString(display.c_str()), &error);
        ASSERT_EQ(error, 0);
        ASSERT_EQ(ConicsStoreEquation(tokens.Text()), 0);
    }
    ConicsGraphWindow* OpenGraph() {
        auto* w = new ConicsGraphWindow(OsFullAppRect(), app);
        app->AddWindow(w, false);
        return w;
    }
    int Draw(ConicsGraphWindow* w) {
        int result = -1;
        script.Then([&] { result = w->RunCommand(3098, 0); });
        script.Run(*pm);
        return result;
    }
    std::vector<std::string> DrawExpectingBox(ConicsGraphWindow* w) {
        boxes.clear();
        script.Then([&] { w->RunCommand(3098, 0); });
        AnswerBox();
        script.Run(*pm);
        return boxes;
    }
    static void Key(ConicsGraphWindow* w, std::uint16_t key) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.SetKeyCode(key);
        m.target = w;
        w->Message(m);
    }
    // The Form dialog the editor runs, answered by a press on radio k and
    // one on the button.
    void ChooseForm(int k, std::uint16_t button) {
        script.Then([k, button] {
            ConicsSelectFormDialog* d = nullptr;
            for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c && !d;
                 c = c->NextSibling())
                d = dynamic_cast<ConicsSelectFormDialog*>(c);
            ASSERT_NE(d, nullptr);
            // The rows and the buttons lie inside the dialog, on the LCD.
            const GuiRect& f = d->Frame();
            for (const GuiObject* o : {static_cast<const GuiObject*>(d->Radio(9)),
                                       static_cast<const GuiObject*>(d->Find(button, true))}) {
                ASSERT_NE(o, nullptr);
                EXPECT_TRUE(o->Frame().left >= f.left && o->Frame().right <= f.right &&
                            o->Frame().top >= f.top && o->Frame().bottom <= f.bottom);
            }
            PushPress(d->Radio(k));
            PushPress(d->Find(button, true));
        });
    }
    static std::string TokensOf(const char* display) {
        MbString tokens;
        int error = 0;
        GrfStrTokenize(tokens, MbString(display), &error);
        EXPECT_EQ(error, 0) << display;
        return tokens.Text() ? tokens.Text() : "";
    }
    static double Stored(std::uint16_t code) {
        BcdReal r{};
        GrfReadCodeNumber(code, &r);
        return std::stod(Text(r));
    }
};

TEST_F(ConicsTest, EllipseFociVerticesCentreAndEccentricity) {
    const std::string e = "4x^2+9y^2-8x-36y+4=0";
    const double r5 = std::sqrt(5.0);
    ExpectPoints(Points(e, C::kFocus), {{1 + r5, 2}, {1 - r5, 2}});
    // Right, top, left, bottom.
    ExpectPoints(Points(e, C::kVertex), {{4, 2}, {1, 4}, {-2, 2}, {1, 0}});
    ExpectPoints(Points(e, C::kCenter), {{1, 2}});
    EXPECT_NEAR(Number(e, C::kEccentricity), r5 / 3, 1e-12);
    // A circle: one centre, the radius, no focus.
    EXPECT_NEAR(Number("x^2+y^2-2x-3=0", C::kRadius), 2, 1e-12);
    ExpectPoints(Points("x^2+y^2-2x-3=0", C::kCenter), {{1, 0}});
    EXPECT_FALSE(ConicsGeometry(Read("x^2+y^2=4"), C::kFocus, 0).found);
    // Equal half axes of kind 9 cannot come from conicsForm (that is a
    // circle); a rotated ellipse keeps its four vertices and two foci.
    const auto v = Points("x^2+x*y+y^2=1", C::kVertex);
    ASSERT_EQ(v.size(), 4u);
    for (const auto& p : v)
        EXPECT_NEAR(p.first * p.first + p.first * p.second + p.second * p.second, 1, 1e-9);
    const auto f = Points("x^2+x*y+y^2=1", C::kFocus);
    ASSERT_EQ(f.size(), 2u);
    // Foci of x^2+xy+y^2=1 lie on y = -x at distance sqrt(4/3) from 0.
    EXPECT_NEAR(f[0].first, -f[0].second, 1e-9);
    EXPECT_NEAR(std::hypot(f[0].first, f[0].second), std::sqrt(4.0 / 3), 1e-9);
}

TEST_F(ConicsTest, ParabolaHyperbolaAndRotatedHyperbola) {
    ExpectPoints(Points("y=x^2", C::kFocus), {{0, 0.25}});
    ExpectPoints(Points("y=x^2", C::kVertex), {{0, 0}});
    const ConicsAnswer d = ConicsGeometry(Read("y=x^2"), C::kDirectrix, 0);
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.lines[0].variable, 'y');
    EXPECT_NEAR(Value(d.lines[0].text), -0.25, 1e-12);
    EXPECT_EQ(ConicsLinesText(ConicsGeometry(Read("y=x^2"), C::kSymmetry, 0).lines), "x=0");
    EXPECT_NEAR(Number("y=x^2", C::kLatusRectum), 1, 1e-12);
    EXPECT_NEAR(Number("x=2y^2", C::kLatusRectum), 0.5, 1e-12);
    ExpectPoints(Points("x=2y^2", C::kFocus), {{0.125, 0}});

    const std::string h = "9x^2-4y^2=36";
    EXPECT_NEAR(Number(h, C::kEccentricity), std::sqrt(13.0) / 2, 1e-12);
    ExpectPoints(Points(h, C::kVertex), {{2, 0}, {-2, 0}});
    // Index 0 adds c = sqrt((C - A) Q)/(2 A C), which is negative here.
    ExpectPoints(Points(h, C::kFocus), {{-std::sqrt(13.0), 0}, {std::sqrt(13.0), 0}});
    const ConicsAnswer a = ConicsGeometry(Read(h), C::kAsymptotes, 0);
    ASSERT_EQ(a.lines.size(), 2u);
    // Slopes (A/C) sqrt(-C/A) = -1.5, then 1.5, through the centre.
    std::string at2;
    ASSERT_EQ(GrfEvaluateText("(" + a.lines[0].text + ")|x=2", at2), 0);
    EXPECT_NEAR(Value(at2), -3, 1e-12);
    ASSERT_EQ(GrfEvaluateText("(" + a.lines[1].text + ")|x=2", at2), 0);
    EXPECT_NEAR(Value(at2), 3, 1e-12);
    ASSERT_EQ(a.corners.size(), 2u);
    EXPECT_NEAR(Value(a.corners[0].first), 2, 1e-12);
    EXPECT_NEAR(Value(a.corners[0].second), 3, 1e-12);

    const double r2 = std::sqrt(2.0);
    auto sorted = [](std::vector<std::pair<double, double>> p) {
        std::sort(p.begin(), p.end());
        return p;
    };
    ExpectPoints(sorted(Points("x*y=1", C::kVertex)), {{-1, -1}, {1, 1}});
    ExpectPoints(sorted(Points("x*y=1", C::kFocus)), {{-r2, -r2}, {r2, r2}});
    EXPECT_NEAR(Number("x*y=1", C::kEccentricity), r2, 1e-12);
    ExpectPoints(Points("x*y=1", C::kCenter), {{0, 0}});
    const ConicsAnswer xy = ConicsGeometry(Read("x*y=1"), C::kAsymptotes, 0);
    ASSERT_EQ(xy.lines.size(), 2u);
    std::vector<char> kinds{xy.lines[0].variable, xy.lines[1].variable};
    std::sort(kinds.begin(), kinds.end());
    // The axes: one vertical line x = 0 and y = 0.
    EXPECT_EQ(kinds, (std::vector<char>{'x', 'y'}));
    for (const ConicsLine& l : xy.lines) EXPECT_NEAR(Value(l.text), 0, 1e-12) << l.text;
}

// A parabola turned by 45 degrees: (x-y)^2 = 8(x+y), vertex at the origin,
// focus (1, 1), directrix x+y = -2 and axis y = x.
TEST_F(ConicsTest, RotatedParabolaDirectrixAndSymmetry) {
    const std::string p = "x^2-2x*y+y^2-8x-8y=0";
    EXPECT_EQ(Read(p).kind, 6);
    ExpectPoints(Points(p, C::kVertex), {{0, 0}});
    ExpectPoints(Points(p, C::kFocus), {{1, 1}});
    const auto at = [](const ConicsLine& l, int x) {
        return Value("approx((" + l.text + ")|x=" + std::to_string(x) + ")");
    };
    const ConicsAnswer d = ConicsGeometry(Read(p), C::kDirectrix, 0);
    ASSERT_TRUE(d.found);
    ASSERT_EQ(d.lines.size(), 1u);
    ASSERT_EQ(d.lines[0].variable, 'y') << d.lines[0].text;
    EXPECT_NEAR(at(d.lines[0], 0), -2, 1e-9) << d.lines[0].text;
    EXPECT_NEAR(at(d.lines[0], 2), -4, 1e-9) << d.lines[0].text;
    const ConicsAnswer a = ConicsGeometry(Read(p), C::kSymmetry, 0);
    ASSERT_TRUE(a.found);
    ASSERT_EQ(a.lines.size(), 1u);
    ASSERT_EQ(a.lines[0].variable, 'y') << a.lines[0].text;
    EXPECT_NEAR(at(a.lines[0], 0), 0, 1e-9) << a.lines[0].text;
    EXPECT_NEAR(at(a.lines[0], 3), 3, 1e-9) << a.lines[0].text;
}

TEST_F(ConicsTest, GSolveMasksByKind) {
    EXPECT_EQ(ConicsSolveMask(0), 0);
    EXPECT_EQ(ConicsSolveMask(5), 0x1F1F);
    EXPECT_EQ(ConicsSolveMask(7), 0x1E60);
    EXPECT_EQ(ConicsSolveMask(10), 0x1F23);
    EXPECT_EQ(ConicsSolveMask(13), 0x1FA3);
    EXPECT_EQ(ConicsSolveMask(17), 0x1E00);
}

TEST_F(ConicsTest, DrawMakesConicItems) {
    ConicsGraphWindow* w = OpenGraph();
    GraphController& c = w->Controller();
    StoreEquation("4x^2+9y^2-8x-36y+4=0");
    ASSERT_EQ(Draw(w), 0);
    ASSERT_EQ(c.ItemCount, 1);
    EXPECT_EQ(c.Items[0]->Flags, 0x1409u);
    EXPECT_EQ(c.Items[0]->Aux2, 9);
    EXPECT_EQ(c.Items[0]->ReadoutClass, 20);
    EXPECT_FALSE(c.Items[0]->Text2.empty());
    EXPECT_EQ(ConicsFirstKind(c), 9);

    StoreEquation("x=y^2");
    ASSERT_EQ(Draw(w), 0);
    ASSERT_EQ(c.ItemCount, 1);
    EXPECT_EQ(c.Items[0]->Flags, 0x1208u);

    // Two lines, one label each.
    StoreEquation("x^2-y^2=0");
    ASSERT_EQ(Draw(w), 0);
    ASSERT_EQ(c.ItemCount, 2);
    EXPECT_EQ(c.Items[0]->Aux2, 17);
    EXPECT_EQ(c.Items[1]->Aux2, 17);
    EXPECT_EQ(c.Items[0]->Aux3, c.Items[1]->Aux3);
    EXPECT_EQ(c.Items[0]->Flags, 0x1108u);

    // A point is no conic to draw; no equation at all is 49.
    StoreEquation("x^2+y^2=0");
    std::vector<std::string> shown = DrawExpectingBox(w);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Syntax"), std::string::npos) << shown[0];
    EXPECT_EQ(c.ItemCount, 0);
    ASSERT_EQ(ConicsStoreEquation(""), 0);
    shown = DrawExpectingBox(w);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("No Item"), std::string::npos) << shown[0];
}

// A value stored in t is not put into the drawing equations: t stays
// their parameter, and keeps its value.
TEST_F(ConicsTest, DrawKeepsTAsTheParameterWhenTHoldsAValue) {
    char folder[9] = "main", name[9] = "t";
    BcdReal five{};
    ASSERT_EQ(GrfTextToRealResult(five, "5"), 0);
    std::uint8_t bytes[kOsRealBytes];
    OsRealToBytes(five, bytes);
    ASSERT_EQ(OsStoreNumberVar(folder, name, bytes), 0);

    ConicsGraphWindow* w = OpenGraph();
    GraphController& c = w->Controller();
    for (const char* equation : {"x^2+y^2=4", "9x^2-4y^2=36", "x^2+x*y+y^2=3"}) {
        StoreEquation(equation);
        ASSERT_EQ(Draw(w), 0) << equation;
        ASSERT_EQ(c.ItemCount, 1) << equation;
        for (const std::string& formula : {c.Items[0]->Text, c.Items[0]->Text2}) {
            const std::string shown = GrfDisplayText(formula);
            EXPECT_NE(shown.find("(t)"), std::string::npos) << equation << ": " << shown;
            EXPECT_EQ(shown.find('5'), std::string::npos) << equation << ": " << shown;
        }
    }
    std::string t;
    ASSERT_EQ(GrfEvaluateText("t", t), 0);
    EXPECT_EQ(t, "5");
}

// A field that holds the key focus and hands over what is dragged out of it.
class DragSource : public GuiObject {
public:
    explicit DragSource(std::string text)
        : GuiObject(GuiRect(0, 0, 10, 10), 77, 0), text_(std::move(text)) {}
    std::uint16_t Message(GuiMessage& m) override {
        if (m.type == GuiMsg::kDraggedClip) {
            ++asked;
            *static_cast<std::unique_ptr<OsClipData>*>(m.Pointer0()) =
                OsClipText::OsClipTextFromString(MbString(text_.c_str()));
            return 0;
        }
        return GuiObject::Message(m);
    }
    int asked = 0;

private:
    std::string text_;
};

// A pen drop from another field draws the dragged relation; an expression
// without "=" is drawn as "=0"; while the window holds the focus the pen is
// its own.
TEST_F(ConicsTest, APenDropDrawsTheDraggedRelation) {
    ConicsGraphWindow* w = OpenGraph();
    GraphController& c = w->Controller();
    const auto drop = [&](const char* display) {
        auto* source = new DragSource(TokensOf(display));
        pm->Add(source, false);
        pm->MoveFocusTo(source);
        GuiMessage lose;
        lose.type = GuiMsg::kLoseFocus;
        lose.target = w;
        w->Message(lose);
        EXPECT_TRUE(w->GraphNotFocused());
        GuiMessage up;
        up.type = GuiMsg::kPenUp;
        const GuiRect& v = w->SubView()->Frame();
        up.SetWord0(GuiPackPoint(std::int16_t(v.left + 20), std::int16_t(v.top + 20)));
        up.target = w;
        w->Message(up);
        return source;
    };
    DragSource* first = drop("x^2+y^2-4");
    EXPECT_EQ(first->asked, 1);
    ASSERT_EQ(c.ItemCount, 1);
    EXPECT_EQ(c.Items[0]->Aux2, 7);
    EXPECT_EQ(c.Items[0]->Flags & 0x1000u, 0x1000u);
    EXPECT_EQ(GrfGetViewWindowSetting0(), 0);

    // Two lines add two items with one label.
    DragSource* second = drop("x^2-y^2=0");
    ASSERT_EQ(c.ItemCount, 3);
    EXPECT_EQ(c.Items[1]->Aux2, 17);
    EXPECT_EQ(c.Items[2]->Aux2, 17);
    EXPECT_EQ(c.Items[1]->Aux3, c.Items[2]->Aux3);

    // Focused, the pen is the window's own again.
    pm->MoveFocusTo(w);
    GuiMessage gain;
    gain.type = GuiMsg::kGainFocus;
    gain.target = w;
    w->Message(gain);
    EXPECT_FALSE(w->GraphNotFocused());
    GuiMessage up;
    up.type = GuiMsg::kPenUp;
    const GuiRect& v = w->SubView()->Frame();
    up.SetWord0(GuiPackPoint(std::int16_t(v.left + 20), std::int16_t(v.top + 20)));
    up.target = w;
    w->Message(up);
    EXPECT_EQ(second->asked, 1);
    EXPECT_EQ(c.ItemCount, 3);
}

TEST_F(ConicsTest, SolveModeStepsThroughResultsAndKeepsXcYc) {
    ConicsGraphWindow* w = OpenGraph();
    StoreEquation("4x^2+9y^2-8x-36y+4=0");
    ASSERT_EQ(Draw(w), 0);
    ASSERT_EQ(w->RunCommand(C::kVertex, 0), 0);
    EXPECT_EQ(w->Mode(), kConicsSolveMode);
    EXPECT_EQ(w->SolveCount(), 4);
    const double want[4][2] = {{4, 2}, {1, 4}, {-2, 2}, {1, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(Stored(0xE430), want[k][0], 1e-9) << k;
        EXPECT_NEAR(Stored(0xE431), want[k][1], 1e-9) << k;
        Key(w, 609);
    }
    EXPECT_EQ(w->SolveIndex(), 0);
    Key(w, 608);
    EXPECT_EQ(w->SolveIndex(), 3);
    // Escape ends the mode; xc and yc stay.
    Key(w, 27);
    EXPECT_EQ(w->Mode(), 0);
    EXPECT_NEAR(Stored(0xE430), 1, 1e-9);
    EXPECT_NEAR(Stored(0xE431), 0, 1e-9);

    ASSERT_EQ(w->RunCommand(C::kCenter, 0), 0);
    EXPECT_NEAR(Stored(0xE430), 1, 1e-9);
    EXPECT_NEAR(Stored(0xE431), 2, 1e-9);
    ASSERT_NE(w->ReadoutBox(1), nullptr);

    ASSERT_EQ(w->RunCommand(C::kEccentricity, 0), 0);
    EXPECT_EQ(w->SolveCount(), 0);

    // One y-intercept of a vertical parabola: left and right keep it.
    StoreEquation("y=x^2-2x+3");
    ASSERT_EQ(Draw(w), 0);
    ASSERT_EQ(w->RunCommand(C::kYIntercept, 0), 0);
    EXPECT_EQ(w->SolveCount(), 1);
    EXPECT_NEAR(Stored(0xE431), 3, 1e-9);
    Key(w, 609);
    EXPECT_NEAR(Stored(0xE431), 3, 1e-9);
    EXPECT_EQ(w->Mode(), kConicsSolveMode);

    ASSERT_EQ(w->RunCommand(C::kDirectrix, 0), 0);
    // Vertex (1, 2), a quarter below it.
    EXPECT_EQ(w->LineText(), "y=7/4");
}

TEST_F(ConicsTest, XCalAsksForYAndReportsNotFound) {
    ConicsGraphWindow* w = OpenGraph();
    StoreEquation("x^2+y^2=4");
    ASSERT_EQ(Draw(w), 0);
    // Only the circle's commands are offered.
    GuiMenuBar* bar = w->MenuBar();
    ASSERT_NE(bar, nullptr);
    for (const char* text : {"Focus", "Vertex", "Eccentricity", "Asymptotes", "Center", "Radius",
                             "x-Cal"}) {
        GuiMenuItem* item = bar->FindItemByText(text);
        ASSERT_NE(item, nullptr) << text;
        const bool offered = text[0] == 'C' || text[0] == 'R' || text[0] == 'x';
        EXPECT_EQ(item->IsEnabled(), offered) << text;
    }
    const auto enter = [this](const char* value) {
        script.Then([value] {
            GrfInputDialog* d = nullptr;
            for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c && !d; c = c->NextSibling())
                d = dynamic_cast<GrfInputDialog*>(c);
            ASSERT_NE(d, nullptr);
            d->Row(GrfInputDialog::kFirstId)->SetText(value);
            PushPress(d->Find(GuiButtonId::kOk, true));
        });
    };
    script.Then([w] { w->RunCommand(C::kXCal, 0); });
    enter("0");
    script.Run(*pm);
    EXPECT_EQ(w->Mode(), kConicsSolveMode);
    EXPECT_EQ(w->SolveCount(), 2);
    EXPECT_NEAR(std::fabs(Stored(0xE430)), 2, 1e-9);
    EXPECT_NEAR(Stored(0xE431), 0, 1e-9);

    boxes.clear();
    script.Then([w] { w->RunCommand(C::kXCal, 0); });
    enter("9");
    AnswerBox();
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Not Found"), std::string::npos) << boxes[0];
    EXPECT_EQ(w->Mode(), 0);
}

TEST_F(ConicsTest, EditorKeepsConicsEq) {
    auto* e = new ConicsEditorWindow(OsFullAppRect(), app);
    app->AddWindow(e, false);
    StoreEquation("x^2+y^2=4");
    e->RunCommand(3121);
    EXPECT_EQ(GrfDisplayText(e->Text()), "x^2+y^2=4");
    // Leaving unchanged does not write ConicsEq again.
    McsClearChanged();
    e->MarkInactive();
    EXPECT_EQ(McsTestAndClearChanged(5), 0);
    std::string stored;
    ASSERT_TRUE(ConicsReadEquation(stored));
    EXPECT_TRUE(ConicsEquationIs(stored));
    EXPECT_EQ(VarBytes("system", "ConicsEq").size(), (stored.size() + 4) & ~std::size_t(3));

    // Fit: a form the conic has, and one it has not (72, text kept).
    std::string tokens = stored;
    ASSERT_EQ(ConicsFitToForm(tokens, 4), 0);
    EXPECT_EQ(GrfDisplayText(tokens), "x^2+y^2=4");
    tokens = stored;
    EXPECT_EQ(ConicsFitToForm(tokens, 6), 72);
    EXPECT_EQ(tokens, stored);
    MbString t;
    int error = 0;
    GrfStrTokenize(t, MbString("y=x^2-2x+3"), &error);
    tokens = t.Text();
    ASSERT_EQ(ConicsFitToForm(tokens, 2), 0);
    EXPECT_EQ(GrfDisplayText(tokens), "y=(x-1)^2+2");

    // EXE in the editor stores the text only while the keys go to the editor.
    MbString nine;
    GrfStrTokenize(nine, MbString("x^2+y^2=9"), &error);
    ASSERT_EQ(error, 0);
    e->Show(nine.Text());
    const auto exe = [e] {
        GuiMessage m;
        m.type = GuiSignalType(2500, 8);
        m.target = e;
        e->Message(m);
    };
    pm->SetKeyOwner(nullptr);
    exe();
    ASSERT_TRUE(ConicsReadEquation(stored));
    EXPECT_EQ(GrfDisplayText(stored), "x^2+y^2=4");
    ASSERT_NE(e->Editor()->GetEditor(), nullptr);
    pm->SetKeyOwner(e->Editor()->GetEditor());
    ASSERT_EQ(pm->KeyOwner(), e->Editor()->GetEditor());
    exe();
    ASSERT_TRUE(ConicsReadEquation(stored));
    EXPECT_EQ(GrfDisplayText(stored), "x^2+y^2=9");

    // Emptied, then left: ConicsEq is deleted.
    e->Show("");
    e->MarkInactive();
    EXPECT_FALSE(ConicsReadEquation(stored));
}

// Insert Conics Form and Fit run the form dialog; the radio pressed and the
// button that closes it decide what the editor shows.
TEST_F(ConicsTest, FormAndFitDialogsDrivenByThePen) {
    auto* e = new ConicsEditorWindow(OsFullAppRect(), app);
    app->AddWindow(e, false);

    script.Then([e] { e->RunCommand(3099); });
    ChooseForm(4, GuiButtonId::kOk);
    script.Run(*pm);
    EXPECT_EQ(GrfDisplayText(e->Text()), ConicsForms[4]);
    script.Then([e] { e->RunCommand(3099); });
    ChooseForm(7, GuiButtonId::kCancel);
    script.Run(*pm);
    EXPECT_EQ(GrfDisplayText(e->Text()), ConicsForms[4]);

    e->Show(TokensOf("y=x^2-2x+3"));
    script.Then([e] { e->RunCommand(3100); });
    ChooseForm(2, GuiButtonId::kOk);
    script.Run(*pm);
    EXPECT_EQ(GrfDisplayText(e->Text()), "y=(x-1)^2+2");

    // A form the parabola has not: the error is shown and the text stays.
    boxes.clear();
    script.Then([e] { e->RunCommand(3100); });
    ChooseForm(6, GuiButtonId::kOk);
    AnswerBox();
    script.Run(*pm);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(GrfDisplayText(e->Text()), "y=(x-1)^2+2");

    // Fit with an empty editor asks nothing.
    e->Show("");
    boxes.clear();
    EXPECT_EQ(e->RunCommand(3100), 0);
    EXPECT_EQ(GrfDisplayText(e->Text()), "");
}

}  // namespace
}  // namespace tl
