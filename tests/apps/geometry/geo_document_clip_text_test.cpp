// The Geometry clipboard object as other applications read it (text and
// expression), and texts and expressions pasted onto the sheet.
#include <gtest/gtest.h>

#include <memory>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/geo_clip_data.h"
#include "apps/geometry/geo_document.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"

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
        HandheldResetAll();
        ASSERT_EQ(McsInit(), 0);
        CasMemoryReset();
        CasTextBufferOpen();
        HandheldRegisterAll();
        std::uint8_t flags[kOsSetupFlagCount] = {};
        ASSERT_EQ(OsStoreSetupFlags(flags), 0);
        doc = std::make_unique<GeoDocument>();
        doc->WriteSettings();
    }
    void TearDown() override {
        doc.reset();
        CasTextBufferClose();
        HandheldResetAll();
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

}  // namespace
}  // namespace tl
