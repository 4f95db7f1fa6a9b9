// The View Window's settings record: filled from the document, its rows, its
// checks, and applying it back.
#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_view_settings.h"
#include "deq_fixture.h"

namespace tl::test {
namespace {

using DeqViewSettingsTest = DeqTest;

TEST_F(DeqViewSettingsTest, ChecksInOrder) {
    DeqDocument doc;
    DeqViewSettings s(doc);
    EXPECT_EQ(s.Check(), 0);
    struct Case {
        const char *xmin, *xmax, *ymin, *ymax;
        int message;
    };
    for (const Case& c : {Case{"1", "1", "0", "1", kDeqMsgMaxAboveMin}, Case{"2", "1", "0", "1", kDeqMsgMaxAboveMin},
                          Case{"0", "1", "3", "3", kDeqMsgMaxAboveMin},
                          Case{"0", "1", "0", "100001", kDeqMsgInvalidWindow},
                          Case{"0", "1", "0", "100000", 0}, Case{"0", "100001", "0", "1", kDeqMsgInvalidWindow}}) {
        s.xLow = V(c.xmin);
        s.xHigh = V(c.xmax);
        s.yLow = V(c.ymin);
        s.yHigh = V(c.ymax);
        EXPECT_EQ(s.Check(), c.message) << c.xmin << " " << c.xmax << " " << c.ymin << " " << c.ymax;
    }
}

TEST_F(DeqViewSettingsTest, NthOrderSystemOnTwoDependentsShowsTheIndependentRows) {
    DeqDocument doc;
    doc.SetEquationType(0);
    doc.SetEquation(0, Parse("y2"));
    doc.SetEquation(1, Parse("-y1"));
    doc.SetIndependentChoice(0);
    doc.SetHorizontalChoice(3);
    doc.SetVerticalChoice(4);
    DeqViewSettings s(doc);
    ASSERT_TRUE(s.IndependentOnNoAxis());
    EXPECT_TRUE(s.ShowsStart() && s.ShowsLow() && s.ShowsHigh());
    EXPECT_EQ(s.StartLabel(), "t0");
    EXPECT_EQ(s.LowLabel(), "tmin");
    EXPECT_EQ(s.HighLabel(), "tmax");
    s.direction = 1;
    EXPECT_FALSE(s.ShowsLow());
    EXPECT_TRUE(s.ShowsHigh());
    s.direction = 0;
    // A start on the low end is refused; inside the range it is accepted.
    s.tLow = V("-1");
    s.tHigh = V("5");
    s.start = V("-1");
    EXPECT_EQ(s.Check(), kDeqMsgStartBetween);
    s.start = V("0");
    EXPECT_EQ(s.Check(), 0);
    s.tLow = V("5");
    EXPECT_EQ(s.Check(), kDeqMsgMaxAboveMin);
    s.tLow = V("-1");
    ApplyViewSettings(s, doc);
    EXPECT_EQ(D(doc.CurrentList().TLow()), -1.0L);
    EXPECT_EQ(D(doc.CurrentList().THigh()), 5.0L);
}

TEST_F(DeqViewSettingsTest, FirstOrderKeepsItsRangeAndAppliesTheRest) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("x-y"));
    doc.SetIndependentRange(V("0"), V("-2"), V("2"));
    DeqViewSettings s(doc);
    EXPECT_FALSE(s.IndependentOnNoAxis());
    EXPECT_FALSE(s.ShowsStart() || s.ShowsLow() || s.ShowsHigh());
    s.tLow = V("-100");
    s.xLow = V("3");
    s.xHigh = V("-3");
    s.steps = 20;
    s.direction = 2;
    s.fieldStyle = 9;
    s.Apply(doc);
    EXPECT_EQ(D(doc.CurrentList().TLow()), -2.0L);
    EXPECT_EQ(D(doc.CopyXRange().lo), -3.0L);
    EXPECT_EQ(doc.FieldColumns(), 20);
    EXPECT_EQ(doc.FieldRows(), 20);
    EXPECT_EQ(doc.Direction(), 2);
    EXPECT_EQ(doc.FieldStyle(), 0);
    // Ranges are taken to 7 digits.
    doc.SetXRange(RealRange(V("-1.23456789"), V("2")));
    EXPECT_NEAR(static_cast<double>(D(DeqViewSettings(doc).xLow)), -1.234568, 1e-12);
}

}  // namespace
}  // namespace tl::test
