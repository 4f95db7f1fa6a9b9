#include "apps/geometry/figures/geo_expression_figure.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_modes.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "measure_test_support.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

std::string Str(const MbString& s) {
    return s.Text();
}

class GeoExpressionTest : public test::MeasureTest {
protected:
    // A measurement figure on the sheet list, labelled.
    GeoMeasureFigure* Measure(const char* label, GeoMeasurement* measurement, GeoProp property) {
        auto* figure = new GeoMeasureFigure;
        PlotObjectRef ref;
        ref.Attach(measurement);
        measurement->SetProperty(property);
        figure->SetMeasurement(ref);
        GeoTrimName(*figure, MbString(label));
        sheet_.Append(figure);
        return figure;
    }
    GeoMeasureFigure* Length(const char* label, double ax, double ay, double bx, double by) {
        return Measure(label, new GeoMeasureSegment(Ended(ax, ay, bx, by)), GeoProp::Length);
    }
    GeoExpressionFigure* Expression(const char* label) {
        auto* figure = new GeoExpressionFigure;
        GeoTrimName(*figure, MbString(label));
        figure->SetLabelText(MbString("EXPR="));
        sheet_.Append(figure);
        return figure;
    }
    // SetText's answer, with its error text when refused.
    std::pair<int, std::string> Enter(GeoExpressionFigure& figure, const char* text) {
        MbString error;
        const int at = figure.SetText(sheet_, MbString(text), error);
        return {at, Str(error)};
    }
    void TearDown() override {
        for (GeoFigure* f : sheet_.Visible())
            if (auto* e = dynamic_cast<GeoExpressionFigure*>(f)) e->MutableRuns().clear();
        sheet_.DetachAll();
        sheet_.Clear();
        MeasureTest::TearDown();
    }

    FigureList sheet_;
};

TEST_F(GeoExpressionTest, ReferencesBecomeTheMeasuredValuesInTheCalculation) {
    Length("1", 0, 0, 3, 4);
    Length("2", 0, 0, 0, 2.5);
    auto* point = Point(1.5, -2);
    Measure("4", new GeoMeasurePoint(point), GeoProp::Coordinates);
    GeoExpressionFigure* e = Expression("9");

    const struct {
        const char* text;
        const char* calculation;
    } cases[] = {
        {"@1+@2", "approx((5)+(2.5))"},
        {"@1*2", "approx((5)*2)"},
        {"@4X+@4Y", "approx((1.5)+(-2))"},
        // A plain value has no coordinates: the letter stays a name.
        {"@1X", "approx((5)X)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Enter(*e, c.text).first, -1) << c.text;
        EXPECT_EQ(Str(e->CalculationText()), c.calculation) << c.text;
        EXPECT_EQ(Str(e->PlainText()), c.text);
    }
}

TEST_F(GeoExpressionTest, AValueFollowsItsMeasurementWithTheCaption) {
    GeoMeasureFigure* length = Length("1", 0, 0, 3, 4);
    GeoExpressionFigure* e = Expression("2");
    ASSERT_EQ(Enter(*e, "@1*2").first, -1);
    e->Evaluate();
    EXPECT_EQ(Str(e->DisplayText()), "EXPR=10");
    // A measured segment end moved: the next recompute shows it.
    auto* segment = static_cast<GeoSegment*>(
        static_cast<GeoMeasureSegment*>(length->Measurement().Get())->Figure());
    SetLineThrough(*segment, BcdPoint(test::Num(0), test::Num(0)),
                   BcdPoint(test::Num(6), test::Num(8)));
    static_cast<GeoPoint*>(segment->EndB())->SetPoint(test::Num(6), test::Num(8));
    e->Evaluate();
    EXPECT_EQ(Str(e->DisplayText()), "EXPR=20");
}

TEST_F(GeoExpressionTest, EvaluationUsesTheGeometryAngleUnitAndLeavesTheAlgebrasAlone) {
    GeoExpressionFigure* e = Expression("1");
    ASSERT_EQ(Enter(*e, "sin(90)").first, -1);
    const int before = CasGetAngleMode();
    SetFunctionUnit(2);  // degrees
    e->Evaluate();
    EXPECT_EQ(Str(e->DisplayText()), "EXPR=1");
    EXPECT_EQ(CasGetAngleMode(), before);
    // An algebra error becomes the value text, and the unit is still restored.
    ASSERT_EQ(Enter(*e, "[1,2]+[1,2,3]").first, -1);
    e->Evaluate();
    EXPECT_EQ(Str(e->DisplayText()), "EXPR=Invalid Dimension");
    EXPECT_EQ(CasGetAngleMode(), before);
}

TEST_F(GeoExpressionTest, RefusedTextsNameTheirFaultAndKeepThePreviousText) {
    Length("1", 0, 0, 3, 4);
    auto* point = Point(1, 2);
    Measure("4", new GeoMeasurePoint(point), GeoProp::Coordinates);
    GeoExpressionFigure* e = Expression("5");
    ASSERT_EQ(Enter(*e, "@1+1").first, -1);

    const struct {
        const char* text;
        int position;
        const char* error;
    } cases[] = {
        {"2*@5", 4, "Invalid Measurement @5"},
        {"@7", 2, "Invalid Measurement @7"},
        // A point's value needs its coordinate named.
        {"@4+1", 2, "Invalid Measurement @4"},
        {"@1+", -2, "Invalid Syntax"},
    };
    for (const auto& c : cases) {
        const auto [at, error] = Enter(*e, c.text);
        if (c.position >= 0) {
            EXPECT_EQ(at, c.position) << c.text;
        } else {
            EXPECT_GE(at, 0) << c.text;
        }
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(Str(e->PlainText()), "@1+1") << c.text;
        EXPECT_EQ(Str(e->CalculationText()), "approx((5)+1)") << c.text;
    }
}

TEST_F(GeoExpressionTest, ExpressionsReferToEachOtherOnlyWithoutALoop) {
    Length("1", 0, 0, 3, 4);
    GeoExpressionFigure* six = Expression("6");
    GeoExpressionFigure* five = Expression("5");
    ASSERT_EQ(Enter(*six, "@1*2").first, -1);
    ASSERT_EQ(Enter(*five, "@6+1").first, -1);
    EXPECT_EQ(Str(five->CalculationText()), "approx(((5)*2)+1)");
    EXPECT_TRUE(five->RefersTo(MbString("6")));
    EXPECT_FALSE(six->RefersTo(MbString("5")));

    const auto [at, error] = Enter(*six, "@5");
    EXPECT_EQ(at, 2);
    EXPECT_EQ(error, "Invalid Measurement @5");
    EXPECT_EQ(Str(six->PlainText()), "@1*2");

    // A loop that came in some other way is answered, not followed for ever.
    six->MutableRuns()[0].text = MbString("@5");
    six->MutableRuns()[0].figure.Assign(five);
    EXPECT_TRUE(six->RefersTo(MbString("1")));
    EXPECT_TRUE(five->RefersTo(MbString("nothing")));
}

TEST_F(GeoExpressionTest, DeletingAMeasurementDeletesTheExpressionsOnIt) {
    GeoMeasureFigure* one = Length("1", 0, 0, 3, 4);
    Length("2", 0, 0, 1, 0);
    GeoExpressionFigure* direct = Expression("3");
    GeoExpressionFigure* chained = Expression("4");
    GeoExpressionFigure* other = Expression("5");
    ASSERT_EQ(Enter(*direct, "@1").first, -1);
    ASSERT_EQ(Enter(*chained, "@3+1").first, -1);
    ASSERT_EQ(Enter(*other, "@2").first, -1);
    one->SetFlagsA(static_cast<std::uint16_t>(one->FlagsA() | kGeoADeleteMark));
    for (int pass = 0; pass < 3; ++pass) sheet_.PropagateDeletedAll();
    EXPECT_NE(direct->FlagsA() & kGeoADeleteMark, 0);
    EXPECT_NE(chained->FlagsA() & kGeoADeleteMark, 0);
    EXPECT_EQ(other->FlagsA() & kGeoADeleteMark, 0);
}

TEST_F(GeoExpressionTest, UndoSwapsTheTextBack) {
    Length("1", 0, 0, 3, 4);
    GeoExpressionFigure* e = Expression("2");
    ASSERT_EQ(Enter(*e, "@1").first, -1);
    e->SaveState();
    ASSERT_EQ(Enter(*e, "@1*3").first, -1);
    e->SwapState();
    EXPECT_EQ(Str(e->CalculationText()), "approx((5))");
    e->SwapState();
    EXPECT_EQ(Str(e->CalculationText()), "approx((5)*3)");
}

TEST_F(GeoExpressionTest, ACopyIsAMathTextShowingTheValue) {
    Length("1", 0, 0, 3, 4);
    GeoExpressionFigure* e = Expression("2");
    ASSERT_EQ(Enter(*e, "@1+1").first, -1);
    e->Evaluate();
    FigureList copies;
    GeoFigure* copy = e->CopyInto(copies);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->TypeCode(), 59);
    EXPECT_EQ(copies.First(), copy);
    EXPECT_NE(copy->FlagsA() & 4, 0);
    EXPECT_EQ(Str(static_cast<GeoMathTextFigure*>(copy)->BoxText()), "EXPR=6");
    copies.Clear();
}

std::vector<std::uint8_t> WriteList(const FigureList& list) {
    return test::WriteTwoPass([&](DataOutStream& out) { list.Write(out); }).bytes;
}

int ReadList(FigureList& read, const std::vector<std::uint8_t>& bytes) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.SetFactory(&GeoFigureStreamFactory());
    in.SwapMode(4);
    return read.Read(in, false, nullptr);
}

TEST_F(GeoExpressionTest, RunsReadBackWithTheirFigures) {
    Length("1", 0, 0, 3, 4);
    GeoExpressionFigure* six = Expression("6");
    GeoExpressionFigure* five = Expression("5");
    ASSERT_EQ(Enter(*six, "@1*2").first, -1);
    ASSERT_EQ(Enter(*five, "@6+@1").first, -1);
    const std::vector<std::uint8_t> bytes = WriteList(sheet_);

    FigureList read;
    ASSERT_EQ(ReadList(read, bytes), 0);
    GeoExpressionFigure* back = nullptr;
    for (GeoFigure* f : read.Visible())
        if (f->TypeCode() == 15 && f->GetLabel().EqualsCStr("5"))
            back = static_cast<GeoExpressionFigure*>(f);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Str(back->CalculationText()), "approx(((5)*2)+(5))");
    EXPECT_EQ(Str(back->PlainText()), "@6+@1");
    EXPECT_EQ(WriteList(read), bytes);
    read.DetachAll();
    read.Clear();
}

TEST_F(GeoExpressionTest, AStoredLoopOfReferencesIsRefused) {
    Length("1", 0, 0, 3, 4);
    GeoExpressionFigure* six = Expression("6");
    GeoExpressionFigure* five = Expression("5");
    ASSERT_EQ(Enter(*six, "@1").first, -1);
    ASSERT_EQ(Enter(*five, "@6").first, -1);
    six->MutableRuns()[0].text = MbString("@5");
    six->MutableRuns()[0].figure.Assign(five);
    const std::vector<std::uint8_t> bytes = WriteList(sheet_);
    six->MutableRuns().clear();

    FigureList read;
    EXPECT_NE(ReadList(read, bytes), 0);
    read.DetachAll();
    read.Clear();
}

}  // namespace
}  // namespace tl
