// The stored form of box trees: rows as balanced pairs, the text run's font
// flag, the reader's families and its errors on hostile records.
#include <gtest/gtest.h>

#include <functional>

#include "base/data_in_stream.h"
#include "base/stream_errors.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_stored.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mth_box_builders.h"
#include "numbers/bcd_text.h"
#include "support/stream_test_support.h"

namespace tl::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using MthStored = MthBoxFixture;

Bytes Store(const RefHandle& box) {
    TwoPassResult result = WriteTwoPass([&](DataOutStream& out) { MthBoxOf(box)->Write(out); });
    EXPECT_EQ(result.error, 0);
    return result.bytes;
}

struct ReadResult {
    RefHandle box;
    std::int32_t error = 0;
};

ReadResult Load(const Bytes& bytes, bool checked = false) {
    DataInStream in;
    ReaderOver(in, bytes);
    ReadResult r;
    r.box = checked ? MthReadBoxChecked(in) : MthReadBox(in);
    r.error = in.GetError();
    return r;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Distinct children that a row keeps apart.
RefHandle Leaf(const char* text) {
    return Make<MthParenBox>(TextRun(text));
}

TEST_F(MthStored, RowsAreBalancedPairs) {
    const RefHandle a = Leaf("a"), b = Leaf("b"), c = Leaf("c"), d = Leaf("d"), e = Leaf("e");
    const Bytes one{1};
    EXPECT_EQ(Store(MthJoinRow({a, b, c})), Cat({one, Store(a), one, Store(b), Store(c)}));
    EXPECT_EQ(Store(MthJoinRow({a, b, c, d, e})),
              Cat({one, one, Store(a), Store(b), one, Store(c), one, Store(d), Store(e)}));
    EXPECT_EQ(Store(MthJoinRow({a, b})), Cat({one, Store(a), Store(b)}));
}

TEST_F(MthStored, RowsComeBackFlatAndNormalised) {
    const RefHandle row = MthJoinRow({Leaf("a"), TextRun("xy"), Leaf("b"), Leaf("c"), Leaf("d")});
    const ReadResult r = Load(Store(row));
    ASSERT_EQ(r.error, 0);
    ASSERT_EQ(MthBoxOf(r.box)->Kind(), MthKind::kRow);
    EXPECT_EQ(MthAsRow(MthBoxOf(r.box))->ChildCount(), 5);
    EXPECT_EQ(TextOf(r.box), TextOf(row));
    EXPECT_EQ(Store(r.box), Store(row));
    // Two halves that merge give the one run, not a row around it.
    const ReadResult merged = Load(Cat({Bytes{1}, Store(TextRun("a")), Store(TextRun("b"))}));
    EXPECT_EQ(MthBoxOf(merged.box)->Kind(), MthKind::kText);
    EXPECT_EQ(TextOf(merged.box), "ab");
}

TEST_F(MthStored, ShortRowsArePaddedWithEmptyRuns) {
    const RefHandle empty = TextRun("");
    const RefHandle child = Leaf("a");
    // A row of one child only arises from a hand-made tree: normalising
    // leaves a row's child in place when nothing else is there.
    const RefHandle single = MthJoinRow(child, TextRun(""));
    ASSERT_EQ(MthAsRow(MthBoxOf(single))->ChildCount(), 1);
    EXPECT_EQ(Store(single), Cat({Bytes{1}, Store(empty), Store(child)}));
    const ReadResult one = Load(Store(single));
    EXPECT_EQ(MthBoxOf(one.box)->Kind(), MthKind::kParen);

    const RefHandle none = MthJoinRow(TextRun(""), TextRun(""));
    const ReadResult zero = Load(Cat({Bytes{1}, Store(empty), Store(empty)}));
    ASSERT_EQ(zero.error, 0);
    EXPECT_EQ(MthBoxOf(zero.box)->Kind(), MthKind::kText);
    EXPECT_EQ(MthBoxOf(zero.box)->Length(), 0);
    EXPECT_EQ(MthBoxOf(Load(Store(none)).box)->Length(), 0);
}

TEST_F(MthStored, TextRunLayoutAndFontFlag) {
    // Font 25 is font 18 here: flag 0.
    EXPECT_EQ(Store(TextRun("ab")), (Bytes{2, 1, 0, 0, 0, 0, 2, 'a', 'b'}));
    // Another font than 18 and the default one: flag 1, read back as font 26.
    GuiSetFontEntry(18, nullptr);
    ASSERT_NE(GuiGetFont(kMthFontId), GuiGetFont(18));
    ASSERT_NE(GuiGetFont(kMthFontId), GuiDefaultFont());
    EXPECT_EQ(Store(TextRun("ab"))[2], 1);
    const ReadResult r = Load(Bytes{2, 9, 7, 0, 0, 0, 1, 'q'});
    ASSERT_EQ(r.error, 0);
    EXPECT_TRUE(AsRun(r.box)->UsesAltFont());
    EXPECT_FALSE(AsRun(Load(Bytes{2, 9, 0, 0, 0, 0, 1, 'q'}).box)->UsesAltFont());
    // Tabs become blanks.
    EXPECT_STREQ(AsRun(Load(Bytes{2, 1, 0, 0, 0, 0, 2, 'a', '\t'}).box)->Text().Text(), "a ");
}

TEST_F(MthStored, WrapRowAppendsItsCharacterToTheFirstHalf) {
    const RefHandle root = Make<MthSqrtBox>(TextRun("2"));
    const ReadResult r = Load(Cat({Bytes{24, 'z'}, Store(TextRun("ab")), Store(root)}));
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(MthBoxOf(r.box)->Kind(), MthKind::kRow);
    EXPECT_STREQ(MthBoxOf(r.box)->GetLinearText(nullptr).Text(), "abz\xEE\x50(2)");
    // An empty first half still receives the character.
    const ReadResult alone = Load(Cat({Bytes{24, 'z'}, Store(TextRun("")), Store(root)}));
    EXPECT_STREQ(MthBoxOf(alone.box)->GetLinearText(nullptr).Text(), "z\xEE\x50(2)");
}

TEST_F(MthStored, EveryKindSurvivesAStoreAndRead) {
    BcdReal value{};
    BcdFromText("2.5", value);
    const std::function<RefHandle()> makers[] = {
        [] { return TextRun("x+1"); },
        [&] { return RefHandle(MthValueTextBox::FromTextAndValue(MbString("2.50"), value)); },
        [] {
            return MthJoinRow({TextRun("a"), Leaf("b"), TextRun("c")});
        },
        [] { return Make<MthFractionBox>(TextRun("1"), TextRun("x")); },
        [] { return Make<MthSqrtBox>(TextRun("2")); },
        [] { return Make<MthParenBox>(TextRun("a")); },
        [] { return Make<MthAbsBox>(TextRun("-3")); },
        [] { return Make<MthPowerBox>(TextRun("2")); },
        [] { return Make<MthRootBox>(TextRun("x"), TextRun("3")); },
        [] { return Make<MthDerivBox>(TextRun("f"), TextRun("x")); },
        [] { return Make<MthBracketBox>(TextRun("1")); },
        [] { return Make<MthBraceBox>(TextRun("1")); },
        [] { return Make<MthSimulEqBox>(TextRun("x=1"), TextRun("x")); },
        [] { return Make<MthLogBaseBox>(TextRun("8"), TextRun("2")); },
        [] {
            return Make<MthFractionBox>(Make<MthSqrtBox>(TextRun("")),
                                        Make<MthRootBox>(TextRun(""), TextRun("")));
        },
    };
    for (const auto& make : makers) {
        const RefHandle box = make();
        const Bytes stored = Store(box);
        const ReadResult r = Load(stored);
        ASSERT_EQ(r.error, 0) << TextOf(box);
        ASSERT_TRUE(r.box.IsSet());
        EXPECT_EQ(MthBoxOf(r.box)->Kind(), MthBoxOf(box)->Kind());
        EXPECT_STREQ(MthBoxOf(r.box)->GetLinearText(nullptr).Text(),
                     MthBoxOf(box)->GetLinearText(nullptr).Text());
        EXPECT_EQ(Store(r.box), stored) << TextOf(box);
    }
    const ReadResult v =
        Load(Store(RefHandle(MthValueTextBox::FromTextAndValue(MbString("2.50"), value))));
    EXPECT_EQ(
        std::memcmp(&static_cast<MthValueTextBox*>(MthBoxOf(v.box))->Value(), &value, sizeof value),
        0);
}

TEST_F(MthStored, InvalidKindBytesGiveAnEmptyRunAndError415) {
    // 5 and 12 are abstract bases; 22 and 23 name no box.
    for (std::uint8_t kind : {0, 5, 12, 22, 23, 37, 255}) {
        const ReadResult r = Load(Bytes{kind, 1, 2, 3});
        EXPECT_EQ(r.error, kStreamErrCopyWindow) << int{kind};
        ASSERT_TRUE(r.box.IsSet()) << int{kind};
        EXPECT_EQ(MthBoxOf(r.box)->Kind(), MthKind::kText);
        EXPECT_EQ(MthBoxOf(r.box)->Length(), 0);
    }
    // Inside a structure the error ends the read.
    EXPECT_FALSE(Load(Bytes{3, 5, 2, 1, 0, 0, 0, 0, 0}).box.IsSet());
}

TEST_F(MthStored, BadTextLengthsAndTruncationFail) {
    const ReadResult negative = Load(Bytes{2, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(negative.error, kStreamErrShortRead);
    EXPECT_FALSE(negative.box.IsSet());
    // Longer than any run: refused before anything is allocated.
    const ReadResult huge = Load(Bytes{2, 1, 0, 0, 0, 0x80, 0x00, 'a'});
    EXPECT_EQ(huge.error, kStreamErrCopyWindow);
    EXPECT_FALSE(huge.box.IsSet());
    // A fraction cut after its numerator: none, and the checked reader says 95.
    const Bytes whole = Store(Make<MthFractionBox>(TextRun("1"), TextRun("2")));
    const Bytes cut(whole.begin(), whole.begin() + 9);
    EXPECT_FALSE(Load(cut).box.IsSet());
    const ReadResult checked = Load(cut, true);
    EXPECT_FALSE(checked.box.IsSet());
    EXPECT_EQ(checked.error, kStreamErrNoMemory);
    EXPECT_FALSE(Load(Bytes{}).box.IsSet());
}

TEST_F(MthStored, NestingDeeperThanTheLimitFails) {
    auto nested = [](int depth) {
        Bytes bytes(static_cast<std::size_t>(depth), MthKind::kParen);
        const Bytes run{2, 1, 0, 0, 0, 0, 1, 'x'};
        bytes.insert(bytes.end(), run.begin(), run.end());
        return bytes;
    };
    const ReadResult deepest = Load(nested(kMthMaxReadDepth));
    EXPECT_EQ(deepest.error, 0);
    EXPECT_TRUE(deepest.box.IsSet());
    const ReadResult tooDeep = Load(nested(kMthMaxReadDepth + 1));
    EXPECT_EQ(tooDeep.error, kStreamErrCopyWindow);
    EXPECT_FALSE(tooDeep.box.IsSet());
}

}  // namespace
}  // namespace tl::test
