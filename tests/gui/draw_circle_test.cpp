// Disks, rings and styled circles against the table of tools/gen_circle_oracle.py,
// clipped and through the clip records.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "curve_fixture.h"
#include "gui/gui_circle_geometry.h"

namespace tl {
namespace {

// The table's shapes, by (radius, ring width); width 0 is the disk.
struct OracleShape {
    int count = 0;
    std::vector<std::vector<std::pair<int, int>>> rows;  // runs of x >= 0, rows 0..r
};

std::map<std::pair<int, int>, OracleShape> ReadOracle() {
    std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/gui/circle_oracle.txt");
    std::map<std::pair<int, int>, OracleShape> table;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        int r = 0, w = 0;
        OracleShape shape;
        if (kind == "disk") {
            fields >> r >> shape.count;
            for (int hw; fields >> hw;) shape.rows.push_back({{0, hw}});
        } else if (kind == "ring") {
            fields >> r >> w >> shape.count;
            for (std::string row; fields >> row;) {
                std::vector<std::pair<int, int>> runs;
                std::istringstream parts(row);
                for (std::string run; std::getline(parts, run, ',');)
                    if (run != "-")
                        runs.emplace_back(std::stoi(run), std::stoi(run.substr(run.find('-', 1) + 1)));
                shape.rows.push_back(runs);
            }
        } else {
            continue;
        }
        table[{r, w}] = shape;
    }
    return table;
}

struct DrawCircle : CurveFixture {
    static constexpr int kX = 80, kY = 120;

    // The shape around (kX, kY) is exactly what the screen holds.
    ::testing::AssertionResult Holds(const OracleShape& shape) {
        const int r = int(shape.rows.size()) - 1;
        for (int dy = -r - 1; dy <= r + 1; ++dy)
            for (int dx = -r - 1; dx <= r + 1; ++dx) {
                bool in = false;
                if (std::abs(dy) <= r)
                    for (auto [a, b] : shape.rows[size_t(std::abs(dy))])
                        in |= std::abs(dx) >= a && std::abs(dx) <= b;
                if (Pixel(kX + dx, kY + dy) != int(in))
                    return ::testing::AssertionFailure() << "at (" << dx << ", " << dy << ")";
            }
        if (SetCount() != shape.count)
            return ::testing::AssertionFailure() << SetCount() << " pixels, not " << shape.count;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(DrawCircle, DisksAndRingsMatchTheTableAndInvertEachPixelOnce) {
    const auto table = ReadOracle();
    ASSERT_EQ(table.size(), 40u + 40u * 41u / 2u);
    EXPECT_EQ(table.at({1, 0}).count, 5);
    EXPECT_EQ(table.at({2, 0}).count, 13);
    EXPECT_EQ(table.at({3, 0}).count, 37);
    EXPECT_EQ(table.at({10, 0}).count, 333);
    EXPECT_EQ(table.at({5, 1}).count, 28);
    for (int r = 1; r <= 40; ++r) {
        const OracleShape& disk = table.at({r, 0});
        // Drawn in the inverting mode, a pixel drawn twice would vanish.
        screen->FillDisk(kX, kY, r, 1, kGuiModeInvert);
        ASSERT_TRUE(Holds(disk)) << "disk " << r;
        for (int w = 1; w <= r; ++w) {
            const OracleShape& ring = table.at({r, w});
            Clear();
            screen->DrawRing(kX, kY, r, 1, w, kGuiModeInvert);
            ASSERT_TRUE(Holds(ring)) << "ring " << r << " width " << w;
            // The interior fills the rest of the disk without touching the ring.
            screen->FillRingInterior(kX, kY, r, GuiPen{1, 1, 0}, w, kGuiModeInvert);
            ASSERT_TRUE(Holds(disk)) << "ring and interior " << r << " width " << w;
        }
        Clear();
    }
}

TEST_F(DrawCircle, WidthsAtTheEdgesAndRadiiBelowOne) {
    screen->DrawRing(kX, kY, 5, 1, 4, kGuiModeCopy);
    EXPECT_EQ(Pixel(kX, kY), 0);
    EXPECT_EQ(SetCount(), 80);
    Clear();
    screen->DrawRing(kX, kY, 5, 1, 9, kGuiModeCopy);  // wider than the radius: the disk
    EXPECT_EQ(SetCount(), 89);
    Clear();
    screen->FillRingInterior(kX, kY, 5, GuiPen{1, 1, 0}, 0, kGuiModeCopy);  // no ring: the disk
    EXPECT_EQ(SetCount(), 89);
    Clear();
    screen->FillRingInterior(kX, kY, 5, GuiPen{1, 1, 0}, 5, kGuiModeCopy);
    screen->DrawRing(kX, kY, 5, 1, 0, kGuiModeCopy);
    for (int r : {0, -3}) {
        screen->FillDisk(kX, kY, r, 1, kGuiModeCopy);
        screen->DrawRing(kX, kY, r, 1, 1, kGuiModeCopy);
        screen->DrawCircleStyledRaw(kX, kY, r, GuiPen{1, 1, GuiPen::kFilled}, 1, kGuiModeCopy);
    }
    EXPECT_EQ(SetCount(), 0);
}

TEST_F(DrawCircle, StyledCirclesByPen) {
    const auto disk = Drawn([&] { screen->FillDisk(kX, kY, 9, 1, kGuiModeCopy); });
    const auto ring2 = Drawn([&] { screen->DrawRing(kX, kY, 9, 1, 2, kGuiModeCopy); });
    struct Case {
        GuiPen pen;
        int width;
        test::PbmImage expected;
    };
    const Case cases[] = {
        {GuiPen{1, 0, 0}, 2, ring2},                // unfilled: the ring
        {GuiPen{1, 1, GuiPen::kFilled}, 2, disk},   // equal colours: only the disk
        {GuiPen{0, 1, GuiPen::kFilled}, 2, disk},   // interior and ring, each pixel once
        {GuiPen{0, 1, GuiPen::kFilled}, 0, disk},   // no outline width: the disk in fill
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Drawn([&] { screen->DrawCircleStyledRaw(kX, kY, 9, c.pen, c.width, kGuiModeInvert); }),
                  c.expected)
            << int(c.pen.outline) << int(c.pen.fill) << int(c.pen.flags) << " width " << c.width;
    }
    // A filled circle with distinct colours over ink: the ring clears, the inside stays.
    screen->FrameBuffer().Fill(0xFF);
    screen->DrawFilledCircle(kX, kY, 9, GuiPen{0, 1, GuiPen::kFilled}, 2, kGuiModeCopy);
    EXPECT_EQ(Pixel(kX, kY), 1);
    EXPECT_EQ(Pixel(kX + 9, kY), 0);
    EXPECT_EQ(Pixel(kX + 7, kY), 1);
}

TEST_F(DrawCircle, ClippedFormsDrawTheUnclippedSetWithinTheClip) {
    std::mt19937 rng(26);
    std::uniform_int_distribution<int> cx(-20, 180), cy(-20, 260), radius(1, 45), width(0, 12);
    std::uniform_int_distribution<int> colour(0, 1), mode(0, 4);
    for (int i = 0; i < 120; ++i) {
        const int x = cx(rng), y = cy(rng), r = radius(rng), w = width(rng), m = mode(rng);
        const GuiPen pen{uint8_t(colour(rng)), uint8_t(colour(rng)),
                         uint8_t(colour(rng) ? GuiPen::kFilled : 0)};
        const GuiRect clip = RandomClip(rng);
        const struct {
            std::function<void()> whole;
            std::function<void()> clipped;
        } forms[] = {
            {[&] { screen->FillDisk(x, y, r, 1, m); },
             [&] { screen->FillDiskClipped(clip, x, y, r, 1, m); }},
            {[&] { screen->DrawRing(x, y, r, 1, w, m); },
             [&] { screen->DrawRingClipped(clip, x, y, r, 1, w, m); }},
            {[&] { screen->FillRingInterior(x, y, r, GuiPen{1, 1, 0}, w, m); },
             [&] { screen->FillRingInteriorClipped(clip, x, y, r, GuiPen{1, 1, 0}, w, m); }},
            {[&] { screen->DrawFilledCircle(x, y, r, GuiPen{1, 1, 0}, w, m); },
             [&] { screen->DrawFilledCircleClipped(clip, x, y, r, GuiPen{1, 1, 0}, w, m); }},
            {[&] { screen->DrawCircleStyledRaw(x, y, r, pen, w, m); },
             [&] { screen->DrawCircleStyled(clip, x, y, r, pen, w, m); }},
        };
        for (size_t f = 0; f < std::size(forms); ++f)
            ASSERT_EQ(Drawn(forms[f].clipped), Within(Drawn(forms[f].whole), clip))
                << "form " << f << " at " << x << "," << y << " r " << r << " w " << w;
    }
}

TEST_F(DrawCircle, ThroughTheClipRecordsOnlyInsideADrawingSequence) {
    // A window in front takes its area out of the root's records.
    screen->EndDraw();
    AddWindow(root.get(), GuiRect(60, 100, 99, 139));
    Clear();
    BeginWholeScreen();
    const GuiPen ink{1, 0, 0};
    const auto whole = Drawn([&] { screen->DrawRing(kX, kY, 30, 1, 1, kGuiModeCopy); });
    screen->DrawCircle(root.get(), kX, kY, 30, ink, 1, kGuiModeCopy);
    EXPECT_EQ(Snapshot(), whole);  // the window lies inside the ring
    Clear();
    screen->DrawCircle(root.get(), kX, kY, 15, ink, 1, kGuiModeCopy);  // wholly behind the window
    EXPECT_EQ(SetCount(), 0);
    screen->DrawCircle(root.get(), kX, kY, 25, GuiPen{1, 1, GuiPen::kFilled}, 1, kGuiModeCopy);
    EXPECT_EQ(Pixel(kX, kY), 0);
    EXPECT_EQ(Pixel(kX, kY - 22), 1);
    Clear();
    // DrawCircleRelative goes from the client origin.
    GuiObject* w = root->FirstChild();
    w->DrawCircleRelative(20, 20, 5, ink, 1, kGuiModeCopy);
    EXPECT_EQ(Pixel(w->Client().left + 25, w->Client().top + 20), 1);
    Clear();
    screen->EndDraw();
    screen->DrawCircle(root.get(), kX, kY, 30, ink, 1, kGuiModeCopy);
    EXPECT_EQ(SetCount(), 0);
    BeginWholeScreen();
}

}  // namespace
}  // namespace tl
