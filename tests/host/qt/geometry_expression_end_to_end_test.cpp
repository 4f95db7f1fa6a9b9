// Geometry expression figures through the real program: a segment drawn, its
// length measured on the sheet, Draw > Expression, "@1*2" typed into the
// value box and entered; the expression shows twice the length. A text that
// does not parse is refused in the error box and the old text stays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/geometry/figures/geo_expression_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "numbers/bcd_fallback.h"
#include "os/os_app_table.h"
#include "os/os_application.h"

namespace tl {
namespace {

class GeometryExpressionEndToEnd : public test::HandheldSession {
protected:
    static GeoWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GeoWindow*>(app->WindowOfType(GeoWindow::kWindowType)) : nullptr;
    }
    static GeoExpressionFigure* Expression() {
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (auto* e = dynamic_cast<GeoExpressionFigure*>(f)) return e;
        return nullptr;
    }
    static std::string Str(const MbString& s) { return s.Text(); }
    void Open() {
        for (int i = 0; i < OsApp::kGeometry; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] { ASSERT_NE(Window(), nullptr); });
    }
};

TEST_F(GeometryExpressionEndToEnd, AnExpressionOnAMeasuredLengthShowsItsValue) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(30, 140);
    Tap(130, 140);
    // The segment's length as a measurement figure labelled 1, put on the
    // sheet as the measurement bar leaves it.
    double length = 0;
    Then([&length] {
        GeoDocument& doc = Window()->Doc();
        GeoFigure* segment = nullptr;
        for (GeoFigure* f : doc.Store().List1().Visible())
            if (f->TypeCode() == 10) segment = f;
        ASSERT_NE(segment, nullptr);
        PlotObjectRef measure;
        measure.Attach(new GeoMeasureSegment(segment));
        measure.Get()->SetProperty(GeoProp::Length);
        BcdValue v;
        measure.Get()->Value(v, GeoProp::Length);
        length = BcdFallbackRealToDouble(v.Real());
        BcdPoint at;
        segment->GetPoint(at);
        doc.BeginOperation();
        auto* figure = new GeoMeasureFigure(measure, BcdPoint(at.x, at.y), 0);
        OsRefHandle keep(figure);
        GeoTrimName(*figure, doc.Labeller().GetLabel(8));
        EXPECT_STREQ(figure->LabelText(), "1");
        doc.Store().Add(figure);
        doc.Store().Rebuild();
        Window()->Redraw();
    });
    // The value box is on the tool bar's second page.
    Tap(153, 23);
    TapMenu({"Draw", "Expression"});
    Then([] {
        GeoExpressionFigure* e = Expression();
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->LabelText(), "2");
        EXPECT_NE(e->IsSelected(), 0);
        ASSERT_NE(Window()->Measure().CurrentMeasurement(), nullptr);
        EXPECT_EQ(Window()->Measure().CurrentMeasurement()->Property(), GeoProp::Expression);
    });
    Type("@1*2");
    Key(Qt::Key_Return);
    Then([&length] {
        GeoExpressionFigure* e = Expression();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Str(e->PlainText()), "@1*2");
        const std::string shown = Str(e->DisplayText());
        ASSERT_EQ(shown.rfind("EXPR=", 0), 0u) << shown;
        EXPECT_NEAR(std::stod(shown.substr(5)), 2 * length, 1e-6) << shown;
    });
    ExpectScreen("geometry_expression");
    // "@1+" does not parse: the error box says so, and the text stays.
    TapOn([] { return static_cast<GuiObject*>(Window()->Measure().ValueBox()); });
    Key(Qt::Key_End);
    for (int i = 0; i < 8; ++i) Key(Qt::Key_Backspace);
    Type("@1+");
    Key(Qt::Key_Return);
    ExpectScreen("geometry_expression_syntax_error");
    Key(Qt::Key_Return);
    Then([] {
        EXPECT_EQ(Str(Expression()->PlainText()), "@1*2");
        EXPECT_STREQ(Window()->Measure().ValueBox()->Text(), "@1*2");
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
