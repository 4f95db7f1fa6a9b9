// Text, measurement and math-text figures on the 160 x 240 screen: number
// formats, value texts, pinning, copies and records; and attached angles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_angle_attachment.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_selection_measurer.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/setup_flags.h"
#include "gui/gui_container.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_text_box.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_registration.h"
#include "numbers/os_real_bytes.h"
#include "plot/views/plot_canvas.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

BcdValue Num(const char* digits) { return BcdValue(OsRealFromText(digits)); }
BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }
double Dbl(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }
std::string Str(const MbString& s) { return s.Text() != nullptr ? s.Text() : ""; }

constexpr double kPi = 3.14159265358979;

// A measurement whose value fails as the algebra does.
class FailingMeasurement : public GeoMeasurement {
public:
    bool IsNumeric() const override { return true; }
    void Value(BcdValue& out, GeoProp property) override {
        (void)out;
        (void)property;
        OsPokeSetupFlag(kFlagNumberMode, 2);
        throw std::runtime_error("algebra error");
    }
};

class TextFigureTest : public GuiLoopFixture {
protected:
    TextFigureTest() {
        BcdRegisterServices();
        BcdSetBackend(kBcdBackendHandheld);
        OsCopySetupFlags(savedFlags_);
        // Normal 1 and radians, no Geometry settings of their own.
        for (int flag : {kFlagNumberMode, kFlagNumberDetail, kFlagGeometry1, kFlagGeometry2}) OsPokeSetupFlag(flag, 0);
        OsPokeSetupFlag(kFlagNumberDetail, 1);
        OsPokeSetupFlag(kFlagAngleUnit, 1);
        target = Make<GuiContainer>(pm, GuiRect(0, 0, 159, 239), std::uint16_t(0));
        canvas = std::make_unique<PlotCanvas>(target, ViewBox(N(-10), N(-15), N(10), N(15)), 1);
    }
    ~TextFigureTest() override {
        held.DetachAll();
        held.Clear();
        OsRestoreSetupFlags(savedFlags_);
    }

    GeoPoint* Point(const char* x, const char* y) {
        auto* p = new GeoPoint(Num(x), Num(y));
        held.Append(p);
        return p;
    }
    // A segment from a to b whose normal is the left normal of b - a.
    template <class L = GeoSegment>
    L* Ended(GeoPoint* a, GeoPoint* b) {
        auto* l = new L;
        l->SetEnds(a, b);
        BcdPoint pa, pb;
        a->GetPoint(pa);
        b->GetPoint(pb);
        SetLineThrough(*l, pa, pb);
        held.Append(l);
        return l;
    }
    GeoLine* Line(int ax, int ay, int bx, int by) {
        auto* l = new GeoLine;
        SetLineThrough(*l, BcdPoint(N(ax), N(ay)), BcdPoint(N(bx), N(by)));
        held.Append(l);
        return l;
    }
    static void SetLineThrough(GeoShapeFigure& l, const BcdPoint& a, const BcdPoint& b) {
        const BcdPoint n = BcdPointSub(b, a).UnitLeftNormal();
        l.SetLine(n.x, n.y, BcdValue() - BcdDot(n, a));
    }
    static PlotObjectRef Measure(GeoMeasurement* m, GeoProp property) {
        PlotObjectRef ref;
        ref.Attach(m);
        ref->SetProperty(property);
        return ref;
    }
    GeoMeasureFigure* Shown(GeoMeasurement* m, GeoProp property, int attach = 0) {
        auto* f = new GeoMeasureFigure(Measure(m, property), BcdPoint(N(1), N(1)), attach);
        held.Append(f);
        return f;
    }
    // The mark and value of an attached angle on the pair.
    std::pair<GeoMeasureFigure*, GeoMeasureFigure*> AttachedAngle(GeoMeasurement* angle) {
        PlotObjectRef ref = Measure(angle, GeoProp::Angle);
        auto* mark = new GeoMeasureFigure(ref, BcdPoint(), kGeoAttachAngleMark);
        auto* value = new GeoMeasureFigure(ref, BcdPoint(), kGeoAttachAngleValue);
        held.Append(mark);
        held.Append(value);
        GeoLinkAngleFigures(*mark, *value);
        return {mark, value};
    }
    void Draw(GeoFigure& f) {
        BeginWholeScreen();
        f.Draw(*canvas);
        screen->EndDraw();
    }
    void ClearScreen() {
        BeginWholeScreen();
        screen->DrawRectangle(target, GuiRect(0, 0, 159, 239), GuiPen{0, 0, GuiPen::kFilled}, 1, kGuiModeCopy);
        screen->EndDraw();
    }
    bool Black(GuiPoint p) const { return test::PbmFromRaster(Raster()).Pixel(p.x, p.y) != 0; }
    int BlackCount() const {
        const test::PbmImage image = test::PbmFromRaster(Raster());
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) n += image.Pixel(x, y) != 0 ? 1 : 0;
        return n;
    }
    int Quadrant(const GeoMeasureFigure& mark) const {
        return static_cast<const GeoAngleMark*>(mark.Attachment())->Quadrant();
    }
    static std::vector<std::uint8_t> WriteList(const FigureList& list) {
        return test::WriteTwoPass([&](DataOutStream& out) { list.Write(out); }).bytes;
    }
    static std::int32_t ReadList(FigureList& into, const std::vector<std::uint8_t>& bytes) {
        DataInStream in;
        test::ReaderOver(in, bytes);
        in.SetFactory(&GeoFigureStreamFactory());
        in.SwapMode(4);
        return into.Read(in, false, nullptr);
    }

    FigureList held;
    GuiContainer* target = nullptr;
    std::unique_ptr<PlotCanvas> canvas;

private:
    std::uint8_t savedFlags_[kOsSetupFlagCount] = {};
};

// --- text and measurement figures --------------------------------------------

TEST_F(TextFigureTest, NumberFormatIsTheFiguresOwnOrTheGeometryFormat) {
    GeoTextFigure f(BcdPoint(N(0), N(0)));
    struct Case {
        int mode, digits;
        bool accepted;
        int storedMode, storedDigits;
    };
    const Case cases[] = {
        {1, 3, true, 1, 3},       {2, 0, true, 2, 0},   {3, 5, true, -999, -999},
        {-999, -999, true, -999, -999}, {4, 1, false, -999, -999}, {0, -1, false, -999, -999},
        {-999, 2, false, -999, -999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "," << c.digits);
        ASSERT_TRUE(f.SetNumberFormat(2, 4));
        if (c.accepted) ASSERT_TRUE(f.SetNumberFormat(3, 0));  // start from the reset format
        EXPECT_EQ(f.SetNumberFormat(c.mode, c.digits), c.accepted);
        int mode = 0, digits = 0;
        f.GetNumberFormat(mode, digits, false);
        if (c.accepted) {
            EXPECT_EQ(mode, c.storedMode);
            EXPECT_EQ(digits, c.storedDigits);
        } else {
            EXPECT_EQ(mode, 2);  // refused: nothing changed
            EXPECT_EQ(digits, 4);
        }
    }
    // Reset: the Geometry format only when asked for a default.
    f.ClearNumberFormat();
    OsPokeSetupFlag(kFlagNumberMode, 1);
    OsPokeSetupFlag(kFlagNumberDetail, 3);
    int mode = 0, digits = 0;
    f.GetNumberFormat(mode, digits, false);
    EXPECT_EQ(mode, -999);
    EXPECT_EQ(digits, -999);
    f.GetNumberFormat(mode, digits, true);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(digits, 3);
}

TEST_F(TextFigureTest, ValueTextsFollowTheMeasurementInTheFiguresFormat) {
    GeoSegment* tiny = Ended(Point("0", "0"), Point("0.00000000001", "0"));
    GeoSegment* five = Ended(Point("0", "0"), Point("3", "4"));
    GeoPoint* p = Point("1.5", "-2");
    struct Case {
        const char* name;
        GeoMeasurement* measurement;
        GeoProp property;
        const char* label;
        int mode, digits;
        const char* shown;
    };
    const Case cases[] = {
        {"length", new GeoMeasureSegment(five), GeoProp::Length, "Length: ", -999, -999, "Length: 5"},
        {"own format", new GeoMeasureSegment(five), GeoProp::Length, "", 1, 2, "5.00"},
        {"below 1e-10", new GeoMeasureSegment(tiny), GeoProp::Length, "", -999, -999, "0"},
        {"a point", new GeoMeasurePoint(p), GeoProp::Coordinates, "", -999, -999, "(1.5,-2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoMeasureFigure* f = Shown(c.measurement, c.property);
        f->SetLabelText(MbString(c.label));
        ASSERT_TRUE(f->SetNumberFormat(c.mode, c.digits));
        f->RebuildText();
        EXPECT_EQ(Str(f->DisplayText()), c.shown);
        // The format was the figure's alone.
        EXPECT_EQ(OsGetSetupFlag(kFlagNumberMode), 0);
        EXPECT_EQ(OsGetSetupFlag(kFlagNumberDetail), 1);
    }
    EXPECT_EQ(Str(Shown(new GeoMeasureSegment(five), GeoProp::Length)->ValueText12()), "5");
    EXPECT_EQ(Str(Shown(new GeoMeasurePoint(p), GeoProp::Coordinates)->ValueText12()), "(1.5,-2)");
}

TEST_F(TextFigureTest, AFailingValueLeavesTheFlagsAndTheBackEndAsTheyWere) {
    BcdSetBackend(kBcdBackendFallback);
    GeoMeasureFigure* f = Shown(new FailingMeasurement, GeoProp::Length);
    ASSERT_TRUE(f->SetNumberFormat(1, 4));
    EXPECT_THROW(f->RebuildText(), std::runtime_error);
    EXPECT_EQ(OsGetSetupFlag(kFlagNumberMode), 0);
    EXPECT_EQ(OsGetSetupFlag(kFlagNumberDetail), 1);
    EXPECT_EQ(BcdGetBackend(), kBcdBackendFallback);
    BcdSetBackend(kBcdBackendHandheld);
}

TEST_F(TextFigureTest, RecordsKeepNegativePinPixelsAndReadBackByteEqual) {
    auto* text = new GeoTextFigure(BcdPoint(N(1), N(2)));
    text->SetLabelText(MbString("Note"));
    text->SetPinPixel(GuiPoint{-5, 7});
    ASSERT_TRUE(text->SetNumberFormat(1, 2));
    GeoMeasureFigure* shown = Shown(new GeoMeasureSegment(Ended(Point("0", "0"), Point("3", "4"))), GeoProp::Length);
    shown->SetLabelText(MbString("Length: "));
    auto* math = new GeoMathTextFigure(BcdPoint(N(-1), N(1)), RefHandle(MthTextBox::FromString(MbString("x+1"))));

    FigureList list;
    list.Append(text);
    list.Append(math);
    list.Append(shown);
    const std::vector<std::uint8_t> bytes = WriteList(list);
    const std::uint8_t minusFiveThenSeven[] = {0xFF, 0xFF, 0xFF, 0xFB, 0, 0, 0, 7};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin(minusFiveThenSeven), std::end(minusFiveThenSeven)),
              bytes.end());
    list.DetachAll();
    list.Clear();

    FigureList read;
    ASSERT_EQ(ReadList(read, bytes), 0);
    ASSERT_EQ(read.Count(), 3);
    auto* t = dynamic_cast<GeoTextFigure*>(read.First());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->PinPixel().x, -5);
    EXPECT_EQ(Str(t->GetLabelText()), "Note");
    auto* m = dynamic_cast<GeoMeasureFigure*>(read.At(2));
    ASSERT_NE(m, nullptr);
    m->RebuildText();
    EXPECT_EQ(Str(m->DisplayText()), "Length: 5");
    EXPECT_EQ(Str(dynamic_cast<GeoMathTextFigure*>(read.At(1))->BoxText()), "x+1");
    EXPECT_EQ(WriteList(read), bytes);
    read.DetachAll();
    read.Clear();
}

TEST_F(TextFigureTest, APinnedTextKeepsItsPixelsWhenTheViewPans) {
    GeoTextFigure text(BcdPoint(N(2), N(3)));
    text.SetLabelText(MbString("AB"));
    Draw(text);
    const GuiPoint before = canvas->WorldToPixel(text.Position());
    text.SetPinned(*canvas, true);
    EXPECT_EQ(text.PinPixel(), before);

    canvas->SetViewBox(ViewBox(N(-5), N(-15), N(15), N(15)), 1);  // panned 5 to the right
    ClearScreen();
    Draw(text);
    EXPECT_EQ(canvas->WorldToPixel(text.Position()), before);
    EXPECT_NEAR(Dbl(text.Position().x), 7, 0.2);
    EXPECT_TRUE(text.TextBox().ContainsPoint(canvas->PixelToWorld(GuiPoint{static_cast<std::int16_t>(before.x + 2), static_cast<std::int16_t>(before.y + 2)})));

    text.MovePinned(10, 0);
    text.SetPinned(*canvas, false);
    EXPECT_FALSE(text.IsPinned());
    EXPECT_EQ(canvas->WorldToPixel(text.Position()), (GuiPoint{static_cast<std::int16_t>(before.x + 10), before.y}));
}

TEST_F(TextFigureTest, CopiesKeepTheirOwnTextAndPasteMeasurementsAsFixedText) {
    GeoTextFigure text(BcdPoint(N(1), N(1)));
    text.SetLabelText(MbString("hello"));
    text.SetPinned(*canvas, true);
    OsPokeSetupFlag(kFlagNumberMode, 1);
    OsPokeSetupFlag(kFlagNumberDetail, 3);
    FigureList copies;
    GeoFigure* copy = text.CopyInto(copies);
    EXPECT_EQ(text.CopyInto(copies), copy);  // memoised
    auto* t = dynamic_cast<GeoTextFigure*>(copy);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Str(t->GetLabelText()), "hello");
    EXPECT_TRUE(t->IsPinned());
    int mode = 0, digits = 0;
    t->GetNumberFormat(mode, digits, false);  // the format in force became its own
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(digits, 3);

    // CopyFrom on a measurement figure takes neither label, format nor pin.
    GeoMeasureFigure* shown = Shown(new GeoMeasureSegment(Ended(Point("0", "0"), Point("3", "4"))), GeoProp::Length);
    shown->SetLabelText(MbString("Length: "));
    shown->CopyFrom(text);
    EXPECT_EQ(Str(shown->GetLabelText()), "Length: ");
    EXPECT_FALSE(shown->IsPinned());
    shown->GetNumberFormat(mode, digits, false);
    EXPECT_EQ(mode, -999);

    shown->RebuildText();
    auto* pasted = dynamic_cast<GeoMathTextFigure*>(shown->CopyInto(copies));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(Str(pasted->BoxText()), "Length: 5.000");  // the Geometry format in force
    EXPECT_NE(pasted->FlagsB() & kGeoBSelected, 0);
    copies.Clear();
}

// --- attached angles -----------------------------------------------------------

TEST_F(TextFigureTest, TwoSegmentsFromOneEndGetAnArcInsideTheirAngle) {
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        GeoPoint* a = Point("0", "0");
        GeoSegment* along = Ended(a, Point("4", "0"));
        GeoSegment* up = Ended(a, Point("0", "3"));
        auto [mark, value] = AttachedAngle(swapped ? new GeoMeasureSegments(up, along)
                                                   : new GeoMeasureSegments(along, up));
        GeoAngleGeometry g;
        ASSERT_TRUE(GeoAngleAttachment::ComputeAngle(*mark, Quadrant(*mark), canvas.get(), g));
        EXPECT_NEAR(Dbl(g.startAngle), 0, 1e-9);
        EXPECT_NEAR(Dbl(g.endAngle), kPi / 2, 1e-9);
        EXPECT_NEAR(Dbl(GeoAngleAttachment::AngleValue(g)), kPi / 2, 1e-9);

        ClearScreen();
        Draw(*mark);
        const GuiPoint vertex = canvas->WorldToPixel(BcdPoint());
        const int r = 20;
        EXPECT_TRUE(Black(GuiPoint{static_cast<std::int16_t>(vertex.x + 14), static_cast<std::int16_t>(vertex.y - 14)}) ||
                    Black(GuiPoint{static_cast<std::int16_t>(vertex.x + 14), static_cast<std::int16_t>(vertex.y - 15)}) ||
                    Black(GuiPoint{static_cast<std::int16_t>(vertex.x + 15), static_cast<std::int16_t>(vertex.y - 14)}));
        EXPECT_FALSE(Black(GuiPoint{static_cast<std::int16_t>(vertex.x - r), static_cast<std::int16_t>(vertex.y + 1)}));
        EXPECT_FALSE(Black(GuiPoint{vertex.x, static_cast<std::int16_t>(vertex.y + r)}));
    }
}

TEST_F(TextFigureTest, DraggingTheArcIntoTheOppositeAngleTurnsTheValueWithIt) {
    auto [mark, value] = AttachedAngle(new GeoMeasureLines(Line(-1, -1, 1, 1), Line(-1, 1, 1, -1)));
    EXPECT_EQ(Quadrant(*mark), 0);
    Draw(*mark);
    Draw(*value);
    GeoAngleGeometry g;
    ASSERT_TRUE(GeoAngleAttachment::ComputeAngle(*mark, 0, nullptr, g));
    const BcdPoint opposite = BcdPointScale(g.middle, N(-1));
    mark->DragTo(g.middle, opposite);
    EXPECT_EQ(Quadrant(*mark), 3);

    Draw(*mark);
    Draw(*value);
    ASSERT_TRUE(GeoAngleAttachment::ComputeAngle(*mark, 3, nullptr, g));
    // Still 40 pixels out along the new middle direction.
    const BcdPoint at = value->Position();
    EXPECT_NEAR(Dbl(at.Length() * canvas->YScale()), 40, 1e-6);
    EXPECT_NEAR(Dbl(BcdDot(at, g.middle)) / Dbl(at.Length()), 1, 1e-9);

    // The value dragged keeps its offset from the middle when the arc turns back.
    value->DragTo(at, BcdPointAdd(at, BcdPoint(N(1), N(0))));
    const BcdValue offset = static_cast<const GeoAngleValue*>(value->Attachment())->OffsetAngle();
    mark->DragTo(g.middle, BcdPointScale(g.middle, N(-1)));
    EXPECT_EQ(Quadrant(*mark), 0);
    Draw(*mark);
    Draw(*value);
    ASSERT_TRUE(GeoAngleAttachment::ComputeAngle(*mark, 0, nullptr, g));
    EXPECT_NEAR(Dbl(BcdAngleBetween(g.middle, value->Position())), Dbl(offset), 1e-6);
}

TEST_F(TextFigureTest, AfterAZoomTheAttachedAngleKeepsItsPixelSizes) {
    GeoPoint* a = Point("1", "1");
    auto [mark, value] = AttachedAngle(new GeoMeasureSegments(Ended(a, Point("5", "1")), Ended(a, Point("3", "4"))));
    for (int half : {10, 3}) {
        SCOPED_TRACE(half);
        canvas->SetViewBox(ViewBox(N(-half), N(-half), N(half), N(half)), 1);
        Draw(*mark);
        Draw(*value);
        GeoAngleGeometry g;
        ASSERT_TRUE(GeoAngleAttachment::ComputeAngle(*mark, Quadrant(*mark), canvas.get(), g));
        const double scale = Dbl(canvas->YScale());
        EXPECT_NEAR(Dbl(g.radius) * scale, 20, 1e-6);
        EXPECT_NEAR(Dbl(BcdPointSub(value->Position(), g.vertex).Length()) * scale, 40, 1e-6);
        // The arm strokes reach 24 pixels: the mark's bounds do.
        const GuiRect bounds = canvas->BoxToPixelRect(static_cast<const GeoAngleMark*>(mark->Attachment())->Bounds());
        EXPECT_GE(bounds.right - canvas->WorldToPixel(g.vertex).x, 19);
    }
}

TEST_F(TextFigureTest, TheMiddleOfAnArcBisectsItAlsoAcrossTheXAxis) {
    // Lines at -60 and 30 degrees: some quadrant's arc runs through angle 0.
    GeoLine* l1 = Line(0, 0, 1, -2);
    GeoLine* l2 = Line(0, 0, 2, 1);
    auto [mark, value] = AttachedAngle(new GeoMeasureLines(l1, l2));
    bool wrapped = false;
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        GeoAngleGeometry g;
        ASSERT_TRUE(GeoAngleAttachment::ComputeAngle(*mark, q, nullptr, g));
        const double s = Dbl(g.startAngle), e = Dbl(g.endAngle), m = Dbl(g.middleAngle);
        if (e < s) {
            wrapped = true;
            EXPECT_NEAR(m, (s + e + 2 * kPi) / 2, 1e-9);
        }
        const double first = Dbl(BcdAngleBetween(BcdPointSub(g.start, g.vertex), BcdPointSub(g.middle, g.vertex)));
        const double second = Dbl(BcdAngleBetween(BcdPointSub(g.middle, g.vertex), BcdPointSub(g.end, g.vertex)));
        EXPECT_NEAR(first, second, 1e-9);
        EXPECT_LT(first, kPi / 2);
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(TextFigureTest, ParallelLinesHaveNoAngle) {
    auto [mark, value] = AttachedAngle(new GeoMeasureLines(Line(0, 0, 1, 1), Line(0, 1, 1, 2)));
    GeoAngleGeometry g;
    EXPECT_FALSE(GeoAngleAttachment::ComputeAngle(*mark, 0, canvas.get(), g));
    MbString text;
    EXPECT_FALSE(mark->Attachment()->ValueText(*mark, 12, text));
    ClearScreen();
    Draw(*mark);
    Draw(*value);
    ViewBox pick;
    EXPECT_TRUE(mark->Attachment()->PickBox(pick));
    EXPECT_EQ(pick.valid, 0u);
    EXPECT_EQ(mark->IntersectsView(ViewBox(N(-10), N(-10), N(10), N(10)), 0), 0);
    EXPECT_EQ(BlackCount(), 0) << "nothing drawn";
}

TEST_F(TextFigureTest, CopyingThePairPastesFixedTexts) {
    GeoPoint* a = Point("0", "0");
    auto [mark, value] = AttachedAngle(new GeoMeasureSegments(Ended(a, Point("4", "0")), Ended(a, Point("0", "3"))));
    value->SetLabelText(MbString("A: "));
    Draw(*mark);
    Draw(*value);
    EXPECT_EQ(Str(mark->GetLabelText()), "A: ");
    EXPECT_EQ(Str(value->DisplayText()), "A: 1.570796327");
    EXPECT_EQ(Str(mark->ValueText12()), "1.570796327");

    mark->SetFlagsB(static_cast<std::uint16_t>(mark->FlagsB() | kGeoBSelected));
    value->SetFlagsB(static_cast<std::uint16_t>(value->FlagsB() | kGeoBSelected));
    FigureList pasted;
    auto* fromMark = dynamic_cast<GeoMathTextFigure*>(mark->CopyInto(pasted));
    ASSERT_NE(fromMark, nullptr);
    EXPECT_EQ(Str(fromMark->BoxText()), "A: 1.570796327");
    EXPECT_EQ(value->CopyInto(pasted), nullptr);
    EXPECT_EQ(pasted.Count(), 1);
    pasted.Clear();
}

TEST_F(TextFigureTest, ThePairIsStoredWithItsPartnersAndQuadrant) {
    auto [mark, value] = AttachedAngle(new GeoMeasureLines(Line(-1, -1, 1, 1), Line(-1, 1, 1, -1)));
    Draw(*mark);
    Draw(*value);
    GeoAngleGeometry g;
    ASSERT_TRUE(GeoAngleAttachment::ComputeAngle(*mark, 0, nullptr, g));
    mark->DragTo(g.middle, BcdPointScale(g.middle, N(-1)));
    FigureList list;
    list.Append(mark);
    list.Append(value);
    const std::vector<std::uint8_t> bytes = WriteList(list);
    list.DetachAll();
    list.Clear();

    FigureList read;
    ASSERT_EQ(ReadList(read, bytes), 0);
    auto* m = dynamic_cast<GeoMeasureFigure*>(read.At(0));
    auto* v = dynamic_cast<GeoMeasureFigure*>(read.At(1));
    ASSERT_TRUE(m != nullptr && v != nullptr);
    EXPECT_TRUE(m->IsAngleMark());
    EXPECT_EQ(Quadrant(*m), 3);
    EXPECT_EQ(m->Attachment()->ValuePartner(), v);
    EXPECT_EQ(v->Attachment()->MarkPartner(), m);
    EXPECT_EQ(WriteList(read), bytes);
    read.DetachAll();
    read.Clear();
}

TEST_F(TextFigureTest, ThePenPrefersAnAngleArcOverTheLinesItSitsOn) {
    GeoPoint* a = Point("0", "0");
    GeoSegment* s = Ended(a, Point("4", "0"));
    auto [mark, value] = AttachedAngle(new GeoMeasureSegments(s, Ended(a, Point("0", "3"))));
    GeoSelectionMeasurer measurer(&held, kGeoPickAll);
    const ViewBox box(N(0), N(0), N(1), N(1));
    EXPECT_TRUE(measurer.Prefers(mark, s, box));
    EXPECT_FALSE(measurer.Prefers(value, s, box));
}

}  // namespace
}  // namespace tl
