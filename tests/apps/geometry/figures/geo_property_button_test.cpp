// The measurement bar's property button: the kinds' tables and the pictures
// they show.
#include <gtest/gtest.h>

#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_property_pictures.h"
#include "base/gui_bitmap.h"
#include "gui/gui_icon_button.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class PropertyButtonTest : public GuiLoopFixture {
protected:
    ~PropertyButtonTest() override {
        held.DetachAll();
        held.Clear();
    }
    GeoSegment* Segment() {
        auto* a = new GeoPoint(BcdValue(), BcdValue());
        auto* b = new GeoPoint(BcdValue::BcdValFromInt(3), BcdValue::BcdValFromInt(4));
        auto* s = new GeoSegment;
        s->SetEnds(a, b);
        held.Append(a);
        held.Append(b);
        held.Append(s);
        return s;
    }
    FigureList held;
};

TEST_F(PropertyButtonTest, EveryPropertyHasAPictureOfNineteenByThirteen) {
    for (std::uint16_t code = 2057; code <= 2079; ++code) {
        const GuiBitmap* picture = GeoPropertyPicture(code);
        if (code == 2061 || code == 2071 || code == 2072) {
            EXPECT_EQ(picture, nullptr) << code;
            continue;
        }
        ASSERT_NE(picture, nullptr) << code;
        EXPECT_EQ(picture->width, 19);
        EXPECT_EQ(picture->height, 13);
    }
    // Two properties share each of two pictures.
    EXPECT_EQ(GeoPropertyPicture(2058)->data[20], GeoPropertyPicture(2064)->data[20]);
}

TEST_F(PropertyButtonTest, ASegmentsButtonOffersItsFivePropertiesInOrder) {
    GeoMeasureSegment m(Segment());
    GuiIconButton* button = m.MakePropertyButton();
    ASSERT_NE(button, nullptr);
    pm->GuiObject::Add(button, false);
    const std::vector<std::uint16_t> expected = {2070, 2076, 2066, 2067, 2073};
    ASSERT_EQ(button->LastIndex(), 4);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(button->Table()[i].id, expected[static_cast<std::size_t>(i)]);
    button->ClampIndex(1);
    button->OpenGrid();
    GuiPostRedraw(pm);
    GuiRunModalLoop(queue.get());
    EXPECT_TRUE(test::MatchesGolden(Raster(), "segment_property_button", "apps/geometry"));

    // Nothing to offer: no button.
    GeoMeasureCircleConic none;
    EXPECT_EQ(none.MakePropertyButton(), nullptr);
}

}  // namespace
}  // namespace tl
