#include "apps/geometry/geo_labeller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

std::string Text(const MbString& s) { return s.Text(); }

std::vector<std::uint8_t> RecordOf(const LabelGenerator& generator) {
    return test::WriteTwoPass([&](DataOutStream& out) { generator.Write(out); }).bytes;
}

// Reads a labeller record under the stream version; answers the error.
std::int32_t ReadInto(GeoLabeller& labeller, std::vector<std::uint8_t> bytes, int version = 5) {
    DataInStream in;
    test::ReaderOver(in, std::move(bytes));
    in.SwapMode(static_cast<std::uint16_t>(version));
    labeller.Read(in);
    return in.GetError();
}

void PutU32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int shift = 24; shift >= 0; shift -= 8) v.push_back(static_cast<std::uint8_t>(x >> shift));
}

TEST(GeoLabeller, LetterNamesSkipTheLastLetterAsAFirstOfTwo) {
    const LabelLetterGenerator letters('A', 26);
    const struct {
        int index;
        const char* name;
    } rows[] = {{0, "A"},     {25, "Z"},    {26, "AA"},   {51, "AZ"},   {52, "BA"},
                {675, "YZ"},  {676, "AAA"}, {677, "AAB"}, {702, "ABA"}};
    for (const auto& row : rows) EXPECT_EQ(Text(letters.NameOf(row.index)), row.name) << row.index;
}

TEST(GeoLabeller, TheRToWGeneratorRunsOnToThreeLetters) {
    LabelLetterGenerator letters('r', 6);
    std::vector<std::string> names;
    for (int i = 0; i < 37; ++i) names.push_back(Text(letters.Next()));
    const std::vector<std::string> start = {"r", "s", "t", "u", "v", "w", "rr", "rs"};
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 8), start);
    EXPECT_EQ(names[35], "vw");
    EXPECT_EQ(names[36], "rrr");
}

TEST(GeoLabeller, FirstNamesOfTheKinds) {
    GeoLabeller labeller;
    EXPECT_EQ(Text(labeller.GetLabel(2)), "A");
    EXPECT_EQ(Text(labeller.GetLabel(3)), "L0");
    EXPECT_EQ(Text(labeller.GetLabel(8)), "1");
    EXPECT_EQ(Text(labeller.GetLabel(1)), "r");
    EXPECT_EQ(Text(labeller.GetLabel(0)), "v0");
    EXPECT_EQ(Text(labeller.GetLabel(99)), "v1");
    EXPECT_EQ(Text(labeller.Next()), "v2");
}

TEST(GeoLabeller, OnlyTheLastNameHandedOutComesBack) {
    GeoLabeller labeller;
    for (const char* expected : {"A", "B", "C"}) EXPECT_EQ(Text(labeller.GetLabel(2)), expected);
    labeller.Release(MbString("B"));
    EXPECT_EQ(Text(labeller.GetLabel(2)), "D");
    labeller.Release(MbString("D"));
    labeller.Release(MbString("C"));
    EXPECT_EQ(Text(labeller.GetLabel(2)), "C");

    // Numbers: the counter never falls below 1; "L" names take back only
    // their own decimal tail.
    EXPECT_EQ(Text(labeller.GetLabel(8)), "1");
    labeller.Release(MbString("1"));
    labeller.Release(MbString("0"));
    EXPECT_EQ(Text(labeller.GetLabel(8)), "1");
    EXPECT_EQ(Text(labeller.GetLabel(3)), "L0");
    for (const char* other : {"L", "Lx0", "C0", "L00x"}) labeller.Release(MbString(other));
    EXPECT_EQ(Text(labeller.GetLabel(3)), "L1");
}

TEST(GeoLabeller, TheCoordinateGeneratorsNeverMoveBack) {
    GeoLabeller labeller;
    for (int i = 0; i < 4; ++i) {
        labeller.GetLabel(6);
        labeller.GetLabel(7);
    }
    labeller.Release(MbString("x3"));
    labeller.Release(MbString("y3"));
    labeller.Reset();
    EXPECT_EQ(Text(labeller.GetLabel(6)), "x4");
    EXPECT_EQ(Text(labeller.GetLabel(7)), "y4");
    EXPECT_EQ(Text(labeller.GetLabel(2)), "A");
}

TEST(GeoLabeller, RecordRoundTripsEverySequence) {
    GeoLabeller labeller;
    for (int i = 0; i < 30; ++i) labeller.GetLabel(2);
    labeller.GetLabel(1);
    labeller.GetLabel(4);
    labeller.GetLabel(8);
    const std::vector<std::uint8_t> bytes = RecordOf(labeller);
    // Kind 3, then the "v" prefix record: kind 1, length 1, "v", counter 0.
    const std::vector<std::uint8_t> head = {0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 'v', 0, 0, 0, 0,
                                            // then "A" to "Z": kind 2, index 30, 'A', range 26
                                            0, 0, 0, 2, 0, 0, 0, 1, 'r', 0, 0, 0, 6, 0, 0, 0, 2, 0, 0, 0, 30, 'A', 0, 0, 0, 26};
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
    const std::vector<std::uint8_t> tail = {0, 0, 0, 4, 0, 0, 0, 2};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 8, bytes.end()), tail);

    GeoLabeller read;
    ASSERT_EQ(ReadInto(read, bytes), 0);
    EXPECT_EQ(RecordOf(read), bytes);
    EXPECT_EQ(Text(read.GetLabel(2)), "AE");
    EXPECT_EQ(Text(read.GetLabel(4)), "C1");
}

// The first two stream versions stored eight generators; the plain numbers
// start at 1.
TEST(GeoLabeller, AnOldRecordHasEightGeneratorsAndTheNumbersStartAtOne) {
    GeoLabeller written;
    for (int i = 0; i < 5; ++i) written.GetLabel(8);
    std::vector<std::uint8_t> bytes = RecordOf(written);
    bytes.resize(bytes.size() - 8);  // drop the ninth record
    bytes.push_back(0xEE);           // what follows the record stays unread
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.SwapMode(2);
    GeoLabeller read;
    read.Read(in);
    ASSERT_EQ(in.GetError(), 0);
    EXPECT_EQ(in.ReadByte(), 0xEE);
    EXPECT_EQ(Text(read.GetLabel(8)), "1");
}

// Records built by hand: a nested labeller is read once, one inside it is
// damaged data, and an unknown kind leaves the slot's own generator.
TEST(GeoLabeller, DamagedRecordsFailOrFallBackToTheDefaults) {
    std::vector<std::uint8_t> ninePrefixes;
    for (int i = 0; i < 9; ++i) {
        const std::vector<std::uint8_t> r = RecordOf(LabelCounterGenerator());
        ninePrefixes.insert(ninePrefixes.end(), r.begin(), r.end());
    }

    // Slot 2 holds an unknown kind 77 with no fields; the others are
    // counters at 5.
    std::vector<std::uint8_t> unknown;
    PutU32(unknown, 3);
    for (int i = 0; i < 9; ++i) {
        if (i == 2) {
            PutU32(unknown, 77);
        } else {
            PutU32(unknown, 4);
            PutU32(unknown, 5);
        }
    }
    GeoLabeller withUnknown;
    ASSERT_EQ(ReadInto(withUnknown, unknown), 0);
    EXPECT_EQ(Text(withUnknown.GetLabel(2)), "A");
    EXPECT_EQ(Text(withUnknown.GetLabel(3)), "5");

    std::vector<std::uint8_t> nested;
    PutU32(nested, 3);
    PutU32(nested, 3);  // slot 0: a labeller of nine counters
    nested.insert(nested.end(), ninePrefixes.begin(), ninePrefixes.end());
    for (int i = 1; i < 9; ++i) PutU32(nested, 4), PutU32(nested, 7);
    GeoLabeller withNested;
    ASSERT_EQ(ReadInto(withNested, nested), 0);
    EXPECT_EQ(RecordOf(withNested), nested);
    EXPECT_EQ(Text(withNested.GetLabel(0)), "1");
    EXPECT_EQ(Text(withNested.GetLabel(2)), "7");

    std::vector<std::uint8_t> deeper;
    PutU32(deeper, 3);
    PutU32(deeper, 3);
    PutU32(deeper, 3);
    deeper.insert(deeper.end(), ninePrefixes.begin(), ninePrefixes.end());
    GeoLabeller withDeeper;
    EXPECT_EQ(ReadInto(withDeeper, deeper), kStreamErrUnknownData);
    EXPECT_EQ(Text(withDeeper.GetLabel(2)), "A");

    for (std::uint32_t range : {0u, 1u, 200u}) {
        std::vector<std::uint8_t> bad;
        PutU32(bad, 3);
        PutU32(bad, 2);
        PutU32(bad, 0);
        bad.push_back('A');
        PutU32(bad, range);
        GeoLabeller withBadRange;
        EXPECT_EQ(ReadInto(withBadRange, bad), kStreamErrUnknownData) << range;
    }
}

}  // namespace
}  // namespace tl
