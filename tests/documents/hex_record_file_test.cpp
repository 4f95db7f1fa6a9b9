// The record file: number forms, raw blocks, the running sum and check byte,
// sticky failure, and saving whole or not at all.
#include <cstdint>
#include <string>

#include "documents/hex_record_file.h"
#include "support/host_fixture.h"

namespace tl {
namespace {

using HexRecordFileTest = test::HostFixture;

TEST_F(HexRecordFileTest, NumbersAreFixedWidthLowerCaseHexSummedByValue) {
    const std::string path = Path("numbers");
    CHexRecordFile f;
    ASSERT_TRUE(f.Open(path.c_str(), true));
    f.WriteWord(2);
    EXPECT_EQ(f.Sum(), 2);
    f.WriteLong(0x80000);
    EXPECT_EQ(f.Sum(), 10);
    f.WriteByte(0x1AB);      // the low 8 bits
    f.WriteWord(0xFFFF1234);  // the low 16 bits
    EXPECT_EQ(f.Sum(), static_cast<std::uint8_t>(10 + 0xAB + 0x12 + 0x34));
    EXPECT_TRUE(f.WriteRaw("Zz", 2));
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadText(path), "000200080000ab1234Zz");
}

TEST_F(HexRecordFileTest, CheckByteMakesTheWholeFileSumToZero) {
    const std::string path = Path("check");
    CHexRecordFile w;
    ASSERT_TRUE(w.Open(path.c_str(), true));
    w.WriteWord(0x0102);                 // 3
    w.WriteRaw("\x20\x10", 2);           // 0x30
    w.WriteByte(4);                      // the check record's tag: 0x33 + 4 = 0x37
    const std::uint8_t check = HexRecordNegateSum(w);
    EXPECT_EQ(check, 0xC9);
    w.WriteByte(check);
    ASSERT_TRUE(w.Close());
    EXPECT_EQ(ReadText(path), "0102\x20\x10" "04c9");

    CHexRecordFile r;
    ASSERT_TRUE(r.Open(path.c_str(), false));
    std::uint16_t word = 0;
    std::uint8_t raw[2], tag = 0, stored = 0;
    ASSERT_TRUE(r.ReadWord(&word) && r.ReadRaw(raw, 2) && r.ReadByte(&tag));
    EXPECT_EQ(HexRecordNegateSum(r), 0xC9);
    ASSERT_TRUE(r.ReadByte(&stored));
    EXPECT_EQ(stored, 0xC9);
    EXPECT_TRUE(r.AtEnd(false));
}

TEST_F(HexRecordFileTest, ReadsTakeEitherCaseAndSkipWhiteSpace) {
    const std::string path = Path("read");
    WriteText(path, "0a0A \n\t7fFF1 12345678x");
    CHexRecordFile f;
    ASSERT_TRUE(f.Open(path.c_str(), false));
    std::uint8_t a = 0, b = 0;
    std::uint16_t w = 0;
    std::uint32_t l = 0, l2 = 0;
    ASSERT_TRUE(f.ReadByte(&a) && f.ReadByte(&b));
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 10);
    ASSERT_TRUE(f.ReadWord(&w));
    EXPECT_EQ(w, 0x7FFF);
    ASSERT_TRUE(f.ReadLong(&l));  // one digit, ended by the blank
    EXPECT_EQ(l, 1u);
    ASSERT_TRUE(f.ReadLong(&l2));
    EXPECT_EQ(l2, 0x12345678u);
    EXPECT_EQ(f.Sum(), static_cast<std::uint8_t>(10 + 10 + 0x7F + 0xFF + 1 + 0x12 + 0x34 +
                                                 0x56 + 0x78));
    EXPECT_EQ(f.BytesLeft(), 1u);
    EXPECT_FALSE(f.ReadByte(&a));  // 'x' is no digit
    EXPECT_FALSE(f.IsOk());
}

TEST_F(HexRecordFileTest, StrictReadsTakeExactlyTheWidthInEitherCase) {
    const std::string path = Path("strict");
    WriteText(path, "0aFf12AbCdEf");
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"0aFf12AbCdEf", true},
        {" 0aFf12AbCdEf", false},  // a blank before a number
        {"0a Ff12AbCdEf", false},
        {"a", false},              // a short byte at the end
        {"0aFf12AbCdE", false},    // a short long at the end
        {"0aFf12Ab Cdef", false},  // a short long ended by a blank
    };
    for (const auto& c : cases) {
        WriteText(path, c.text);
        CHexRecordFile f;
        ASSERT_TRUE(f.Open(path.c_str(), false));
        f.SetStrict(true);
        std::uint8_t a = 0, b = 0;
        std::uint32_t l = 0;
        const bool ok = f.ReadByte(&a) && f.ReadByte(&b) && f.ReadLong(&l);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(a, 0x0A);
            EXPECT_EQ(b, 0xFF);
            EXPECT_EQ(l, 0x12ABCDEFu);
        }
    }
}

TEST_F(HexRecordFileTest, FailureSticks) {
    const std::string path = Path("sticky");
    WriteText(path, "zz0102");
    CHexRecordFile r;
    ASSERT_TRUE(r.Open(path.c_str(), false));
    std::uint8_t b = 0, raw[8];
    EXPECT_FALSE(r.ReadByte(&b));
    EXPECT_FALSE(r.ReadRaw(raw, 2));  // the bytes are there, but the file has failed
    r.Close();

    ASSERT_TRUE(r.Open(path.c_str(), false));
    EXPECT_FALSE(r.ReadRaw(raw, 0));
    EXPECT_FALSE(r.ReadRaw(raw, 1));
    ASSERT_TRUE(r.Open(path.c_str(), false));
    EXPECT_FALSE(r.ReadRaw(raw, 7));  // short
    EXPECT_FALSE(r.Open(Path("missing").c_str(), false));
    EXPECT_FALSE(r.IsOk());
}

TEST_F(HexRecordFileTest, AFailedWriteKeepsTheOldFile) {
    const std::string path = Path("doc");
    WriteText(path, "old contents");
    CHexRecordFile f;
    ASSERT_TRUE(f.Open(path.c_str(), true));
    f.WriteWord(2);
    EXPECT_FALSE(f.WriteRaw("x", 0));  // an empty block fails ...
    f.WriteWord(3);                    // ... and every later write does nothing
    EXPECT_FALSE(f.WriteRaw("x", 1));
    EXPECT_EQ(f.Sum(), 2);
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(ReadText(path), "old contents");
    EXPECT_EQ(Files(), std::vector<std::string>{"doc"});  // no temporary file left

    {
        CHexRecordFile dropped;  // never closed: nothing replaces the file
        ASSERT_TRUE(dropped.Open(path.c_str(), true));
        dropped.WriteWord(7);
    }
    EXPECT_EQ(ReadText(path), "old contents");
    EXPECT_EQ(Files(), std::vector<std::string>{"doc"});

    ASSERT_TRUE(f.Open(path.c_str(), true));
    f.WriteWord(7);
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadText(path), "0007");
    EXPECT_FALSE(f.Open(Path("no/such/folder").c_str(), true));
}

}  // namespace
}  // namespace tl
