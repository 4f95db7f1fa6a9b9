#include "apps/geometry/figures/geo_measurement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_measure_values.h"
#include "apps/geometry/figures/geo_relations.h"
#include "base/stream_errors.h"
#include "measure_test_support.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using test::Dbl;
using test::MeasureTest;
using test::Num;
using test::ScriptedSheet;
using test::TextOf;

// A measurement that counts its deletion.
class CountedMeasurement : public GeoMeasurement {
public:
    explicit CountedMeasurement(bool* deleted) : deleted_(deleted) {}
    ~CountedMeasurement() override { *deleted_ = true; }

private:
    bool* deleted_;
};

TEST(PlotObjectRef, ReleaseDeletesAtCountOneAndOnlyCountsDownAbove) {
    bool deleted = false;
    auto* m = new CountedMeasurement(&deleted);
    PlotObjectRef first;
    first.Attach(m);
    {
        PlotObjectRef second(first);
        EXPECT_EQ(m->UseCount(), 2);
        second.Assign(first);  // the same object: nothing changes
        EXPECT_EQ(m->UseCount(), 2);
        second.Release();
        EXPECT_EQ(m->UseCount(), 1);
        EXPECT_FALSE(deleted);
    }
    EXPECT_EQ(m->UseCount(), 1);
    first.Release();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(first.IsSet());
}

TEST(PlotObjectRef, AssignCountsTheNewObjectBeforeLettingGoOfTheOld) {
    bool oldGone = false;
    bool newGone = false;
    PlotObjectRef a;
    a.Attach(new CountedMeasurement(&oldGone));
    PlotObjectRef b;
    b.Attach(new CountedMeasurement(&newGone));
    a.Assign(b);
    EXPECT_TRUE(oldGone);
    EXPECT_FALSE(newGone);
    EXPECT_EQ(b->UseCount(), 2);
}

TEST_F(MeasureTest, TheRememberedPropertyIsPerClassUntilTheReset) {
    {
        GeoMeasureSegment untouched;
        EXPECT_EQ(untouched.RememberedProperty(), GeoProp::Length);
    }
    GeoMeasureSegment segment;
    segment.SetProperty(GeoProp::Slope);
    EXPECT_EQ(GeoMeasureSegment().RememberedProperty(), GeoProp::Slope);
    EXPECT_EQ(GeoMeasureLine().RememberedProperty(), GeoProp::Equation);
    EXPECT_EQ(GeoMeasureVector().RememberedProperty(), GeoProp::Equation);
    // Functions and polar curves share one.
    GeoMeasureFunction function;
    function.SetProperty(GeoProp::Definition);
    EXPECT_EQ(GeoMeasurePolar().RememberedProperty(), GeoProp::Definition);

    GeoMeasurementResetDefaults();
    EXPECT_EQ(GeoMeasureSegment().RememberedProperty(), GeoProp::Length);
    EXPECT_EQ(GeoMeasurePolar().RememberedProperty(), GeoProp::Equation);
    const std::vector<std::pair<int, GeoProp>> defaults = {
        {4, GeoProp::Radius},  {6, GeoProp::Area},    {7, GeoProp::Coordinates}, {13, GeoProp::Length},
        {14, GeoProp::Tangent}, {16, GeoProp::Angle},  {19, GeoProp::PointOn},    {21, GeoProp::Area},
        {22, GeoProp::Name},   {23, GeoProp::Expression}, {24, GeoProp::Contents}, {25, GeoProp::Tangent}};
    for (const auto& [kind, property] : defaults) {
        std::unique_ptr<GeoMeasurement> m(GeoMakeMeasurementOfKind(kind));
        ASSERT_NE(m, nullptr) << kind;
        EXPECT_EQ(m->RememberedProperty(), property) << kind;
        EXPECT_EQ(m->Kind(), kind);
    }
}

TEST(GeoSplitPairText, BracketsCommaAndWhatMustEndTheText) {
    struct Case {
        const char* text;
        bool ok;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"(3,4)", true, "3", "4"},         {"[1,2]", true, "1", "2"},
        {"P=(3,4)", true, "3", "4"},       {"[1,(2,3)]", true, "1", "(2,3)"},
        {"(3,4", false, "", ""},           {"3,4", false, "", ""},
        {"[1,2)", false, "", ""},          {"(34)", false, "", ""},
        {"(a+b,c*d)", true, "a+b", "c*d"}, {"", false, "", ""},
    };
    for (const Case& c : cases) {
        MbString first("keep");
        MbString second("keep");
        EXPECT_EQ(GeoSplitPairText(MbString(c.text), first, second), c.ok) << c.text;
        EXPECT_STREQ(first.Text(), c.ok ? c.first : "keep") << c.text;
        EXPECT_STREQ(second.Text(), c.ok ? c.second : "keep") << c.text;
    }
}

TEST_F(MeasureTest, TypedValuesAreEvaluatedAndMustBeFinite) {
    BcdValue v;
    ASSERT_TRUE(GeoParseNumber(MbString("3/2+1"), v));
    EXPECT_DOUBLE_EQ(Dbl(v), 2.5);
    ASSERT_TRUE(GeoParseNumber(MbString("2^3"), v));
    EXPECT_DOUBLE_EQ(Dbl(v), 8);
    EXPECT_FALSE(GeoParseNumber(MbString("1/0"), v));
    EXPECT_FALSE(GeoParseNumber(MbString("1+"), v));
    BcdPoint p;
    ASSERT_TRUE(GeoParsePair(MbString("(1/4,-2)"), p));
    EXPECT_DOUBLE_EQ(Dbl(p.x), 0.25);
    EXPECT_DOUBLE_EQ(Dbl(p.y), -2);
    EXPECT_FALSE(GeoParsePair(MbString("(1/0,2)"), p));
    // The CAS angle unit is put back.
    EXPECT_EQ(CasGetAngleMode(), 1);
}

TEST_F(MeasureTest, AnglesShowAndAreTypedInTheMeasurementUnit) {
    SetMeasureUnit(2);   // degrees
    SetFunctionUnit(1);  // radians: typed angles must not be read in it
    GeoMeasureLine m(Line(0, 0, 0, 1));
    EXPECT_EQ(TextOf(m, GeoProp::Direction), "90");
    m.SetProperty(GeoProp::Direction);
    const MbString typed("90");
    OsRefHandle fixing(m.MakeFixingFigure(&typed));
    auto* held = dynamic_cast<GeoDependent34*>(fixing.Get());
    ASSERT_NE(held, nullptr);
    BcdPoint d;
    held->GetDirection(d);
    EXPECT_NEAR(Dbl(d.x), 0, 1e-12);
    EXPECT_NEAR(Dbl(d.y), 1, 1e-12);

    SetMeasureUnit(3);  // grads
    EXPECT_EQ(TextOf(m, GeoProp::Direction), "100");
    SetMeasureUnit(0);  // the system's: radians here
    EXPECT_EQ(TextOf(m, GeoProp::Direction), "1.570796");
}

// --- records ------------------------------------------------------------------

std::vector<std::uint8_t> WriteRecord(const PlotObjectRef& ref) {
    return test::WriteTwoPass([&](DataOutStream& out) { GeoMeasurementWrite(ref, out); }).bytes;
}

TEST_F(MeasureTest, RecordsReadBackAsTheirKindWithTheirFields) {
    PlotObjectRef formula;
    formula.Attach(new GeoMeasureFormulaFigure());
    formula->SetProperty(GeoProp::Expression);
    const std::vector<std::uint8_t> bytes = WriteRecord(formula);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 0, 0, 23, 0, 0, 0x08, 0x14, 0, 0, 0, 0}));

    DataInStream in;
    test::ReaderOver(in, bytes);
    PlotObjectRef back;
    GeoMeasurementRead(back, in);
    ASSERT_EQ(in.GetError(), 0);
    ASSERT_TRUE(back.IsSet());
    EXPECT_EQ(back->Kind(), 23);
    EXPECT_EQ(back->Property(), GeoProp::Expression);
    EXPECT_EQ(back->UseCount(), 1);
    EXPECT_EQ(WriteRecord(back), bytes);

    // The two flags of two lines travel with them.
    auto* lines = new GeoMeasureLines();
    lines->SetAcuteFlag(false);
    PlotObjectRef pair;
    pair.Attach(lines);
    DataInStream in2;
    test::ReaderOver(in2, WriteRecord(pair));
    PlotObjectRef pairBack;
    GeoMeasurementRead(pairBack, in2);
    ASSERT_EQ(in2.GetError(), 0);
    EXPECT_FALSE(dynamic_cast<GeoMeasureLines*>(pairBack.Get())->AcuteFlag());
}

TEST_F(MeasureTest, AnUnknownKindIsAStreamErrorAndNothingIsMade) {
    for (std::uint8_t kind : {11, 20, 27, 101}) {
        DataInStream in;
        test::ReaderOver(in, {0, 0, 0, kind, 0, 0, 0x08, 0x16, 0, 0, 0, 0});
        PlotObjectRef ref;
        GeoMeasurementRead(ref, in);
        EXPECT_FALSE(ref.IsSet()) << int(kind);
        EXPECT_EQ(in.GetError(), kStreamErrUnknownData) << int(kind);
    }
    // Kind 0 is what an empty reference writes: read back empty, no error.
    const PlotObjectRef empty;
    DataInStream in;
    test::ReaderOver(in, WriteRecord(empty));
    PlotObjectRef ref;
    GeoMeasurementRead(ref, in);
    EXPECT_FALSE(ref.IsSet());
    EXPECT_EQ(in.GetError(), 0);
}

TEST_F(MeasureTest, TheMeasurementFigureStoresItsMeasurementWithTheFiguresItMeasures) {
    auto* segment = Ended(0, 0, 3, 4);
    GeoMeasureFigure figure;
    PlotObjectRef ref;
    ref.Attach(new GeoMeasureSegment(segment));
    ref->SetProperty(GeoProp::Length);
    figure.SetMeasurement(ref);
    figure.SetValueText(MbString("5"));
    const std::vector<std::uint8_t> bytes =
        test::WriteTwoPass([&](DataOutStream& out) { GeoWriteTaggedFigure(out, figure); }).bytes;

    DataInStream in;
    test::ReaderOver(in, bytes);
    OsRefHandle back(GeoReadTaggedFigure(in));
    ASSERT_EQ(in.GetError(), 0);
    auto* read = dynamic_cast<GeoMeasureFigure*>(back.Get());
    ASSERT_NE(read, nullptr);
    GeoMeasurement* m = read->Measurement().Get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Kind(), 1);
    EXPECT_EQ(TextOf(*m, GeoProp::Length), "5");
    EXPECT_EQ(test::WriteTwoPass([&](DataOutStream& out) { GeoWriteTaggedFigure(out, *read); }).bytes, bytes);

    // Cut anywhere inside the measurement's record: refused.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 6);
    DataInStream in2;
    test::ReaderOver(in2, cut);
    OsRefHandle none(GeoReadTaggedFigure(in2));
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_NE(in2.GetError(), 0);
}

// --- generic fixing -----------------------------------------------------------

TEST_F(MeasureTest, GenericFixingAddsRefusesAnEqualOneAndTakesOutWhatCannotHold) {
    auto* segment = Ended(0, 0, 3, 4);
    GeoMeasureSegment m(segment);
    m.SetProperty(GeoProp::Length);
    ScriptedSheet sheet;

    EXPECT_FALSE(m.IsFixed(sheet));
    ASSERT_TRUE(m.Apply(sheet, MbString("6")));
    EXPECT_TRUE(m.FixedFlag());
    ASSERT_EQ(sheet.figures.Count(), 1);
    auto* held = dynamic_cast<GeoDependent29*>(sheet.figures.First());
    ASSERT_NE(held, nullptr);
    EXPECT_DOUBLE_EQ(Dbl(held->ExtraValue()), 6);
    EXPECT_TRUE(m.IsFixed(sheet));

    // Fixed already: the typed value is refused and the held one stays.
    EXPECT_FALSE(m.Apply(sheet, MbString("7")));
    EXPECT_EQ(sheet.figures.Count(), 1);
    EXPECT_DOUBLE_EQ(Dbl(held->ExtraValue()), 6);

    m.Unfix(sheet);
    EXPECT_EQ(sheet.figures.Count(), 0);
    EXPECT_FALSE(m.IsFixed(sheet));

    // The sheet cannot hold it: taken out again.
    sheet.rebuildAnswer = 1;
    EXPECT_FALSE(m.Apply(sheet, MbString("7")));
    EXPECT_EQ(sheet.figures.Count(), 0);
    EXPECT_EQ(sheet.purged, 2);
    EXPECT_FALSE(m.FixedFlag());

    // Not accepted: negative, ten million, not a number, infinite.
    sheet.rebuildAnswer = 0;
    const int added = sheet.added;
    for (const char* typed : {"-1", "10000000", "x+", "1/0"}) EXPECT_FALSE(m.Apply(sheet, MbString(typed))) << typed;
    EXPECT_EQ(sheet.added, added);
}

TEST_F(MeasureTest, TheNameIsTheLabelAndIsNeverFixed) {
    auto* segment = Ended(0, 0, 3, 4);
    GeoMeasureSegment m(segment);
    m.SetProperty(GeoProp::Name);
    ScriptedSheet sheet;
    EXPECT_TRUE(m.Apply(sheet, MbString("abcdefghijklmnopq")));
    EXPECT_STREQ(segment->LabelText(), "abcdefghijklmn");
    EXPECT_NE(segment->FlagsB() & kGeoBLabelShown, 0);
    EXPECT_FALSE(m.IsFixed(sheet));
    EXPECT_EQ(TextOf(m, GeoProp::Name), "abcdefghijklmn");
}

}  // namespace
}  // namespace tl
