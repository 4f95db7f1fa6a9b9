// The function templates (delta, gamma, Heaviside, transforms, n-th
// derivative): texts, stored form, cursor order and their template builds.
#include <gtest/gtest.h>

#include "base/data_in_stream.h"
#include "mathdisplay/mth_function_box.h"
#include "mathdisplay/mth_stored.h"
#include "mth_box_builders.h"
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
    MthCursorPos pos(f, 0);
    std::vector<MthBox*> visited;
    for (int step = 0; step < 8 && !(pos == MthCursorPos(f, 1)); ++step) {
        ASSERT_EQ(f->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
        if (visited.empty() || visited.back() != pos.Box()) visited.push_back(pos.Box());
    }
    const std::vector<MthBox*> want{f->ChildBox(0), f->ChildBox(1), f->ChildBox(2), f};
    EXPECT_EQ(visited, want);
    // A point over a child finds it.
    const GuiRect& b = f->ChildBox(1)->Bounds();
    EXPECT_EQ(f->PositionAt(GuiPoint{b.left, static_cast<std::int16_t>(b.top + 2)}).Box(),
              f->ChildBox(1));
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
