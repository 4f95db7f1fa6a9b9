// Links from sheet figures and expression texts to the data they came from.
#include "apps/geometry/geo_figure_link.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/geo_clip_data.h"
#include "apps/geometry/geo_document.h"
#include "base/mcs_store.h"
#include "base/os_clip_data.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "numbers/bcd_fallback.h"
#include "support/handheld_algebra.h"

namespace tl {
namespace {

BcdValue N(int n) {
    return BcdValue::BcdValFromInt(n);
}
double D(const BcdValue& v) {
    return BcdFallbackRealToDouble(v.Real());
}

bool At(const GeoFigure* f, double x, double y) {
    BcdPoint p;
    f->GetPoint(p);
    return std::fabs(D(p.x) - x) < 1e-9 && std::fabs(D(p.y) - y) < 1e-9;
}

GeoPenRecord Pen(int x, int y) {
    GeoPenRecord pen;
    pen.x = N(x);
    pen.y = N(y);
    pen.tolerance = N(1) / 5;
    pen.precision = N(1) / 100;
    return pen;
}

// Dropped Geometry figures: the given ones in a clipboard list.
std::shared_ptr<const OsClipData> Dropped(std::initializer_list<GeoFigure*> figures) {
    auto list = std::make_unique<FigureList>();
    for (GeoFigure* f : figures) list->Append(f);
    return std::make_shared<GeoClipData>(nullptr, std::move(list));
}

std::shared_ptr<const OsClipData> Text(const char* text) {
    return std::shared_ptr<const OsClipData>(OsClipText::OsClipTextFromString(MbString(text)));
}

class GeoLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::OpenHandheldAlgebra());
        OsSetSetupFlag(kFlagAngleUnit, 1);
        OsSetFlags3839Field(2, 1);
    }
    void TearDown() override {
        test::CloseHandheldAlgebra();
    }
};

TEST_F(GeoLinkTest, DroppedDataMakesOneFigureOrNone) {
    OsRefHandle one(GeoFigureFromDrop(Dropped({new GeoPoint(N(1), N(2))})));
    ASSERT_NE(one.Get(), nullptr);
    EXPECT_TRUE(At(static_cast<GeoFigure*>(one.Get()), 1, 2));

    EXPECT_EQ(
        GeoFigureFromDrop(Dropped({new GeoPoint(N(1), N(2)), new GeoPoint(N(3), N(4))})).Get(),
        nullptr);
    EXPECT_EQ(GeoFigureFromDrop(Dropped({})).Get(), nullptr);
    EXPECT_EQ(GeoFigureFromData(nullptr, 0), nullptr);

    // A text is taken as a curve.
    OsRefHandle line(GeoFigureFromDrop(Text("2*x+1")));
    ASSERT_NE(line.Get(), nullptr);
    EXPECT_EQ(static_cast<GeoFigure*>(line.Get())->ShapeClass(), 9);
    EXPECT_EQ(GeoFigureFromDrop(Text("2*x+z*y")).Get(), nullptr);
}

TEST_F(GeoLinkTest, RefreshTakesNewDataOfTheSameClassOnly) {
    GeoDocument doc;
    doc.BeginOperation();
    GeoFigure* p = doc.DrawPoint(Pen(1, 1));
    GeoFigureLink link(&doc, p);
    EXPECT_EQ(link.LinkKind(), 503);
    EXPECT_EQ(link.RefreshFromSource(), 1);  // no source yet
    EXPECT_FALSE(link.IsCurrent());

    link.SetSource(Dropped({new GeoPoint(N(1), N(1))}));
    EXPECT_TRUE(link.IsCurrent());
    EXPECT_EQ(link.RefreshFromSource(), 2);
    EXPECT_TRUE(At(p, 1, 1));

    link.SetSource(Dropped({new GeoPoint(N(3), N(4))}));
    EXPECT_FALSE(link.IsCurrent());
    EXPECT_EQ(link.RefreshFromSource(), 0);
    EXPECT_TRUE(At(p, 3, 4));
    EXPECT_TRUE(link.IsCurrent());

    auto* line = new GeoLine;
    line->SetLine(N(1), N(0), N(-5));
    link.SetSource(Dropped({line}));
    EXPECT_EQ(link.RefreshFromSource(), 1);
    EXPECT_TRUE(At(p, 3, 4));

    // A fixed figure takes nothing.
    link.SetSource(Dropped({new GeoPoint(N(7), N(7))}));
    p->SetFlagsC(static_cast<std::uint16_t>(p->FlagsC() | kGeoCFixed));
    EXPECT_EQ(link.RefreshFromSource(), 1);
    EXPECT_TRUE(At(p, 3, 4));

    std::unique_ptr<GeoFigureLink> clone(link.Clone());
    EXPECT_EQ(clone->Figure(), p);
    EXPECT_EQ(clone->Document(), &doc);
    EXPECT_EQ(clone->Source(), nullptr);
}

// A dragged segment comes with its end points; the selected one among them
// is the dropped figure.
TEST_F(GeoLinkTest, ASegmentDroppedWithItsEndsIsTheSource) {
    GeoDocument doc;
    doc.BeginOperation();
    auto* segment = static_cast<GeoEndedLine*>(doc.DrawSegment(Pen(0, 0), Pen(2, 0)));
    ASSERT_NE(segment, nullptr);
    segment->SetFlagsB(static_cast<std::uint16_t>(segment->FlagsB() | kGeoBSelected));
    GeoFigureLink link(&doc, segment);
    link.SetSource(std::shared_ptr<const OsClipData>(doc.CopySelection()));
    int points = 0;
    for (GeoFigure* f : static_cast<const GeoClipData*>(link.Source())->Figures().Visible())
        points += f->TypeCode() == 7 ? 1 : 0;
    ASSERT_EQ(points, 2);
    EXPECT_TRUE(link.IsCurrent());
    EXPECT_EQ(link.RefreshFromSource(), 2);

    // The exported copy is a source as well.
    link.SetSource(std::shared_ptr<const OsClipData>(link.Export()));
    EXPECT_TRUE(link.IsCurrent());

    doc.BeginOperation();
    doc.DragPoint(segment->EndB(), BcdPoint(N(1), N(0)), N(1) / 100);
    EXPECT_FALSE(link.IsCurrent()) << "the segment is longer than the dropped one";

    // Two of them selected: no one figure.
    for (GeoFigure* f : doc.Store().List1().Visible())
        f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBSelected));
    link.SetSource(std::shared_ptr<const OsClipData>(doc.CopySelection()));
    EXPECT_FALSE(link.IsCurrent());
    EXPECT_EQ(link.RefreshFromSource(), 1);
}

TEST_F(GeoLinkTest, ExportSelectsOnlyTheLinkedFiguresCopy) {
    GeoDocument doc;
    doc.BeginOperation();
    GeoFigure* segment = doc.DrawSegment(Pen(0, 0), Pen(2, 0));
    for (GeoFigure* f : doc.Store().List1().Visible())
        f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBSelected));
    GeoFigureLink link(&doc, segment);
    const std::unique_ptr<GeoClipData> clip = link.Export();
    ASSERT_NE(clip, nullptr);
    int selected = 0;
    int count = 0;
    for (GeoFigure* f : clip->Figures().Visible()) {
        ++count;
        if (f->IsSelected() != 0) {
            ++selected;
            EXPECT_EQ(f->TypeCode(), segment->TypeCode());
            EXPECT_NE(f, segment);
        }
    }
    EXPECT_EQ(count, 3);  // the segment and its two ends
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(segment->CopyMemo(), nullptr);
    clip->Figures().DetachAll();
}

TEST_F(GeoLinkTest, AnExpressionTextFollowsItsSource) {
    ObjRef keep(new GeoExprTextValue(MbString("x^2")));
    auto* value = static_cast<GeoExprTextValue*>(keep.Get());
    GeoExprTextLink link(nullptr, value);
    EXPECT_EQ(link.LinkKind(), 504);
    EXPECT_EQ(link.RefreshFromSource(), 1);

    link.SetSource(Text("x^2"));
    EXPECT_TRUE(link.IsCurrent());
    EXPECT_EQ(link.RefreshFromSource(), 2);

    link.SetSource(Text("x^3"));
    EXPECT_FALSE(link.IsCurrent());
    EXPECT_EQ(link.RefreshFromSource(), 0);
    EXPECT_EQ(std::string(value->GetText().Text()), "x^3");

    const std::unique_ptr<OsClipData> exported = link.Export();
    MbString text;
    exported->GetText(text);
    EXPECT_EQ(std::string(text.Text()), "x^3");

    std::unique_ptr<GeoExprTextLink> clone(link.Clone());
    EXPECT_EQ(clone->Value(), value);
    EXPECT_EQ(clone->Source(), nullptr);
}

}  // namespace
}  // namespace tl
