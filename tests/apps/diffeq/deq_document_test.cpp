// The DiffEq document: its equation, setting and condition operations, its
// graph figures, the stored form of every version, and the small drawing
// helpers beside it.
#include <memory>

#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_graph_figures.h"
#include "apps/diffeq/deq_state.h"
#include "apps/geometry/figures/geo_point.h"
#include "base/stream_errors.h"
#include "deq_fixture.h"
#include "support/stream_test_support.h"

namespace tl::test {
namespace {

std::vector<std::uint8_t> Written(DeqDocument& doc) {
    return WriteTwoPass([&](DataOutStream& out) { doc.DeqWriteData(out); }).bytes;
}

std::int32_t ReadInto(DeqDocument& doc, const std::vector<std::uint8_t>& bytes, int version) {
    DataInStream in;
    ReaderOver(in, bytes);
    in.SwapMode(static_cast<std::uint16_t>(version));
    doc.DeqReadData(in);
    return in.GetError();
}

// Everything after the figures, as versions before 9 store it: no
// conditions, the given grid, direction and legacy word.
void WriteTail(DataOutStream& out, int version, std::uint16_t columns, std::uint16_t direction,
               std::uint16_t legacy) {
    RealRange(DeqTest::V("-2"), DeqTest::V("3")).WriteTo(out);
    RealRange(DeqTest::V("-1"), DeqTest::V("4")).WriteTo(out);
    out.WriteU16(columns);
    out.WriteU16(7);
    out.WriteU16(direction);
    out.WriteU16(legacy);
    out.WriteU16(0);
    if (version >= 11) out.WriteByte(3);
}

// A graph figure of the given type whose answers the test decides.
class FakeGraph : public GeoFigure {
public:
    // Made hidden, so that only what the document does shows it.
    FakeGraph(int type, bool valid, bool empty) : valid_(valid), empty_(empty), type_(type) {
        SetFlagsB(static_cast<std::uint16_t>(FlagsB() & ~kGeoBVisible));
    }
    int TypeCode() const override { return type_; }
    void NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const override {
        (void)parameter;
        out = BcdPoint(point.x, DeqTest::V(type_ == 17 ? "1" : "5"));
    }
    bool valid_;
    bool empty_;

private:
    int type_;
};

DeqGraphQueries FakeQueries() {
    DeqGraphQueries q;
    q.range = [](const GeoFigure&, RealRange& out) {
        out = RealRange(DeqTest::V("0"), DeqTest::V("1"));
        return true;
    };
    q.expressionValid = [](const GeoFigure& f, int) { return static_cast<const FakeGraph&>(f).valid_; };
    q.textEmpty = [](const GeoFigure& f, int) { return static_cast<const FakeGraph&>(f).empty_; };
    return q;
}

class DeqDocumentTest : public DeqTest {
public:
    ~DeqDocumentTest() override { DeqResetState(); }
};

TEST_F(DeqDocumentTest, DefaultsAndEquationTypes) {
    DeqDocument doc;
    EXPECT_EQ(doc.EquationKind(), 1);
    EXPECT_EQ(D(doc.CopyXRange().lo), -7.7L);
    EXPECT_EQ(D(doc.CopyYRange().hi), 3.8L);
    EXPECT_EQ(D(doc.CurrentList().T0()), 0.0L);
    EXPECT_EQ(D(doc.CurrentList().TLow()), -7.7L);
    EXPECT_EQ(doc.FieldColumns(), 12);
    EXPECT_EQ(doc.LegacyTag(), -1);
    EXPECT_EQ(doc.IsGraphOfX(), 0);

    EXPECT_EQ(doc.SetEquationType(2), 1);
    EXPECT_TRUE(doc.CurrentList().EntryAtSlot(0)->IsOn());
    EXPECT_TRUE(doc.CurrentList().EntryAtSlot(1)->IsOn());
    EXPECT_EQ(doc.SetEquationType(2), 0);
    EXPECT_EQ(doc.EquationCount(), 2);
    EXPECT_EQ(doc.SetEquationType(7), 1);
    EXPECT_EQ(doc.EquationKind(), 0);
}

TEST_F(DeqDocumentTest, EquationOperationsRefuseOutOfRange) {
    DeqDocument doc;
    EXPECT_FALSE(doc.SetEquation(10, Parse("x")));
    EXPECT_FALSE(doc.SetEquation(-1, Parse("x")));
    EXPECT_TRUE(doc.SetEquation(0, Parse("x-y")));
    EXPECT_TRUE(doc.CanDrawField());
    doc.SetShowField(false);
    EXPECT_FALSE(doc.CanDrawField());

    // Two entries: an index past the last one stands for the last.
    doc.SetEquationType(0);
    doc.SetEquation(0, Parse("y1"));
    doc.SetEquation(1, Parse("y2"));
    EXPECT_TRUE(doc.SelectEquation(5, true));
    EXPECT_EQ(doc.CurrentList().Count(), 2);
    EXPECT_TRUE(doc.CurrentList().EntryAtSlot(1)->IsOn());
    EXPECT_FALSE(doc.SelectEquation(10, true));

    // Nth order deletes an entry; a lone entry is only cleared.
    EXPECT_TRUE(doc.RemoveEquation(0));
    EXPECT_EQ(doc.CurrentList().Count(), 1);
    EXPECT_FALSE(doc.RemoveEquation(0));
    EXPECT_EQ(doc.CurrentList().Count(), 1);
    EXPECT_TRUE(doc.CurrentList().EntryAtSlot(0)->Expression().IsEmpty());

    // An empty list gets its first entry switched on.
    DeqDocument fresh;
    fresh.SetEquationType(0);
    EXPECT_TRUE(fresh.SelectEquation(0, true));
    EXPECT_EQ(fresh.CurrentList().Count(), 1);
}

TEST_F(DeqDocumentTest, SettingsAreRefusedOutsideTheirRanges) {
    DeqDocument doc;
    EXPECT_FALSE(doc.SetFieldColumns(0));
    EXPECT_FALSE(doc.SetFieldColumns(41));
    EXPECT_TRUE(doc.SetFieldColumns(40));
    EXPECT_FALSE(doc.SetFieldRows(-3));
    EXPECT_TRUE(doc.SetFieldRows(1));
    EXPECT_FALSE(doc.SetDirection(3));
    EXPECT_TRUE(doc.SetDirection(2));

    EXPECT_EQ(doc.SetFieldStyle(7), 7);
    EXPECT_EQ(doc.FieldStyle(), 0);
    EXPECT_EQ(doc.HasArrowField(), 0);
    doc.SetFieldStyle(2);
    EXPECT_EQ(doc.HasArrowField(), 1);
    EXPECT_EQ(doc.SetUnitVectors(3), 3);
    EXPECT_EQ(doc.IsUnitVectors(), 0);
    doc.SetUnitVectorsFlag(5);
    EXPECT_EQ(doc.IsUnitVectors(), 1);
}

TEST_F(DeqDocumentTest, ClearAllKeepsTheFirstOrderRange) {
    DeqDocument doc;
    doc.SetIndependentRange(V("1"), V("-2"), V("9"));
    doc.SetEquation(0, Parse("y"));
    doc.AddInitialCondition(V("1"), V("1"));
    doc.SetEquationType(2);
    doc.ClearAll();
    EXPECT_EQ(doc.EquationKind(), 2);
    EXPECT_EQ(doc.InitialConditionCount(), 0);
    for (int kind : {0, 1, 2}) {
        const DeqEquationList& list = doc.ListOfKind(kind);
        EXPECT_EQ(D(list.T0()), 1.0L) << kind;
        EXPECT_EQ(D(list.TLow()), -2.0L) << kind;
        EXPECT_EQ(D(list.THigh()), 9.0L) << kind;
    }
    EXPECT_TRUE(doc.ListOfKind(1).EntryAtSlot(0) == nullptr ||
                doc.ListOfKind(1).EntryAtSlot(0)->Expression().IsEmpty());
}

TEST_F(DeqDocumentTest, InitialConditionValuesPointsAndCurves) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("x-y"));
    // Appending through a value: the other values stay Undefined, so hidden.
    EXPECT_EQ(doc.SetInitialValue(0, 0, V("2")), DeqPick::kHidden);
    EXPECT_EQ(doc.SetInitialValue(2, 0, V("2")), -1);
    EXPECT_EQ(doc.SetInitialPoint(1, V("1"), V("2")), 1);
    EXPECT_EQ(doc.InitialConditionCount(), 2);
    BcdValue x, y;
    EXPECT_EQ(doc.GetInitialPoint(1, x, y), DeqPick::kNormal);
    EXPECT_EQ(D(x), 1.0L);
    EXPECT_EQ(D(y), 2.0L);
    // The same point on a drawable condition changes nothing.
    EXPECT_EQ(doc.SetInitialPoint(1, V("1"), V("2")), -1);
    EXPECT_EQ(doc.SetInitialPoint(1, V("1"), V("3")), DeqPick::kNormal);
    EXPECT_EQ(doc.GetInitialValue(9, 0, x), -1);

    // The interval comes from the x range while x is plotted across.
    DeqInitialCondition* added = doc.AddInitialCondition(V("0"), V("0"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(D(added->RangeLow()), -7.7L);
    EXPECT_EQ(added->State(), DeqPick::kNormal);

    EXPECT_TRUE(doc.SetInitialConditionSelected(2, false));
    EXPECT_FALSE(doc.SetInitialConditionSelected(2, false));
    EXPECT_TRUE(doc.DeletePickedConditions());
    EXPECT_EQ(doc.InitialConditionCount(), 1);
    EXPECT_EQ(doc.GetInitialConditionStyle(5), 1);
}

TEST_F(DeqDocumentTest, NearestCurvePointSkipsTheFirstPointAndNeedsACanvas) {
    DeqDocument doc;
    doc.SetEquation(0, Parse("y"));
    doc.AddInitialCondition(V("0"), V("0"));
    DeqCurvePoints curve;
    curve.X.Grow(3);
    curve.Y.Grow(3);
    curve.Append(V("0"), V("0"));
    curve.Append(V("3"), V("3"));
    curve.Append(V("5"), V("1"));
    doc.InitialConditions().SetCurveAt(0, curve);
    BcdPoint target(V("0"), V("0"));
    int index = -1, point = -1;
    EXPECT_FALSE(doc.NearestCurvePoint(target, index, point, false, false));
    doc.AttachCanvas(&Canvas());
    ASSERT_TRUE(doc.NearestCurvePoint(target, index, point, false, false));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(point, 1);
    EXPECT_EQ(D(target.x), 3.0L);
    EXPECT_EQ(doc.CurvePointCount(0), 3);
    doc.ClearSolutions();
    EXPECT_EQ(doc.CurvePointCount(0), 0);
}

TEST_F(DeqDocumentTest, GraphsArePlacedAndNeverLost) {
    DeqRegisterGraphQueries(FakeQueries());
    DeqDocument doc;
    auto* invalid = new FakeGraph(17, false, false);
    EXPECT_FALSE(doc.AddGraph(invalid));
    delete invalid;

    // An empty list appends without the shown bit.
    auto* first = new FakeGraph(17, true, false);
    ASSERT_TRUE(doc.AddGraph(first));
    EXPECT_EQ(doc.Figures().Count(), 1);
    EXPECT_EQ(first->FlagsB() & kGeoBVisible, 0);

    // An empty graph is replaced, and the newcomer is shown.
    auto* blank = new FakeGraph(19, true, true);
    doc.Figures().Append(blank);
    auto* second = new FakeGraph(20, true, false);
    ASSERT_TRUE(doc.AddGraph(second));
    EXPECT_EQ(doc.Figures().Count(), 2);
    EXPECT_EQ(doc.GraphFigureAt(1), second);
    EXPECT_NE(second->FlagsB() & kGeoBVisible, 0);

    // A figure of another kind ends the scan: the graph joins the list.
    doc.Figures().Append(new GeoPoint(V("1"), V("1")));
    auto* third = new FakeGraph(17, true, false);
    ASSERT_TRUE(doc.AddGraph(third));
    EXPECT_EQ(doc.Figures().Count(), 4);
    EXPECT_EQ(doc.GraphFigureAt(3), third);
    EXPECT_EQ(doc.GraphFigureAt(2), nullptr);
    EXPECT_EQ(doc.GraphFigureAt(9), nullptr);
    EXPECT_TRUE(doc.AnyValidGraph());

    // Only shown graphs are searched; the strictly nearer one wins.
    BcdPoint p(V("0"), V("0"));
    int index = -2, flag = -2;
    ASSERT_TRUE(doc.NearestGraphPoint(p, index, flag));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(D(p.y), 1.0L);
}

TEST_F(DeqDocumentTest, GraphQueriesDefaultToNothingPlotted) {
    FakeGraph graph(17, true, false);
    EXPECT_FALSE(DeqIsGraphFigureValid(&graph));
    EXPECT_TRUE(DeqIsGraphFigureEmpty(&graph));
    EXPECT_FALSE(DeqIsGraphFigureValid(nullptr));
    DeqRegisterGraphQueries(FakeQueries());
    EXPECT_TRUE(DeqIsGraphFigureValid(&graph));
    EXPECT_FALSE(DeqIsGraphFigureEmpty(&graph));
    GeoPoint point(V("0"), V("0"));
    EXPECT_FALSE(DeqIsGraphFigureValid(&point));
    EXPECT_TRUE(DeqIsGraphFigureEmpty(&point));
}

TEST_F(DeqDocumentTest, VersionThirteenRoundTrips) {
    DeqDocument doc;
    doc.SetEquationType(2);
    doc.SetEquation(0, Parse("y"));
    doc.SetEquation(1, Parse("-x"));
    doc.SetFieldColumns(20);
    doc.SetFieldRows(5);
    doc.SetDirection(1);
    doc.SetFieldStyle(2);
    doc.SetUnitVectors(1);
    doc.SetAxesMode(3);
    doc.SetLegacyTag(-1);
    doc.SetXRange(RealRange(V("-4"), V("6")));
    doc.SetViewRecord(V("0.25"), V("0.5"), BcdPoint(V("80"), V("70")));
    doc.AddInitialCondition(V("1"), V("0.5"));
    doc.Figures().Append(new GeoPoint(V("2"), V("3")));
    const std::vector<std::uint8_t> bytes = Written(doc);

    // Field 5: twenty zero bytes after type, style, unit and show bytes.
    ASSERT_GT(bytes.size(), 25u);
    for (int k = 5; k < 25; ++k) EXPECT_EQ(bytes[static_cast<std::size_t>(k)], 0) << k;

    DeqDocument back;
    ASSERT_EQ(ReadInto(back, bytes, 13), 0);
    EXPECT_EQ(back.EquationKind(), 2);
    EXPECT_EQ(back.FieldColumns(), 20);
    EXPECT_EQ(back.FieldRows(), 5);
    EXPECT_EQ(back.Direction(), 1);
    EXPECT_EQ(back.FieldStyle(), 2);
    EXPECT_EQ(back.IsUnitVectors(), 1);
    EXPECT_EQ(back.AxesMode(), 3);
    EXPECT_EQ(back.LegacyTag(), -1);
    EXPECT_EQ(D(back.CopyXRange().lo), -4.0L);
    EXPECT_EQ(D(back.ViewScaleY()), 0.5L);
    EXPECT_EQ(back.InitialConditionCount(), 1);
    EXPECT_EQ(back.Figures().Count(), 1);
    ASSERT_NE(back.Figures().At(0), nullptr);
    EXPECT_EQ(back.Figures().At(0)->TypeCode(), 7);
    EXPECT_EQ(Written(back), bytes);
}

TEST_F(DeqDocumentTest, OlderVersionsReadTheirOwnFields) {
    // Version 8: the type, two choice bytes, style 7 and unit 2 (both out of
    // range), one list of the stored type, figures without a version byte.
    const auto v8 = WriteTwoPass([](DataOutStream& out) {
                        out.WriteU16(0);
                        out.WriteByte(4);
                        out.WriteByte(5);
                        out.WriteByte(7);
                        out.WriteByte(2);
                        DeqEquationList list;
                        list.SetExpressionAt(0, Parse("y2"));
                        list.SetExpressionAt(1, Parse("y1"));
                        list.DeqItemList::Write(out);
                        out.WriteU32(0);
                        WriteTail(out, 8, 60, 5, 0x0050);
                    }).bytes;
    DeqDocument doc;
    ASSERT_EQ(ReadInto(doc, v8, 8), 0);
    EXPECT_EQ(doc.EquationKind(), 0);
    EXPECT_EQ(doc.CurrentList().Count(), 2);
    EXPECT_EQ(doc.CurrentList().HorizontalChoice(), 4);
    EXPECT_EQ(doc.CurrentList().VerticalChoice(), 5);
    EXPECT_EQ(doc.FieldStyle(), 0);
    EXPECT_EQ(doc.IsUnitVectors(), 0);
    EXPECT_EQ(doc.Direction(), 2);
    EXPECT_EQ(doc.LegacyTag(), 5);
    EXPECT_EQ(doc.FieldColumns(), 40);  // 60 stored: held to the grid's limit
    EXPECT_EQ(doc.FieldRows(), 7);
    EXPECT_EQ(doc.AxesMode(), 2);
    EXPECT_TRUE(doc.ShowField());

    // Equal choices read as the lists read their own: the vertical one moves
    // on, so what is written reads back the same.
    auto equal = v8;
    equal[3] = 4;
    DeqDocument same;
    ASSERT_EQ(ReadInto(same, equal, 8), 0);
    EXPECT_EQ(same.CurrentList().VerticalChoice(), 5);
    equal[2] = 1;
    equal[3] = 1;
    ASSERT_EQ(ReadInto(same, equal, 8), 0);
    EXPECT_EQ(same.CurrentList().VerticalChoice(), 2);
    const auto once = Written(same);
    DeqDocument twice;
    ASSERT_EQ(ReadInto(twice, once, 13), 0);
    EXPECT_EQ(Written(twice), once);

    // Low bits in the legacy word: the tag becomes the current type.
    const auto v11 = WriteTwoPass([](DataOutStream& out) {
                         out.WriteU16(2);
                         out.WriteByte(1);
                         out.WriteByte(0);
                         for (int kind : {1, 2, 0}) DeqEquationList(kind).Write(out);
                         out.WriteByte(FigureList::kListVersion);
                         out.WriteU32(0);
                         WriteTail(out, 11, 0, 0, 0x0035);
                     }).bytes;
    DeqDocument eleven;
    ASSERT_EQ(ReadInto(eleven, v11, 11), 0);
    EXPECT_EQ(eleven.LegacyTag(), 2);
    EXPECT_EQ(eleven.FieldColumns(), 1);
    EXPECT_EQ(eleven.AxesMode(), 3);

    // Version 3: legacy records; the selected one gives the type and its
    // equations alone are on.
    const auto v3 = WriteTwoPass([](DataOutStream& out) {
                        out.WriteU16(1);
                        DeqLegacyEquationList legacy;
                        auto a = std::make_unique<DeqLegacyEquation>();
                        a->expressions[0] = Parse("x");
                        a->type = 1;
                        auto b = std::make_unique<DeqLegacyEquation>();
                        b->expressions[0] = Parse("y");
                        b->expressions[1] = Parse("-x");
                        b->type = 2;
                        legacy.SetItem(0, std::move(a));
                        legacy.SetItem(1, std::move(b));
                        legacy.Write(out);
                        out.WriteU32(0);
                        WriteTail(out, 3, 12, 0, 0);
                    }).bytes;
    DeqDocument three;
    ASSERT_EQ(ReadInto(three, v3, 3), 0);
    EXPECT_EQ(three.EquationKind(), 2);
    ASSERT_EQ(three.CurrentList().Count(), 3);
    EXPECT_FALSE(three.CurrentList().EntryAtSlot(0)->IsOn());
    EXPECT_TRUE(three.CurrentList().EntryAtSlot(1)->IsOn());
    EXPECT_TRUE(three.CurrentList().EntryAtSlot(2)->IsOn());

    // Version 2: one equation entry and the rest.
    const auto v2 = WriteTwoPass([](DataOutStream& out) {
                        DeqEquation e;
                        e.SetExpression(Parse("x*y"));
                        e.SetOn(true);
                        e.Write(out);
                        WriteTail(out, 2, 12, 1, 0);
                    }).bytes;
    DeqDocument two;
    ASSERT_EQ(ReadInto(two, v2, 2), 0);
    EXPECT_EQ(two.EquationKind(), 1);
    EXPECT_TRUE(two.CanDrawField());
    EXPECT_EQ(D(two.CopyYRange().hi), 4.0L);
}

TEST_F(DeqDocumentTest, DamagedStreamsLeaveTheDocumentAsItWas) {
    DeqDocument source;
    source.SetEquation(0, Parse("x"));
    source.AddInitialCondition(V("1"), V("1"));
    std::vector<std::uint8_t> bytes = Written(source);

    DeqDocument doc;
    doc.SetFieldColumns(9);
    // Every cut-off prefix fails and changes nothing.
    for (std::size_t cut : {std::size_t{1}, std::size_t{30}, bytes.size() / 2, bytes.size() - 1}) {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_NE(ReadInto(doc, part, 13), 0) << cut;
        EXPECT_EQ(doc.FieldColumns(), 9) << cut;
        EXPECT_EQ(doc.InitialConditionCount(), 0) << cut;
    }
    // A figure kind nothing makes is a stream error.
    DeqDocument withGraph;
    DeqRegisterGraphQueries(FakeQueries());
    withGraph.AddGraph(new FakeGraph(17, true, false));
    auto unknown = WriteTwoPass([&](DataOutStream& out) { withGraph.DeqWriteData(out); });
    EXPECT_NE(ReadInto(doc, unknown.bytes, 13), 0);
    EXPECT_EQ(doc.Figures().Count(), 0);

    EXPECT_EQ(ReadInto(doc, bytes, 14), kStreamErrNewerVersion);
}

TEST_F(DeqDocumentTest, CopiesKeepSettingsButNotConditions) {
    DeqDocument doc;
    doc.SetEquationType(0);
    doc.SetEquation(0, Parse("y1"));
    doc.SetFieldRows(3);
    doc.AddInitialCondition(V("0"), V("1"));
    std::unique_ptr<PlotAxes> copy(doc.Clone());
    auto& clone = static_cast<DeqDocument&>(*copy);
    EXPECT_EQ(clone.EquationKind(), 0);
    EXPECT_EQ(clone.FieldRows(), 3);
    EXPECT_EQ(clone.CurrentList().Count(), 1);
    EXPECT_EQ(clone.InitialConditionCount(), 0);
}

TEST(DeqHelpers, RoundingAndDirectionSectors) {
    struct Case {
        const char* value;
        int rounded;
    };
    for (const Case& c : {Case{"2.5", 3}, Case{"-2.5", -3}, Case{"2.49", 2}, Case{"-0.4", 0}, Case{"0", 0}}) {
        EXPECT_EQ(DeqRoundToInt(DeqTest::V(c.value).Real()), c.rounded) << c.value;
    }
    EXPECT_EQ(DeqDirectionSector(-90), 6);
    EXPECT_EQ(DeqDirectionSector(0), 0);
    EXPECT_EQ(DeqDirectionSector(360), 8);
    EXPECT_EQ(DeqDirectionSector(22), 0);
    EXPECT_EQ(DeqDirectionSector(23), 1);
    EXPECT_EQ(DeqDirectionSector(400), -1);
}

TEST_F(DeqDocumentTest, AbsHandleWrapsTheExpressionAndLeavesTheOriginal) {
    const ExprRef e = Parse("x-3");
    const ExprRef a = DeqAbsHandle(e);
    const ExprRef x = Parse("x");
    struct Case {
        const char* at;
        long double value;
    };
    for (const Case& c : {Case{"1", 2.0L}, Case{"5", 2.0L}, Case{"3", 0.0L}, Case{"-0.5", 3.5L}}) {
        ExprRef copy = a;
        EXPECT_EQ(D(BcdValue(copy.NumericAtNoCode(x, V(c.at).Real(), 1))), c.value) << c.at;
    }
    ExprRef original = e;
    EXPECT_EQ(D(BcdValue(original.NumericAtNoCode(x, V("1").Real(), 1))), -2.0L);
    EXPECT_TRUE(DeqAbsHandle(ExprRef()).IsEmpty());
}

}  // namespace
}  // namespace tl::test
