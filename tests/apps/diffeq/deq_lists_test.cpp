// Equation lists (kinds, names, axis indexes, stored form) and initial
// conditions (picking, hit tests, ranges, stored form by version).
#include <memory>

#include "apps/diffeq/deq_equation_list.h"
#include "apps/diffeq/deq_initial_condition.h"
#include "deq_fixture.h"
#include "support/stream_test_support.h"

namespace tl::test {
namespace {

std::string Name(const MbString& s) {
    return s.Text();
}

template <class List>
std::vector<std::uint8_t> Written(const List& list) {
    return WriteTwoPass([&](DataOutStream& out) { list.Write(out); }).bytes;
}

template <class List>
void ReadBack(List& list, const std::vector<std::uint8_t>& bytes, int version) {
    DataInStream in;
    ReaderOver(in, bytes);
    list.Read(in, version);
}

TEST_F(DeqTest, NamesOfTheThreeKinds) {
    EXPECT_EQ(Name(DeqEquationList::NameOf(0)), "t");
    EXPECT_EQ(Name(DeqEquationList::NameOf(1)), "x");
    EXPECT_EQ(Name(DeqEquationList::NameOf(2)), "y");
    EXPECT_EQ(Name(DeqEquationList::NameOf(3)), "y1");
    EXPECT_EQ(Name(DeqEquationList::NameOf(102)), "y100");

    DeqEquationList kind0, kind1(1), kind2(2);
    EXPECT_EQ(kind1.VerticalChoice(), 2);
    EXPECT_EQ(kind2.IndependentChoice(), 0);
    EXPECT_EQ(Name(kind0.IndependentName()), "x");
    EXPECT_EQ(Name(kind0.DependentName(1)), "y2");
    EXPECT_EQ(Name(kind1.DependentName(0)), "y");
    EXPECT_EQ(Name(kind2.DependentName(0)), "x");
    EXPECT_EQ(Name(kind2.DependentName(1)), "y");
    kind2.SetIndependentChoice(1);
    EXPECT_EQ(Name(kind2.IndependentName()), "t");
    EXPECT_EQ(kind2.IndependentChoice(), 0);
    EXPECT_EQ(kind1.HorizontalIndex(), 0);
    EXPECT_EQ(kind1.VerticalIndex(), 1);
    EXPECT_EQ(kind2.HorizontalIndex(), 1);
    EXPECT_EQ(kind2.VerticalIndex(), 2);
    EXPECT_EQ(kind0.SetHorizontalChoice(500), 102);
    EXPECT_EQ(kind0.SetVerticalChoice(-4), 0);
    EXPECT_EQ(kind0.SetIndependentChoice(7), 1);
}

TEST_F(DeqTest, KindZeroAxesNeverRepeatAndCapAtTheUsableCount) {
    DeqEquationList list;
    list.SetHorizontalChoice(0);
    list.SetIndependentChoice(1);
    EXPECT_EQ(Name(list.HorizontalNameText()), "x");
    list.SetHorizontalChoice(3);
    list.SetVerticalChoice(3);
    EXPECT_EQ(list.VerticalName(0), 3);
    EXPECT_EQ(list.VerticalName(1), 4);
    list.SetHorizontalChoice(102);
    list.SetVerticalChoice(102);
    EXPECT_EQ(list.VerticalName(1), 101);

    DeqEquationList three;
    for (int i = 0; i < 3; ++i) {
        three.SetExpressionAt(i, Parse("x+" + std::to_string(i)));
        three.EntryAt(i)->SetOn(true);
    }
    three.SetVerticalChoice(12);
    EXPECT_EQ(three.CountUsable(), 3);
    EXPECT_EQ(three.VerticalIndex(), 3);
    EXPECT_EQ(three.HorizontalIndex(), 0);
    // Both choices on y1: the vertical axis moves on to y2; both on y3, the
    // last slot: the horizontal one moves back to y2.
    three.SetHorizontalChoice(3);
    three.SetVerticalChoice(3);
    EXPECT_EQ(three.HorizontalIndex(), 1);
    EXPECT_EQ(three.VerticalIndex(), 2);
    three.SetHorizontalChoice(5);
    three.SetVerticalChoice(5);
    EXPECT_EQ(three.HorizontalIndex(), 2);
    EXPECT_EQ(three.VerticalIndex(), 3);
    // An entry switched off is not usable.
    three.EntryAt(1)->SetOn(false);
    EXPECT_EQ(three.CountUsable(), 2);
    EXPECT_EQ(Name(MbString([&] {
                  MbString t;
                  three.UsableExpression(1).GetDisplayText(t);
                  return t;
              }())),
              "2+x");
    EXPECT_TRUE(three.IndependentOnNoAxis());
}

TEST_F(DeqTest, SetTimesAndSetExpressionReportChanges) {
    DeqEquationList list;
    EXPECT_EQ(list.SetTimes(V("0"), V("5"), V("-5")), 1);
    EXPECT_EQ(D(list.TLow()), -5);
    EXPECT_EQ(D(list.THigh()), 5);
    EXPECT_EQ(list.SetTimes(V("0"), V("5"), V("-5")), 0);
    EXPECT_EQ(list.SetTimes(V("0"), V("-5"), V("5")), 0);

    EXPECT_EQ(list.SetExpressionAt(0, Parse("x+1")), 1);
    // Another tree that displays the same.
    EXPECT_EQ(list.SetExpressionAt(0, Parse("x+1")), 0);
    EXPECT_EQ(list.SetExpressionAt(0, Parse("x+2")), 1);
    EXPECT_EQ(list.EntryAt(0)->SetOn(true), 1);
    EXPECT_EQ(list.EntryAt(0)->SetOn(true), 0);
    // EntryAt appends at the count, and gives the last entry beyond it.
    EXPECT_EQ(list.Count(), 1);
    DeqEquation* appended = list.EntryAt(1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.EntryAt(9), appended);
}

TEST_F(DeqTest, EquationListStoredFormByVersion) {
    DeqEquationList list(1);
    list.SetExpressionAt(0, Parse("x-y"));
    list.EntryAt(0)->SetOn(true);
    list.SetItem(2, std::make_unique<DeqEquation>());  // behind an empty slot
    list.EntryAtSlot(2)->SetExpression(Parse("y^2"));
    list.SetHorizontalChoice(5);
    list.SetVerticalChoice(7);
    list.SetIndependentChoice(0);
    list.SetTimes(V("1.5"), V("-2"), V("8"));
    const auto bytes = Written(list);
    // 3 slots: present, empty, present.
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 3);

    DeqEquationList back(1);
    ReadBack(back, bytes, 9);
    ASSERT_EQ(back.Count(), 2) << "the count is the number of present slots";
    EXPECT_TRUE(back.EntryAtSlot(0)->IsUsable());
    EXPECT_FALSE(back.EntryAtSlot(1)->IsOn());
    MbString text;
    back.EntryAtSlot(1)->Expression().GetDisplayText(text);
    EXPECT_EQ(Name(text), "y^2");
    EXPECT_EQ(back.HorizontalChoice(), 5);
    EXPECT_EQ(back.VerticalChoice(), 7);
    EXPECT_EQ(back.IndependentChoice(), 0);
    EXPECT_EQ(D(back.T0()), 1.5L);
    EXPECT_EQ(D(back.TLow()), -2);
    EXPECT_EQ(D(back.THigh()), 8);

    // Older data has no settings: the defaults stay.
    DeqEquationList old(1);
    ReadBack(old, bytes, 8);
    EXPECT_EQ(old.Count(), 2);
    EXPECT_EQ(old.HorizontalChoice(), 1);
    EXPECT_EQ(old.VerticalChoice(), 2);
    EXPECT_EQ(old.IndependentChoice(), 1);
    EXPECT_EQ(D(old.TLow()), 1);

    // Clamped choices, and a vertical choice equal to the horizontal one moves.
    auto forged = bytes;
    const std::size_t settings = forged.size() - 3 * 12 - 3;
    forged[settings] = 200;
    forged[settings + 1] = 200;
    forged[settings + 2] = 9;
    DeqEquationList clamped(1);
    ReadBack(clamped, forged, 9);
    EXPECT_EQ(clamped.HorizontalChoice(), 102);
    EXPECT_LE(clamped.VerticalChoice(), 102);
    EXPECT_NE(clamped.VerticalChoice(), 102);
    EXPECT_EQ(clamped.IndependentChoice(), 1);

    // The copy keeps kind, settings and every slot.
    DeqEquationList copy(list);
    EXPECT_EQ(copy.Kind(), 1);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.EntryAtSlot(1), nullptr);
    EXPECT_NE(copy.EntryAtSlot(2), list.EntryAtSlot(2));
    EXPECT_EQ(Written(copy), bytes);
}

TEST_F(DeqTest, ItemListSlotOperations) {
    DeqEquationList list;
    list.SetItem(3, std::make_unique<DeqEquation>());
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(4), nullptr);
    EXPECT_FALSE(list.RemoveAt(0)) << "an empty slot";
    EXPECT_FALSE(list.RemoveAt(4));
    EXPECT_TRUE(list.RemoveAt(3));
    EXPECT_EQ(list.Count(), 3);
    list.Truncate(1);
    EXPECT_EQ(list.Count(), 1);
    // A stream that ends early keeps the items read so far.
    DeqEquationList two;
    two.SetExpressionAt(0, Parse("1"));
    two.SetExpressionAt(1, Parse("2"));
    auto bytes = Written(two);
    bytes.resize(bytes.size() - 10);
    DeqEquationList back;
    ReadBack(back, bytes, 9);
    EXPECT_GE(back.Count(), 1);
    EXPECT_LE(back.Count(), 2);
}

TEST_F(DeqTest, MalformedStoredRationalReadsAsAnEmptyEquation) {
    // Found by deq_lists_fuzz: a rational node without its two integers in a
    // stored equation reached the number code while the entry refreshed its
    // approximation.
    const std::vector<std::uint8_t> bytes = {
        0x00, 0xFB, 0xFE, 0x00, 0x00, 0x1D, 0x03, 0x00, 0x00, 0x05, 0x00, 0x0A, 0x00, 0x09,
        0x00, 0x00, 0x09, 0x00, 0x00, 0x1D, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0x10, 0x5B, 0x00,
        0x01, 0x05, 0x00, 0x00, 0x40, 0x01, 0x0A, 0x8A, 0x01, 0x00, 0x00, 0x00, 0x09, 0x00,
        0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
        0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x0A};
    DeqEquationList list(2);
    ReadBack(list, bytes, 8);
    for (int i = 0; i < list.Count(); ++i)
        if (const DeqEquation* e = list.EntryAtSlot(i)) EXPECT_FALSE(e->IsUsable()) << i;
}

TEST_F(DeqTest, KindChangeDeletesConditions) {
    DeqInitialConditionList list;
    list.SetKind(1);
    list.Add(0, V("1"), V("2"), V("0"), 2);
    list.Add(1, V("3"), V("4"), V("0"), 2);
    list.SetKind(1);
    EXPECT_EQ(list.CountUsed(), 2);
    list.SetKind(2);
    EXPECT_EQ(list.CountUsed(), 0);
    EXPECT_EQ(list.Kind(), 2);
}

TEST_F(DeqTest, ConditionPickingAndHitTests) {
    DeqInitialConditionList list;
    list.SetAxes(0, 1);
    DeqInitialCondition* c = list.Add(0, V("0"), V("0"), V("0"), 2);
    ASSERT_EQ(c->State(), DeqPick::kNormal);
    DeqCurvePoints points;
    points.X.Resize(4);
    points.Y.Resize(4);
    for (const char* x : {"5", "3", "3.1", "9"}) points.Append(V(x), V(x));
    c->SetCurve(points);
    EXPECT_EQ(D(c->CurveBox().xmin), 0);
    EXPECT_EQ(D(c->CurveBox().ymax), 9);

    const ViewBox around3(V("2.9"), V("2.9"), V("3.2"), V("3.2"));
    BcdValue x, y;
    EXPECT_TRUE(c->HitCurve(around3, x, y));
    EXPECT_EQ(D(x), 3) << "the first point inside, not the nearest";
    BcdPoint near(V("3.09"), V("3.09"));
    EXPECT_EQ(c->NearestCurvePoint(near), 2);

    EXPECT_EQ(c->Pick(around3, x, y, true), 0) << "point only never picks a curve";
    EXPECT_EQ(c->State(), DeqPick::kNormal);
    EXPECT_EQ(c->Pick(around3, x, y, false), 1);
    EXPECT_EQ(c->State(), DeqPick::kCurvePicked);
    EXPECT_EQ(list.FindCurveHit(around3, x, y), 0);
    const ViewBox origin(V("-0.1"), V("-0.1"), V("0"), V("0"));
    EXPECT_EQ(c->Pick(origin, x, y, true), 1) << "edges count as inside";
    EXPECT_EQ(c->State(), DeqPick::kPointPicked);
    EXPECT_EQ(list.FindPointHit(origin, x, y), 0);
    const ViewBox far(V("50"), V("50"), V("60"), V("60"));
    EXPECT_EQ(c->Pick(far, x, y, false), 0);
    EXPECT_EQ(c->State(), DeqPick::kNormal) << "a miss unpicks";

    // A non-finite point is hidden, never picked, and deleted with the picked.
    BcdValue undefined;
    BcdSetUndefined(undefined.Real());
    DeqInitialCondition* bad = list.Add(1, undefined, V("1"), V("0"), 2);
    EXPECT_EQ(bad->State(), DeqPick::kHidden);
    EXPECT_EQ(bad->Pick(origin, x, y, false), 0);
    DeqInitialCondition* picked = list.Add(2, V("1"), V("1"), V("0"), 2);
    picked->SetState(DeqPick::kPointPicked);
    list.UnpickAll();
    EXPECT_EQ(picked->State(), DeqPick::kNormal);
    picked->SetState(DeqPick::kCurvePicked);
    EXPECT_TRUE(list.DeletePicked());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0), c);
}

TEST_F(DeqTest, ConditionRangeAndStoredFormByVersion) {
    DeqInitialCondition c(0, 1);
    EXPECT_EQ(c.SetRange(V("5"), V("-5")), 1);
    EXPECT_EQ(D(c.RangeLow()), -5);
    EXPECT_EQ(D(c.RangeHigh()), 5);
    EXPECT_EQ(c.SetRange(V("5"), V("-5")), 1) << "the stored order differs";
    EXPECT_EQ(c.SetRange(V("-5"), V("5")), 0);

    // Version 6: two reals for the plotted values, nothing else.
    DeqInitialConditionList list;
    list.SetAxes(1, 2);
    std::vector<std::uint8_t> v6 = WriteTwoPass([&](DataOutStream& out) {
                                       out.WriteU16(1);
                                       out.WriteByte(1);
                                       out.WriteBcd(V("4").Real());
                                       out.WriteBcd(V("-2").Real());
                                       out.WriteByte(2);  // a state byte
                                   }).bytes;
    ReadBack(list, v6, 6);
    ASSERT_EQ(list.Count(), 1);
    DeqInitialCondition* six = list.At(0);
    EXPECT_EQ(D(six->ValueAt(1)), 4);
    EXPECT_EQ(D(six->ValueAt(2)), -2);
    EXPECT_EQ(D(six->ValueAt(0)), 0);
    EXPECT_TRUE(DeqIsNonFinite(six->ValueAt(3)));
    EXPECT_EQ(six->State(), 2);
    // Version 2: no state byte: state 1 and line style 1.
    ReadBack(list, v6, 2);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0)->State(), 1);
    EXPECT_EQ(list.At(0)->LineStyle(), 1);

    // Version 9 round trip: values, state, line style and range.
    DeqInitialConditionList full;
    full.SetAxes(1, 2);
    DeqInitialCondition* item = full.Add(0, V("1"), V("2"), V("0.5"), 3);
    item->SetLineStyle(2);
    item->SetRange(V("-3"), V("3"));
    full.Add(2, V("7"), V("8"), V("0"), 3);  // behind an empty slot
    const auto bytes = Written(full);
    DeqInitialConditionList back;
    ReadBack(back, bytes, 9);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(D(back.At(0)->ValueAt(0)), 0.5L);
    EXPECT_EQ(D(back.At(0)->ValueAt(2)), 2);
    EXPECT_EQ(back.At(0)->LineStyle(), 2);
    EXPECT_EQ(D(back.At(0)->RangeHigh()), 3);
    EXPECT_EQ(D(back.At(1)->ValueAt(1)), 7);
}

}  // namespace
}  // namespace tl::test
