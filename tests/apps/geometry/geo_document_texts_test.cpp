// The document's text figures: math texts stored from a box or a text, and
// the halves of an attached angle deleted together.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/geometry/figures/geo_angle_attachment.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/geo_clip_data.h"
#include "apps/geometry/geo_document.h"
#include "base/os_clip_data.h"
#include "mathdisplay/mth_text_box.h"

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

class GeoDocumentTextsTest : public ::testing::Test {
protected:
    // An attached angle on two segments from the origin, stored.
    void MakeAngle() {
        doc.BeginOperation();
        GeoFigure* along = doc.DrawSegment(Pen(0, 0), Pen(4, 0));
        GeoFigure* up = doc.DrawSegment(Pen(0, 0), Pen(0, 3));
        PlotObjectRef angle;
        angle.Attach(new GeoMeasureSegments(along, up));
        angle->SetProperty(GeoProp::Angle);
        mark = new GeoMeasureFigure(angle, BcdPoint(), kGeoAttachAngleMark);
        value = new GeoMeasureFigure(angle, BcdPoint(), kGeoAttachAngleValue);
        GeoLinkAngleFigures(*mark, *value);
        doc.Store().Add(mark);
        doc.Store().Add(value);
        doc.Store().Rebuild();
        segments = {along, up};
    }

    GeoDocument doc;
    GeoMeasureFigure* mark = nullptr;
    GeoMeasureFigure* value = nullptr;
    std::pair<GeoFigure*, GeoFigure*> segments;
};

TEST_F(GeoDocumentTextsTest, DeletingEitherHalfOfAnAttachedAngleDeletesBoth) {
    for (bool markChosen : {true, false}) {
        SCOPED_TRACE(markChosen);
        MakeAngle();
        doc.SelectAll(false);
        Select(markChosen ? static_cast<GeoFigure*>(mark) : value);
        doc.DeleteSelection();
        EXPECT_TRUE(mark->IsDeleted());
        EXPECT_TRUE(value->IsDeleted());
        EXPECT_FALSE(segments.first->IsDeleted());
        EXPECT_FALSE(segments.second->IsDeleted());
        doc.Undo();
        EXPECT_FALSE(mark->IsDeleted());
        EXPECT_FALSE(value->IsDeleted());
        doc.ClearAll();
    }
}

TEST_F(GeoDocumentTextsTest, MovingTheArcTurnsItIntoTheAngleUnderThePenAndUndoTurnsItBack) {
    MakeAngle();
    doc.SelectAll(false);
    Select(mark);
    auto quadrant = [this] { return static_cast<const GeoAngleMark*>(mark->Attachment())->Quadrant(); };
    ASSERT_EQ(quadrant(), 0);
    EXPECT_TRUE(doc.MoveSelection(BcdPoint(N(1), N(1)), BcdPoint(N(-1), N(-1)), N(1) / 100));
    EXPECT_EQ(quadrant(), 3);
    BcdPoint at;
    mark->GetPoint(at);
    EXPECT_TRUE(BcdPointEqual(at, BcdPoint())) << "the mark itself stays";
    doc.Undo();
    EXPECT_EQ(quadrant(), 0);
}

int CountOfType(GeoDocument& doc, int code) {
    int n = 0;
    for (GeoFigure* f : doc.Store().List1().Visible())
        if (f->TypeCode() == code) ++n;
    return n;
}

// Either half copied takes the other along, and the pair comes across once,
// as the fixed text of its value, whichever half was chosen; on the
// clipboard it reads as that text. The sheet's own pair stays.
TEST_F(GeoDocumentTextsTest, AnAttachedAngleIsCopiedOnceAsTheTextOfItsValue) {
    const struct {
        bool mark;
        bool value;
        bool duplicate;
    } cases[] = {{true, false, false}, {false, true, false}, {true, true, false}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mark) + std::to_string(c.value) + std::to_string(c.duplicate));
        MakeAngle();
        value->RebuildText();
        const std::string shown = value->DisplayText().Text() != nullptr ? value->DisplayText().Text() : "";
        ASSERT_FALSE(shown.empty());
        doc.SelectAll(false);
        if (c.mark) Select(mark);
        if (c.value) Select(value);
        const int figures = doc.Store().List1().Count();
        if (c.duplicate) {
            doc.Duplicate(N(1), N(1), N(1) / 5);
        } else {
            std::unique_ptr<GeoClipData> clip = doc.CopySelection();
            MbString text;
            clip->Dispatch(&text, OsClipKind::kText);
            EXPECT_EQ(std::string(text.Text() != nullptr ? text.Text() : ""), shown);
            ASSERT_TRUE(doc.PasteDefault(clip.get(), BcdPoint(N(1), N(1))));
        }
        EXPECT_EQ(doc.Store().List1().Count(), figures + 1);
        ASSERT_EQ(CountOfType(doc, 59), 1);
        for (GeoFigure* f : doc.Store().List1().Visible())
            if (auto* text = dynamic_cast<GeoMathTextFigure*>(f)) EXPECT_EQ(std::string(text->BoxText().Text()), shown);
        EXPECT_EQ(CountOfType(doc, 57), 2);
        EXPECT_FALSE(mark->IsDeleted());
        EXPECT_FALSE(value->IsDeleted());
        doc.ClearAll();
    }
}

TEST_F(GeoDocumentTextsTest, AMathTextKeepsABoxOfItsOwnAndUndoTakesItBack) {
    RefHandle box(MthTextBox::FromString(MbString("x+1")));
    doc.BeginOperation();
    auto* made = dynamic_cast<GeoMathTextFigure*>(doc.MakeMathTextFigure(BcdPoint(N(1), N(2)), box));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->Box().Raw(), box.Raw());
    EXPECT_EQ(std::string(made->BoxText().Text()), "x+1");
    auto* fromText = dynamic_cast<GeoMathTextFigure*>(doc.MakeMathTextFromText(BcdPoint(), MbString("y")));
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(std::string(fromText->BoxText().Text()), "y");
    EXPECT_FALSE(fromText->IsDeleted());
    doc.Undo();
    EXPECT_TRUE(fromText->IsDeleted());
    EXPECT_EQ(doc.MakeMathTextFigure(BcdPoint(), RefHandle()), nullptr);
}

}  // namespace
}  // namespace tl
