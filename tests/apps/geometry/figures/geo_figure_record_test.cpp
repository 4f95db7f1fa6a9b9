#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "apps/geometry/figures/geo_figure.h"
#include "base/stream_errors.h"
#include "figure_test_support.h"

namespace tl {
namespace {

using test::PlainFigure;
using test::ReadRecord;
using test::RecordOf;

enum Word { A, B, C };

struct FieldBit {
    Word word;
    int bit;
    int group;     // 1 or 2
    int position;  // from the first bit of the group
};

// Where each flag bit lies in the two groups, as the stored form orders them;
// multi-bit fields go most significant bit first.
const FieldBit kFields[] = {
    {A, 0, 1, 0},   {A, 1, 1, 1},   {A, 5, 1, 2},   {A, 4, 1, 3},   {A, 3, 1, 4},
    {A, 2, 1, 5},   {A, 7, 1, 6},   {A, 6, 1, 7},   {A, 8, 1, 8},   {B, 6, 1, 9},
    {A, 10, 1, 10}, {A, 11, 1, 11}, {B, 5, 1, 12},  {A, 15, 1, 13}, {A, 14, 1, 14},
    {A, 13, 1, 15},
    {B, 0, 2, 0},   {B, 1, 2, 1},   {B, 2, 2, 2},   {B, 3, 2, 3},   {B, 4, 2, 4},
    {A, 9, 2, 6},   {B, 9, 2, 9},   {B, 10, 2, 10}, {B, 11, 2, 11}, {B, 14, 2, 12},
    {B, 13, 2, 13}, {B, 12, 2, 14}, {B, 15, 2, 15}, {C, 0, 2, 16},  {C, 1, 2, 17},
    {C, 2, 2, 18},  {C, 3, 2, 19},
};

void SetOnly(GeoFigure& f, Word word, int bit) {
    f.SetFlagsA(0);
    f.SetFlagsB(0);
    f.SetFlagsC(0);
    const auto v = static_cast<std::uint16_t>(1u << bit);
    if (word == A) f.SetFlagsA(v);
    if (word == B) f.SetFlagsB(v);
    if (word == C) f.SetFlagsC(v);
}

// The group bits of a record: 16 of group 1 then 32 of group 2 (20 used).
std::vector<int> SetPositions(const std::vector<std::uint8_t>& r, int group) {
    std::vector<int> out;
    const int first = group == 1 ? 4 : 6;
    const int count = group == 1 ? 16 : 32;
    for (int p = 0; p < count; ++p) {
        if ((r[static_cast<std::size_t>(first + p / 8)] >> (7 - p % 8)) & 1) out.push_back(p);
    }
    return out;
}

TEST(GeoFigureRecord, EachFlagBitTakesItsPlaceInTheTwoGroups) {
    for (const FieldBit& field : kFields) {
        PlainFigure f(6);
        SetOnly(f, field.word, field.bit);
        const std::vector<std::uint8_t> r = RecordOf(f);
        ASSERT_EQ(r.size(), 4u + 2u + 4u + 4u);
        const char* name = "ABC";
        SCOPED_TRACE(testing::Message() << name[field.word] << " bit " << field.bit);
        EXPECT_EQ(SetPositions(r, field.group), std::vector<int>{field.position});
        EXPECT_TRUE(SetPositions(r, 3 - field.group).empty());

        // Back in, under a version that carries the area bit.
        PlainFigure back(6);
        ASSERT_EQ(ReadRecord(back, r, 3), 0);
        EXPECT_EQ(back.FlagsA(), f.FlagsA());
        EXPECT_EQ(back.FlagsB(), f.FlagsB());
        EXPECT_EQ(back.FlagsC(), f.FlagsC());
    }
}

TEST(GeoFigureRecord, TypeCodeLeadsAndTheLabelEnds) {
    PlainFigure f(13);
    GeoTrimName(f, MbString("AB"));
    const std::vector<std::uint8_t> r = RecordOf(f);
    const std::vector<std::uint8_t> head = {0, 0, 0, 13};
    const std::vector<std::uint8_t> tail = {0, 0, 0, 2, 'A', 'B'};
    ASSERT_EQ(r.size(), 4u + 6u + 6u);
    EXPECT_EQ(std::vector<std::uint8_t>(r.begin(), r.begin() + 4), head);
    EXPECT_EQ(std::vector<std::uint8_t>(r.end() - 6, r.end()), tail);
    PlainFigure back(13);
    ASSERT_EQ(ReadRecord(back, r), 0);
    EXPECT_STREQ(back.LabelText(), "AB");
    EXPECT_EQ(RecordOf(back), r);
}

TEST(GeoFigureRecord, BBits7And8AreReadButWrittenAsZero) {
    PlainFigure f(6);
    SetOnly(f, B, 7);
    f.SetFlagsB(f.FlagsB() | (1 << 8));
    std::vector<std::uint8_t> r = RecordOf(f);
    EXPECT_TRUE(SetPositions(r, 1).empty());
    EXPECT_TRUE(SetPositions(r, 2).empty());

    r[6] |= 0x01;  // positions 7 and 8 of group 2
    r[7] |= 0x80;
    PlainFigure back(6);
    ASSERT_EQ(ReadRecord(back, r), 0);
    EXPECT_EQ(back.FlagsB(), (1 << 7) | (1 << 8));
}

TEST(GeoFigureRecord, AreaBitIsReadOnlyAboveVersion2) {
    PlainFigure withArea(6);
    withArea.SetFlagsC(kGeoCAreaShown);
    PlainFigure without(6);
    const std::vector<std::uint8_t> set = RecordOf(withArea);
    const std::vector<std::uint8_t> clear = RecordOf(without);

    struct Case {
        int version;
        bool had;
        const std::vector<std::uint8_t>* record;
        bool expect;
    };
    const Case cases[] = {
        {2, true, &clear, true}, {2, false, &set, false}, {1, true, &clear, true},
        {3, true, &clear, false}, {3, false, &set, true},
    };
    for (const Case& c : cases) {
        PlainFigure f(6);
        f.SetFlagsC(c.had ? kGeoCAreaShown : 0);
        ASSERT_EQ(ReadRecord(f, *c.record, c.version), 0);
        EXPECT_EQ((f.FlagsC() & kGeoCAreaShown) != 0, c.expect) << "version " << c.version << " had " << c.had;
    }
}

TEST(GeoFigureRecord, NativeOrderFormReadsLittleEndianWordsAndMovesABit12) {
    // Type code 6, flags A 0x1009 (bit 12 set), B 0x8044, C 0x0004, label "P".
    const std::vector<std::uint8_t> r = {6, 0, 0, 0, 0x09, 0x10, 0x44, 0x80, 0x04, 0x00, 1, 0, 0, 0, 'P'};
    PlainFigure f(6);
    ASSERT_EQ(ReadRecord(f, r, 2, true), 0);
    EXPECT_EQ(f.FlagsA(), 0x0009);
    EXPECT_EQ(f.FlagsB(), 0x8044 | kGeoBLabelShown);
    EXPECT_EQ(f.FlagsC(), 0x0004);
    EXPECT_STREQ(f.LabelText(), "P");

    // Written back in that order, the label bit goes back to flags A bit 12,
    // so reading again keeps it.
    EXPECT_EQ(RecordOf(f, true), r);
    PlainFigure again(6);
    ASSERT_EQ(ReadRecord(again, r, 2, true), 0);
    EXPECT_EQ(again.FlagsB(), f.FlagsB());
}

TEST(GeoFigureRecord, ReadingClearsWeightSumAndDependentsAndTrimsTheLabel) {
    PlainFigure f(6);
    f.AddDependent(new PlainFigure);
    f.RecountWeight();
    ASSERT_NE(f.WeightSum(), 0);
    PlainFigure source(6);
    std::vector<std::uint8_t> r = RecordOf(source);
    // A stored label longer than a figure keeps.
    r.resize(r.size() - 4);
    for (std::uint8_t b : {0, 0, 0, 16}) r.push_back(b);
    for (int i = 0; i < 16; ++i) r.push_back(static_cast<std::uint8_t>('a' + i));
    ASSERT_EQ(ReadRecord(f, r), 0);
    EXPECT_EQ(f.WeightSum(), 0);
    EXPECT_EQ(f.Dependents(), nullptr);
    EXPECT_STREQ(f.LabelText(), "abcdefghijklmn");
}

TEST(GeoFigureRecord, DamagedRecordsGiveAStreamErrorAndLeaveTheFigure) {
    PlainFigure source(6);
    GeoTrimName(source, MbString("XY"));
    source.SetFlagsB(kGeoBSelected);
    const std::vector<std::uint8_t> good = RecordOf(source);

    std::vector<std::uint8_t> otherCode = good;
    otherCode[3] = 7;
    std::vector<std::uint8_t> cutInFlags(good.begin(), good.begin() + 7);
    std::vector<std::uint8_t> cutInLabel(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> badLength = good;
    badLength[good.size() - 6] = 0x80;  // a negative byte count

    for (const auto* r : {&otherCode, &cutInFlags, &badLength}) {
        PlainFigure f(6);
        EXPECT_NE(ReadRecord(f, *r), 0);
        EXPECT_EQ(f.FlagsB(), PlainFigure().FlagsB());
        EXPECT_STREQ(f.LabelText(), "");
    }
    PlainFigure f(6);
    EXPECT_NE(ReadRecord(f, cutInLabel), 0);
    EXPECT_STREQ(f.LabelText(), "");
}

}  // namespace
}  // namespace tl
