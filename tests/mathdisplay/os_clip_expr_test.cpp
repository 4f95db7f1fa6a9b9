// The clipboard object of a 2D math expression: its kinds, its text and its
// stored form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/data_in_stream.h"
#include "gui/gui_picture.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/os_clip_expr.h"
#include "mth_box_builders.h"
#include "os/os_clip_store.h"
#include "support/stream_test_support.h"

namespace tl::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ClipExprTest = MthBoxFixture;

std::string TextOf(const OsClipData& clip) {
    MbString text;
    clip.GetText(text);
    return text.Text();
}

Bytes Stored(const OsClipData& clip) {
    TwoPassResult r = WriteTwoPass([&](DataOutStream& out) { OsWriteClip(clip, out); });
    EXPECT_EQ(r.error, 0);
    return r.bytes;
}

std::unique_ptr<OsClipData> Read(const Bytes& bytes) {
    DataInStream in;
    ReaderOver(in, bytes);
    return OsReadClip(in);
}

TEST_F(ClipExprTest, LineBreakKindsFollowTextRunsReachedThroughRows) {
    struct Case {
        const char* name;
        RefHandle tree;
        bool lineBreak;
    };
    const Case cases[] = {
        {"plain row", MthJoinRow(TextRun("a"), Make<MthParenBox>(TextRun("b"))), false},
        {"run ending with 13", TextRun("a\r"), true},
        {"13 inside a run", TextRun("a\rb"), false},
        {"row whose last run ends with 13",
         MthJoinRow({Make<MthParenBox>(TextRun("x")), TextRun("y\r")}), true},
        {"row inside a row",
         MthJoinRow(Make<MthParenBox>(TextRun("x")),
                    MthJoinRow(TextRun("p\r"), Make<MthParenBox>(TextRun("q")))),
         true},
        {"13 only inside another kind of box",
         MthJoinRow(TextRun("a"), Make<MthParenBox>(TextRun("b\r"))), false},
    };
    for (const Case& c : cases) {
        OsClipExpr clip(c.tree);
        for (int kind : {OsClipKind::kText, OsClipKind::kExpr, OsClipKind::kPicture})
            EXPECT_TRUE(clip.IsKind(kind)) << c.name << " kind " << kind;
        EXPECT_FALSE(clip.IsKind(OsClipKind::kHoldsData)) << c.name;
        EXPECT_EQ(clip.IsKind(OsClipKind::kTextWithLineBreak), c.lineBreak) << c.name;
        EXPECT_EQ(clip.IsKind(OsClipKind::kExprWithLineBreak), c.lineBreak) << c.name;
    }
}

TEST_F(ClipExprTest, TextIsTheLinearTextUnlessTheTreeFailsTheCheck) {
    const RefHandle tree =
        MthJoinRow(TextRun("2+"), Make<MthFractionBox>(TextRun("x"), TextRun("y")));
    OsClipExpr clip(tree);
    const std::string linear = MthBoxOf(tree)->GetLinearText(nullptr).Text();
    ASSERT_FALSE(linear.empty());
    EXPECT_EQ(TextOf(clip), linear);

    MbString plain;
    OsClipExpr(TextRun("a\tb")).GetPlainText(plain);
    EXPECT_STREQ(plain.Text(), "a b");

    // A tree the checker refuses: the evaluated text when there is a service
    // for it, else nothing.
    OsClipExpr bad(MthJoinRow(TextRun("a"), Struct({TextRun("b")}, MthKind::kBinary)));
    OsClipHooks().evalToText = nullptr;
    EXPECT_EQ(TextOf(bad), "");
    static std::string evaluated;
    OsClipHooks().evalToText = [](MbString& line) {
        evaluated = line.Text();
        line = MbString("42");
        return 1;
    };
    EXPECT_EQ(TextOf(bad), "42");
    EXPECT_EQ(evaluated, MthBoxOf(bad.Tree())->GetLinearText(nullptr).Text());
    EXPECT_EQ(TextOf(clip), linear);
    OsClipHooks().evalToText = nullptr;
}

TEST_F(ClipExprTest, DispatchHandsOutTheTreeAndIgnoresOtherCodes) {
    const RefHandle tree = MthJoinRow(TextRun("a\r"), Make<MthParenBox>(TextRun("b")));
    OsClipExpr clip(tree);
    RefHandle out;
    EXPECT_EQ(clip.Dispatch(&out, OsClipKind::kExprWithLineBreak), 0);
    EXPECT_EQ(out.Raw(), tree.Raw());
    MbString text("old");
    EXPECT_EQ(clip.Dispatch(&text, OsClipKind::kText), 0);
    EXPECT_EQ(std::string(text.Text()), TextOf(clip));
    EXPECT_EQ(clip.Dispatch(&text, 5), 0);
    EXPECT_EQ(clip.Dispatch(&text, 12), 12);
    EXPECT_EQ(std::string(text.Text()), TextOf(clip));
}

TEST_F(ClipExprTest, RendersItsExpressionAsAPicture) {
    const RefHandle tree = Make<MthFractionBox>(TextRun("x"), TextRun("y"));
    OsClipExpr clip(tree);
    GuiPicture picture(3, 3);
    EXPECT_EQ(clip.Dispatch(&picture, OsClipKind::kPicture), 0);
    ASSERT_NE(picture.Bitmap(), nullptr);

    // The same tree laid out on its own: the picture has its size and its ink.
    RefHandle copy;
    tree.DetachedCopy(copy);
    const MthBox* placed = Place(copy);
    EXPECT_EQ(picture.Width(), placed->Bounds().Width());
    EXPECT_EQ(picture.Height(), placed->Bounds().Height());
    int ink = 0;
    for (std::uint32_t i = 0; i < picture.Size(); ++i)
        ink += __builtin_popcount(picture.Bitmap()->data[i]);
    EXPECT_GT(ink, 0);

    // Nothing to draw: the picture is emptied.
    OsClipData().Dispatch(&picture, OsClipKind::kPicture);
    EXPECT_EQ(picture.Bitmap(), nullptr);
}

TEST_F(ClipExprTest, StoredAndReadAgainGivesTheSameLinearText) {
    struct Case {
        RefHandle tree;
        std::uint8_t kind;
    };
    const Case cases[] = {
        {MthJoinRow(TextRun("2+"), Make<MthFractionBox>(TextRun("x"), TextRun("y"))), 1},
        {MthJoinRow(Make<MthParenBox>(TextRun("x")), TextRun("y\r")), 9},
    };
    for (const Case& c : cases) {
        OsClipExpr clip(c.tree);
        const Bytes bytes = Stored(clip);
        ASSERT_GE(bytes.size(), 5u);
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(bytes[1], 1);
        EXPECT_EQ(bytes[2], 0);
        EXPECT_EQ(bytes[3], c.kind);
        std::unique_ptr<OsClipData> back = Read(bytes);
        auto* expr = dynamic_cast<OsClipExpr*>(back.get());
        ASSERT_NE(expr, nullptr);
        EXPECT_EQ(TextOf(*expr), TextOf(clip));
        EXPECT_EQ(expr->IsKind(OsClipKind::kExprWithLineBreak), c.kind == 9);
        // Every shorter record is refused without a crash.
        for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_EQ(Read(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n))),
                      nullptr)
                << "cut to " << n;
    }
    // An invalid kind byte inside the tree.
    EXPECT_EQ(Read({0, 1, 0, 1, 99}), nullptr);
}

}  // namespace
}  // namespace tl::test
