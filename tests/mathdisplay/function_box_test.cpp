// The function templates (delta, gamma, Heaviside, transforms, n-th
// derivative): texts, stored form, cursor order and their template builds.
#include <gtest/gtest.h>

#include "base/data_in_stream.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_function_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_stored.h"
#include "mathdisplay/mth_unary_box.h"
#include "mth_box_builders.h"
#include "support/pbm_golden.h"
#include "support/stream_test_support.h"

namespace tl::test {
namespace {

using MthFunction = MthBoxFixture;

RefHandle Fn(int kind, std::vector<const char*> texts) {
    std::vector<RefHandle> children;
    for (const char* t : texts) children.push_back(TextRun(t));
    return RefHandle(new MthFunctionBox(kind, std::move(children)));
}

std::string Linear(const RefHandle& box) {
    return MthBoxOf(box)->GetLinearText(nullptr).Text();
}

TEST_F(MthFunction, TextsAndStoredForm) {
    struct Case {
        RefHandle box;
        const char* text;
    };
    const Case cases[] = {
        {Fn(MthKind::kDelta, {"t"}), " delta(t)"},
        {Fn(MthKind::kDeltaOrder, {"t", "2"}), " delta(t,2)"},
        {Fn(MthKind::kDeltaOrder, {"t", ""}), " delta(t)"},
        {Fn(MthKind::kGamma, {"z"}), " gamma(z)"},
        {Fn(MthKind::kHeaviside, {"t"}), " heaviside(t)"},
        {Fn(MthKind::kFourier, {"f", "t", "w"}), " fourier(f,t,w)"},
        {Fn(MthKind::kInvFourier, {"f", "w", "t"}), " invfourier(f,w,t)"},
        {Fn(MthKind::kLaplace, {"f", "t", "s"}), " laplace(f,t,s)"},
        {Fn(MthKind::kInvLaplace, {"f", "s", "t"}), " invlaplace(f,s,t)"},
        {Fn(MthKind::kNthDeriv, {"f", "x", "3"}), "diff(f,x,3)"},
        {Fn(MthKind::kNthDeriv, {"f", "x", ""}), "diff(f,x,1)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Linear(c.box), c.text);
        const auto bytes =
            WriteTwoPass([&](DataOutStream& out) { MthBoxOf(c.box)->Write(out); }).bytes;
        DataInStream in;
        ReaderOver(in, bytes);
        const RefHandle back = MthReadBox(in);
        ASSERT_TRUE(back.IsSet()) << c.text;
        EXPECT_EQ(in.GetError(), 0);
        EXPECT_EQ(MthBoxOf(back)->Kind(), MthBoxOf(c.box)->Kind());
        EXPECT_EQ(Linear(back), c.text);
    }
}

TEST_F(MthFunction, CursorVisitsChildrenInStoredOrder) {
    const RefHandle box = Fn(MthKind::kLaplace, {"f", "t", "s"});
    auto* f = static_cast<MthFunctionBox*>(Place(box));
    // The children stand side by side after the name, in stored order.
    EXPECT_LT(f->ChildBox(0)->Bounds().right, f->ChildBox(1)->Bounds().left);
    EXPECT_LT(f->ChildBox(1)->Bounds().right, f->ChildBox(2)->Bounds().left);
    const std::vector<RefHandle> boxes{box, Fn(MthKind::kNthDeriv, {"f", "x", "3"})};
    for (const RefHandle& any : boxes) {
        // The n-th derivative shows its children elsewhere but keeps the order.
        f = static_cast<MthFunctionBox*>(Place(any));
        MthCursorPos pos(f, 0);
        std::vector<MthBox*> visited;
        for (int step = 0; step < 8 && !(pos == MthCursorPos(f, 1)); ++step) {
            ASSERT_EQ(f->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
            if (visited.empty() || visited.back() != pos.Box()) visited.push_back(pos.Box());
        }
        const std::vector<MthBox*> want{f->ChildBox(0), f->ChildBox(1), f->ChildBox(2), f};
        EXPECT_EQ(visited, want) << f->Kind();
    }
    // A point over a child finds it.
    const GuiRect& b = f->ChildBox(1)->Bounds();
    EXPECT_EQ(f->PositionAt(GuiPoint{b.left, static_cast<std::int16_t>(b.top + 2)}).Box(),
              f->ChildBox(1));
}

TEST_F(MthFunction, NthDerivativeShowsTheOrderOnDAndTheVariable) {
    const RefHandle box = Fn(MthKind::kNthDeriv, {"f", "x", "3"});
    auto* f = static_cast<MthFunctionBox*>(Place(box));
    MthBox* variable = f->ChildBox(1);
    MthBox* order = f->ChildBox(2);
    // "d" is 6 x 8, a one-letter run 6 x 9 with descent 1. The order's
    // bottom stands 6 below its "d"'s top, so "d" sits 3 below the order:
    // the upper line is 12 x 12, the lower ("d", "x", order) 18 x 12 under
    // the bar at row 12, which is 20 wide. The baseline lies half a letter
    // height less one below the bar (12 - 4 + 1), so the parentheses
    // (ascent 8) start at row 16 - 8 right of the stack.
    EXPECT_EQ(H(f), 25);
    EXPECT_EQ(f->Descent(), 9);
    EXPECT_EQ(order->Bounds().left, 1 + 4 + 6);
    EXPECT_EQ(order->Bounds().top, 0);
    EXPECT_EQ(variable->Bounds().left, 1 + 1 + 6);
    EXPECT_EQ(variable->Bounds().top, 16);
    EXPECT_EQ(f->Parenthesized()->Bounds().left, 1 + 20);
    EXPECT_EQ(f->Parenthesized()->Bounds().top, 8);
    EXPECT_TRUE(f->Parenthesized()->HasChild(f->ChildBox(0)));

    RecordingMathView view(W(f) + 2, H(f) + 2);
    f->Draw(view, 0);
    std::vector<GuiPoint> ds, threes;
    for (const auto& t : view.texts) {
        if (t.text == "d") ds.push_back(t.at);
        if (t.text == "3") threes.push_back(t.at);
    }
    const std::vector<GuiPoint> wantD{{1 + 4, 3 + 1}, {1 + 1, 16 + 1}};
    EXPECT_EQ(ds, wantD);
    // The order is drawn twice: raised after the upper "d" and after the
    // variable below the bar (d^3 over d x^3).
    ASSERT_EQ(threes.size(), 2u);
    EXPECT_EQ(threes[1].x - threes[0].x, 3);
    EXPECT_EQ(threes[1].y - threes[0].y, 13);
    // No name or commas of the function style.
    for (const auto& t : view.texts) EXPECT_NE(t.text, "diff") << t.text;
    EXPECT_EQ(view.Pixel(1, 12), 1);
    EXPECT_EQ(view.Pixel(19, 12), 1);
    EXPECT_EQ(view.Pixel(20, 12), 0);

    // Points: over the lower copy of the order finds the order itself.
    EXPECT_EQ(f->PositionAt(GuiPoint{16, 15}).Box(), order);
    EXPECT_EQ(f->PositionAt(GuiPoint{12, 3}).Box(), order);
    EXPECT_EQ(f->PositionAt(GuiPoint{10, 20}).Box(), variable);
    EXPECT_EQ(f->PositionAt(GuiPoint{30, 12}).Box(), f->ChildBox(0));

    // A clone has parentheses over its own function.
    const RefHandle clone(f->Clone());
    auto* c = static_cast<MthFunctionBox*>(Place(clone));
    EXPECT_TRUE(c->Parenthesized()->HasChild(c->ChildBox(0)));
    EXPECT_NE(c->ChildBox(0), f->ChildBox(0));
}

// A plain order and a tall one (a fraction) on both "d", and an empty order.
TEST_F(MthFunction, NthDerivativeDraws) {
    const RefHandle row = MthJoinRow({
        Fn(MthKind::kNthDeriv, {"f", "x", "3"}),
        RefHandle(new MthFunctionBox(
            MthKind::kNthDeriv,
            {TextRun("g"), TextRun("t"), Make<MthFractionBox>(TextRun("1"), TextRun("2"))})),
        Fn(MthKind::kNthDeriv, {"y", "x", ""}),
    });
    MthBox* box = Place(row, GuiPoint{1, 1});
    RecordingMathView view(W(box) + 2, H(box) + 2);
    box->Draw(view, 0);
    EXPECT_TRUE(MatchesGolden(view.Raster(), "mth_nth_derivative"));
}

TEST_F(MthFunction, TemplateBuildsPlaceTheCursor) {
    struct Case {
        int kind;
        int cursorChild;  // -1: the input itself
    };
    for (const Case c :
         {Case{MthKind::kFourier, 1}, Case{MthKind::kInvLaplace, 1}, Case{MthKind::kDeltaOrder, 1},
          Case{MthKind::kNthDeriv, 1}, Case{MthKind::kDelta, -1}, Case{MthKind::kGamma, -1},
          Case{MthKind::kHeaviside, -1}}) {
        MthFunctionTemplate builder(c.kind);
        const RefHandle input = TextRun("f");
        builder.TakeInput(input);
        MthCursorPos cursor;
        const RefHandle built = builder.Build(cursor);
        auto* f = static_cast<MthFunctionBox*>(MthBoxOf(built));
        ASSERT_EQ(f->Kind(), c.kind);
        EXPECT_EQ(f->ChildBox(0), MthBoxOf(input));
        EXPECT_EQ(cursor,
                  MthCursorPos(c.cursorChild < 0 ? MthBoxOf(input) : f->ChildBox(c.cursorChild), 0))
            << c.kind;
    }
}

}  // namespace
}  // namespace tl::test
