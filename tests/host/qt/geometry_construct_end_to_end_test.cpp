// Geometry's dialog constructions through the real program: a translation
// entered as a vector or by a picked vector figure, a general transform
// refused as degenerate, and an f(x) figure from the function dialog. The
// session checks after every event that the LCD views show the frame buffer;
// the scripted states match screen goldens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "apps/diffeq/deq_editor_rows.h"
#include "base/setup_flags.h"
#include "apps/diffeq/deq_function_dialog.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_view_window_dialog.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_transform_entry.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_text_box.h"
#include "gui/gui_state.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_scroll_view.h"
#include "os/dialogs/kit/gui_settings_dialog.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "numbers/bcd_text.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "plot/views/graph_view.h"

namespace tl {
namespace {

class GeometryConstructEndToEnd : public test::HandheldSession {
protected:
    static GeoWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GeoWindow*>(app->WindowOfType(GeoWindow::kWindowType)) : nullptr;
    }
    static std::vector<GeoFigure*> OfType(int code) {
        std::vector<GeoFigure*> out;
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == code) out.push_back(f);
        return out;
    }
    static GuiSettingsDialog* Dialog() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        GuiSettingsDialog* found = nullptr;
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (auto* d = dynamic_cast<GuiSettingsDialog*>(o); d && d->IsShown()) found = d;
        return found;
    }
    static GuiMessageWindow* Box() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown()) return static_cast<GuiMessageWindow*>(o);
        return nullptr;
    }
    static void CollectEditors(GuiObject* o, std::vector<MthScrollView*>& out) {
        for (GuiObject* c = o ? o->FirstChild() : nullptr; c; c = c->NextSibling()) {
            if (auto* view = dynamic_cast<MthScrollView*>(c)) out.push_back(view);
            CollectEditors(c, out);
        }
    }
    // The dialog's matrix editors in the order they were made.
    static std::vector<MthScrollView*> Editors() {
        std::vector<MthScrollView*> out;
        CollectEditors(Dialog(), out);
        return out;
    }
    static void SetEditor(int index, const char* text) {
        const std::vector<MthScrollView*> editors = Editors();
        ASSERT_GT(static_cast<int>(editors.size()), index);
        ASSERT_NE(editors[static_cast<std::size_t>(index)]->GetEditor(), nullptr);
        // Entered as a matrix, as the keys would leave it.
        const RefHandle tree = MthFieldGlobals().services.lineToBox(MbString(text), 1, 0, 1, nullptr, nullptr);
        ASSERT_TRUE(tree.IsSet());
        ASSERT_TRUE(editors[static_cast<std::size_t>(index)]->SetExpression(tree, true));
    }
    void TapDialogButton(std::uint16_t id) {
        TapOn([id]() -> GuiObject* { return Dialog() ? Dialog()->Find(id, true) : nullptr; });
    }
    void Open() {
        for (int i = 0; i < OsApp::kGeometry; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] { ASSERT_NE(Window(), nullptr); });
    }
};

// With nothing selected the whole sheet is translated: the point's image
// lies the entered vector away.
TEST_F(GeometryConstructEndToEnd, TranslationByAnEnteredVector) {
    Open();
    TapMenu({"Draw", "Point"});
    Tap(50, 80);
    Then([] { ASSERT_EQ(OfType(7).size(), 1u); });
    TapMenu({"Draw", "Construct", "Translation"});
    Then([] { EXPECT_EQ(Editors().size(), 1u) << "one 2 x 1 editor"; });
    ExpectScreen("geometry_translation_dialog");
    Then([] { SetEditor(0, "[[2],[1]]"); });
    TapDialogButton(GuiButtonId::kOk);
    Then([] {
        const std::vector<GeoFigure*> points = OfType(7);
        ASSERT_EQ(points.size(), 2u);
        BcdPoint image, source;
        points[0]->GetPoint(image);
        points[1]->GetPoint(source);
        EXPECT_TRUE(BcdValIsTiny(image.x - source.x - BcdValue::BcdValFromInt(2)));
        EXPECT_TRUE(BcdValIsTiny(image.y - source.y - BcdValue::BcdValFromInt(1)));
        EXPECT_EQ(OfType(21).size(), 1u);
    });
    ExpectScreen("geometry_translated_point");
    ASSERT_TRUE(Run());
}

// Entries are read in the Geometry angle unit (degrees here) whatever the
// main unit (radians here).
TEST_F(GeometryConstructEndToEnd, TranslationEntriesUseTheGeometryAngleUnit) {
    Open();
    TapMenu({"Draw", "Point"});
    Tap(50, 80);
    auto saved = std::make_shared<int>();
    Then([saved] {
        *saved = CasGetAngleMode();
        CasSetAngleMode(1);
        OsSetFlags3839Field(2, 2);
        ASSERT_EQ(OsGetFlag39Mode(), 0);
    });
    TapMenu({"Draw", "Construct", "Translation"});
    Then([] { SetEditor(0, "[[sin(30)],[cos(60)]]"); });
    TapDialogButton(GuiButtonId::kOk);
    Then([saved] {
        EXPECT_EQ(CasGetAngleMode(), 1) << "the main unit is back";
        CasSetAngleMode(*saved);
        const std::vector<GeoFigure*> points = OfType(7);
        ASSERT_EQ(points.size(), 2u);
        BcdPoint image, source;
        points[0]->GetPoint(image);
        points[1]->GetPoint(source);
        const BcdValue half = BcdValue::BcdValFromInt(1) / 2;
        EXPECT_TRUE(BcdValIsTiny(image.x - source.x - half));
        EXPECT_TRUE(BcdValIsTiny(image.y - source.y - half));
    });
    ASSERT_TRUE(Run());
}

// "Select Vector" leaves the dialog for a pick: the status line asks for the
// vector, a tap on it translates the sheet by it, and the tool is back.
TEST_F(GeometryConstructEndToEnd, TranslationByAPickedVector) {
    Open();
    TapMenu({"Draw", "Point"});
    Tap(50, 80);
    auto point = std::make_shared<BcdPoint>();
    Then([point] {
        ASSERT_EQ(OfType(7).size(), 1u);
        OfType(7)[0]->GetPoint(*point);
    });
    TapMenu({"Draw", "Vector"});
    Tap(80, 150);
    Tap(120, 170);
    Then([] {
        ASSERT_EQ(OfType(13).size(), 1u);
        ASSERT_EQ(OfType(7).size(), 3u);
    });
    TapMenu({"Draw", "Construct", "Translation"});
    TapDialogButton(1006);
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(Window()->PromptText(), "Select Vector");
    });
    Tap(100, 160);
    Then([point] {
        EXPECT_EQ(Window()->PromptText(), "");
        const std::vector<GeoFigure*> vectors = OfType(13);
        ASSERT_FALSE(vectors.empty());
        const BcdSegment v = static_cast<const GeoEndedLine*>(vectors[0])->GetEndPoints();
        const BcdPoint d = BcdPointSub(v.end, v.start);
        const std::vector<GeoFigure*> points = OfType(7);
        ASSERT_GT(points.size(), 3u) << "the images of the sheet's points";
        bool imaged = false;
        for (GeoFigure* p : points) {
            BcdPoint q;
            p->GetPoint(q);
            imaged = imaged || (BcdValIsTiny(q.x - point->x - d.x) && BcdValIsTiny(q.y - point->y - d.y));
        }
        EXPECT_TRUE(imaged) << "the point's image lies the vector away";
        // The pick is over: the select tool is back.
        EXPECT_FALSE(Window()->DialogOpen());
    });
    ExpectScreen("geometry_translated_by_vector");
    ASSERT_TRUE(Run());
}

// A singular linear part is refused with "Degenerate Transform" and nothing
// is made.
TEST_F(GeometryConstructEndToEnd, AGeneralTransformWithASingularMatrixIsRefused) {
    Open();
    TapMenu({"Draw", "Point"});
    Tap(50, 80);
    TapMenu({"Draw", "Construct", "General Transform"});
    Then([] { EXPECT_EQ(Editors().size(), 2u) << "the linear part and the translation"; });
    ExpectScreen("geometry_transform_dialog");
    Then([] { SetEditor(0, "[[1,2],[2,4]]"); });
    TapDialogButton(GuiButtonId::kOk);
    Then([] {
        GuiMessageWindow* box = Box();
        ASSERT_NE(box, nullptr);
        const char* text = box->MessageBox() ? box->MessageBox()->Text() : box->ShortText();
        EXPECT_STREQ(text, "Degenerate Transform");
    });
    ExpectScreen("geometry_degenerate_transform");
    TapOn([]() -> GuiObject* { return Box() ? Box()->Find(GuiButtonId::kOk, true) : nullptr; });
    Then([] {
        EXPECT_EQ(OfType(7).size(), 1u);
        EXPECT_TRUE(OfType(21).empty());
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// The function dialog's "x^2" becomes an f(x) figure on the sheet.
TEST_F(GeometryConstructEndToEnd, AFunctionFromTheFunctionDialog) {
    Open();
    TapMenu({"Draw", "Function", "f(x)"});
    TapOn([]() -> GuiObject* {
        auto* dialog = dynamic_cast<DeqFunctionDialog*>(Dialog());
        DeqEditorRow* row = dialog ? dialog->Row() : nullptr;
        return row && row->Field(0) ? row->Field(0)->Box() : nullptr;
    });
    Type("x^2");
    Then([] { ASSERT_NE(Dialog(), nullptr) << "typing leaves the dialog open"; });
    ExpectScreen("geometry_function_dialog");
    TapDialogButton(GuiButtonId::kOk);
    Then([] {
        const std::vector<GeoFigure*> made = OfType(17);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_TRUE(made.front()->IsVisible());
        EXPECT_EQ(Window()->Construction().LastFunctionKind(), 17);
    });
    ExpectScreen("geometry_function_x2");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// View Window from the settings menu: the new width keeps the sheet's
// proportions about its middle height; a width under 1E-4 is refused and
// the dialog stays.
TEST_F(GeometryConstructEndToEnd, ViewWindowKeepsTheProportionsAndRefusesATooNarrowWidth) {
    Open();
    auto before = std::make_shared<ViewBox>();
    Then([before] { *before = Window()->View()->Canvas()->GetViewBox(); });
    // The settings menu is the bar's leftmost entry.
    TapOn([]() -> GuiObject* {
        GuiMenuBar* bar = Window()->MenuBar();
        GuiObject* last = nullptr;
        for (GuiObject* c = bar ? bar->FirstChild() : nullptr; c; c = c->NextSibling())
            if (GuiAsMenuItem(c) && (!last || c->Frame().left < last->Frame().left)) last = c;
        return last;
    });
    TapOn([]() -> GuiObject* { return ShownMenuEntry("View Window"); });
    Then([] {
        auto* dialog = dynamic_cast<GeoViewWindowDialog*>(Dialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->RowCount(), 3);
        BcdReal v{};
        BcdFromText("1", v);
        dialog->Field(0)->ShowValue(v, true);
        BcdFromText("1.00009", v);
        dialog->Field(1)->ShowValue(v, true);
    });
    ExpectScreen("geometry_view_window");
    // Each of the three fields holds its value within 1E6 in size.
    auto ymid = std::make_shared<BcdValue>();
    Then([ymid] {
        auto* dialog = dynamic_cast<GeoViewWindowDialog*>(Dialog());
        ASSERT_NE(dialog, nullptr);
        *ymid = dialog->Value(2);
        BcdReal v{};
        BcdFromText("1000001", v);
        dialog->Field(2)->ShowValue(v, true);
    });
    TapDialogButton(GuiButtonId::kOk);
    Then([] {
        GuiMessageWindow* box = Box();
        ASSERT_NE(box, nullptr) << "the field refuses it";
        const char* text = box->MessageBox() ? box->MessageBox()->Text() : box->ShortText();
        EXPECT_STRNE(text, "View Window value is out of range.") << "before the range is looked at";
    });
    TapOn([]() -> GuiObject* { return Box() ? Box()->Find(GuiButtonId::kOk, true) : nullptr; });
    Then([ymid] {
        auto* dialog = dynamic_cast<GeoViewWindowDialog*>(Dialog());
        ASSERT_NE(dialog, nullptr);
        dialog->Field(2)->ShowValue(ymid->Real(), true);
    });
    TapDialogButton(GuiButtonId::kOk);
    Then([] {
        GuiMessageWindow* box = Box();
        ASSERT_NE(box, nullptr);
        const char* text = box->MessageBox() ? box->MessageBox()->Text() : box->ShortText();
        EXPECT_STREQ(text, "View Window value is out of range.");
    });
    TapOn([]() -> GuiObject* { return Box() ? Box()->Find(GuiButtonId::kOk, true) : nullptr; });
    Then([] {
        auto* dialog = dynamic_cast<GeoViewWindowDialog*>(Dialog());
        ASSERT_NE(dialog, nullptr) << "the dialog stays open";
        BcdReal v{};
        BcdFromText("10", v);
        dialog->Field(1)->ShowValue(v, true);
    });
    TapDialogButton(GuiButtonId::kOk);
    Then([before] {
        EXPECT_EQ(Dialog(), nullptr);
        const ViewBox now = Window()->View()->Canvas()->GetViewBox();
        const BcdValue oldW = before->xmax - before->xmin, oldH = before->ymax - before->ymin;
        const BcdValue newW = now.xmax - now.xmin, newH = now.ymax - now.ymin;
        EXPECT_TRUE(BcdValIsTiny(now.xmin - BcdValue::BcdValFromInt(1)));
        EXPECT_TRUE(BcdValIsTiny(newW - BcdValue::BcdValFromInt(9)));
        EXPECT_TRUE(BcdValIsTiny(newH * oldW - oldH * newW)) << "the proportions stay";
        EXPECT_TRUE(BcdValIsTiny((now.ymax + now.ymin) - (before->ymax + before->ymin))) << "about the middle";
    });
    ExpectScreen("geometry_view_window_applied");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Keys typed as the dialog opens go into the matrix's first entry; the
// dialog stays.
TEST_F(GeometryConstructEndToEnd, KeysTypedIntoTheTranslationDialogStayInIt) {
    Open();
    TapMenu({"Draw", "Construct", "Translation"});
    Type("5");
    Then([] {
        ASSERT_NE(Dialog(), nullptr) << "typing leaves the dialog open";
        const std::vector<MthScrollView*> editors = Editors();
        ASSERT_EQ(editors.size(), 1u);
        const MbString text = editors[0]->GetEditor()->GetText(false);
        std::vector<std::string> entries;
        ASSERT_TRUE(GeoSplitMatrixText(text.Text() ? text.Text() : "", 2, 1, entries)) << text.Text();
        EXPECT_NE(entries[0].find('5'), std::string::npos) << entries[0];
        EXPECT_EQ(entries[1], "0");
    });
    ExpectScreen("geometry_translation_typed");
    TapDialogButton(GuiButtonId::kCancel);
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_TRUE(OfType(21).empty()) << "Cancel makes nothing";
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
