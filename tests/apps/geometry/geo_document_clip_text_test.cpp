// The Geometry clipboard object as other applications read it (text and
// expression), and texts and expressions pasted onto the sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/geo_clip_data.h"
#include "apps/geometry/figures/geo_selection_measurer.h"
#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/geo_document.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/os_clip_expr.h"
#include "support/handheld_algebra.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

GeoPenRecord Pen(int x, int y) {
    GeoPenRecord pen;
    pen.x = N(x);
    pen.y = N(y);
    pen.tolerance = N(1) / 5;
    pen.precision = N(1) / 100;
    return pen;
}

void Select(GeoFigure* f) { f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBSelected)); }

// Value texts are written and pasted texts read by the algebra, in the
// sheet's number format.
class GeoClipTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::OpenHandheldAlgebra());
        doc = std::make_unique<GeoDocument>();
        doc->WriteSettings();
    }
    void TearDown() override {
        doc.reset();
        test::CloseHandheldAlgebra();
    }
    std::unique_ptr<GeoDocument> doc;
};

TEST_F(GeoClipTextTest, CopiedFiguresReadAsTheirMeasurementsTextAndExpression) {
    doc->BeginOperation();
    GeoFigure* point = doc->DrawPoint(Pen(3, 4));
    doc->SelectAll(false);
    Select(point);
    std::unique_ptr<GeoClipData> clip = doc->CopySelection();
    EXPECT_TRUE(clip->IsKind(OsClipKind::kText));
    EXPECT_TRUE(clip->IsKind(OsClipKind::kExpr));
    MbString text;
    clip->Dispatch(&text, OsClipKind::kText);
    EXPECT_STREQ(text.Text(), "[3,4]");
    {
        RefHandle box;
        clip->Dispatch(&box, OsClipKind::kExpr);
        EXPECT_TRUE(box.IsSet());
    }
    // Nothing copied, nothing measured.
    doc->SelectAll(false);
    clip = doc->CopySelection();
    clip->Dispatch(&text, OsClipKind::kText);
    EXPECT_STREQ(text.Text(), "");
    RefHandle none;
    clip->Dispatch(&none, OsClipKind::kExpr);
    EXPECT_FALSE(none.IsSet());
}

int CountOfType(GeoDocument& doc, int code) {
    int n = 0;
    for (GeoFigure* f : doc.Store().List1().Visible())
        if (f->TypeCode() == code) ++n;
    return n;
}

// A pasted curve text becomes its curve; any other text a math text at the
// offset from the view's top left; an empty text nothing.
TEST_F(GeoClipTextTest, PastedTextsBecomeCurvesOrMathTexts) {
    const ViewBox view(N(-5), N(-3), N(5), N(3));
    const struct {
        const char* text;
        int typeCode;  // 0: nothing added
    } cases[] = {{"y=x^2", 17}, {"2x+y=4", 6}, {"hello", 59}, {"{1,2}", 59}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GeoDocument sheet;
        OsClipText clip(c.text);
        EXPECT_EQ(sheet.Paste(&clip, BcdPoint(N(1), N(-1)), view), c.typeCode != 0);
        EXPECT_EQ(sheet.Store().Count() != 0, c.typeCode != 0);
        if (c.typeCode == 0) continue;
        EXPECT_EQ(CountOfType(sheet, c.typeCode), 1);
        if (c.typeCode != 59) continue;
        for (GeoFigure* f : sheet.Store().List1().Visible()) {
            auto* math = dynamic_cast<GeoMathTextFigure*>(f);
            if (math == nullptr) continue;
            EXPECT_STREQ(math->BoxText().Text(), c.text);
            BcdPoint p;
            math->GetPoint(p);
            EXPECT_TRUE(p.x == N(-4));
            EXPECT_TRUE(p.y == N(2));
        }
    }
}

// An expression box: a curve when it is one; a list stays a math text (of
// a copy of the box); a grid is refused.
TEST_F(GeoClipTextTest, PastedExpressionsKeepTheirBoxUnlessTheyAreCurvesOrGrids) {
    const ViewBox view(N(-5), N(-3), N(5), N(3));
    {
        GeoDocument sheet;
        OsClipExpr clip(RefHandle(MthTextBox::FromString(MbString("y=2x"))));
        EXPECT_TRUE(sheet.Paste(&clip, BcdPoint(), view));
        EXPECT_EQ(CountOfType(sheet, 6), 1);
        EXPECT_EQ(CountOfType(sheet, 59), 0);
    }
    {
        GeoDocument sheet;
        RefHandle box(MthTextBox::FromString(MbString("{1,2}")));
        OsClipExpr clip(box);
        EXPECT_TRUE(sheet.Paste(&clip, BcdPoint(), view));
        ASSERT_EQ(CountOfType(sheet, 59), 1);
        for (GeoFigure* f : sheet.Store().List1().Visible())
            if (auto* math = dynamic_cast<GeoMathTextFigure*>(f)) {
                EXPECT_NE(math->Box().Raw(), box.Raw());
                EXPECT_STREQ(math->BoxText().Text(), "{1,2}");
            }
    }
}

// The selection's measurement text on the sheet, as the bar shows it.
std::string SheetText(GeoDocument& doc) {
    GeoSelectionMeasurer measurer(&doc.Store().List2(), kGeoPickAll);
    PlotObjectRef m;
    if (GeoMeasurement* made = measurer.GeoMakeMeasurementForSelection()) m.Attach(made);
    MbString text;
    if (m.IsSet()) m->ValueText(text, GeoShownProperty(*m.Get()));
    return text.Text() != nullptr ? text.Text() : "";
}

std::string ClipText(GeoDocument& doc) {
    std::unique_ptr<GeoClipData> clip = doc.CopySelection();
    MbString text;
    clip->Dispatch(&text, OsClipKind::kText);
    return text.Text() != nullptr ? text.Text() : "";
}

// Copied figures stand on the copies of their parts, so the clipboard reads
// as the sheet does: a segment's length, a triangle's area, the angle of two
// sides; a measurement figure comes across as its fixed text.
TEST_F(GeoClipTextTest, CopiedFiguresReadAsTheSelectionDoesOnTheSheet) {
    doc->BeginOperation();
    GeoFigure* a = doc->DrawSegment(Pen(0, 0), Pen(3, 4));
    GeoFigure* b = doc->DrawSegment(Pen(3, 4), Pen(6, 0));
    GeoFigure* c = doc->DrawSegment(Pen(6, 0), Pen(0, 0));
    const struct {
        std::vector<GeoFigure*> chosen;
        const char* text;
    } cases[] = {{{a}, "5"}, {{a, b, c}, "12"}, {{a, c}, "53.1301"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        doc->SelectAll(false);
        for (GeoFigure* f : k.chosen) Select(f);
        EXPECT_EQ(SheetText(*doc), k.text);
        EXPECT_EQ(ClipText(*doc), k.text);
    }
    doc->SelectAll(false);
    Select(a);
    PlotObjectRef length;
    {
        GeoSelectionMeasurer measurer(&doc->Store().List2(), kGeoPickAll);
        length.Attach(measurer.GeoMakeMeasurementForSelection());
    }
    GeoFigure* shown = doc->MakeMeasureFigure(length, BcdPoint(N(1), N(1)), 0, 2070, MbString("Length: "), true);
    ASSERT_NE(shown, nullptr);
    doc->SelectAll(false);
    Select(shown);
    EXPECT_EQ(ClipText(*doc), "Length: 5");
}

}  // namespace
}  // namespace tl
