#include "base/bit_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct VectorSink : ByteSink {
    void WriteByte(std::uint8_t b) override { bytes.push_back(b); }
    Bytes bytes;
};

struct VectorSource : ByteSource {
    explicit VectorSource(Bytes b) : bytes(std::move(b)) {}
    std::uint8_t ReadByte() override { return pos < bytes.size() ? bytes[pos++] : 0; }
    Bytes bytes;
    std::size_t pos = 0;
};

TEST(BitWriter, ValuesFillBytesAndFlushPadsTheBlock) {
    VectorSink sink;
    BitWriter w(&sink);
    ASSERT_TRUE(w.SetBlockSize(4));
    w.Put(5, 3);
    w.Put(1, 7);
    w.Flush();
    EXPECT_EQ(sink.bytes, (Bytes{0xA0, 0x40, 0x00, 0x00}));
    EXPECT_EQ(w.BlockFill(), 0);
}

// A value that does not fit in the rest of the block starts the next block;
// the reader skips the same padding.
TEST(BitWriter, ValuesNeverStraddleABlockAndTheReaderFollows) {
    const std::pair<std::uint32_t, int> values[] = {{0x12, 8}, {0x34, 8},   {0x56, 8},
                                                    {0x3, 2},  {0xABC, 12}, {1, 1}};
    VectorSink sink;
    BitWriter w(&sink);
    w.SetBlockSize(4);
    for (auto [v, n] : values) w.Put(v, n);
    w.Flush();
    EXPECT_EQ(sink.bytes, (Bytes{0x12, 0x34, 0x56, 0xC0, 0xAB, 0xC8, 0x00, 0x00}));

    VectorSource source(sink.bytes);
    BitReader r(&source);
    r.SetBlockSize(4);
    for (auto [v, n] : values) EXPECT_EQ(r.Get(n), v) << n;
}

TEST(BitWriter, WideValuesRoundTrip) {
    VectorSink sink;
    BitWriter w(&sink);
    w.SetBlockSize(8);
    w.Put(0xDEADBEEF, 32);
    w.Put(0x5, 4);
    w.Flush();
    EXPECT_EQ(sink.bytes.size(), 8u);
    VectorSource source(sink.bytes);
    BitReader r(&source);
    r.SetBlockSize(8);
    EXPECT_EQ(r.Get(32), 0xDEADBEEFu);
    EXPECT_EQ(r.Get(4), 0x5u);
}

// A zero block size would make padding run forever: it is refused, and until
// a size is set the block is one byte.
TEST(BitWriter, RefusesBlockSizesThatAreNotPowersOfTwo) {
    VectorSink sink;
    BitWriter w(&sink);
    w.Put(1, 1);
    w.Flush();
    EXPECT_EQ(sink.bytes, (Bytes{0x80}));
    EXPECT_FALSE(w.SetBlockSize(0));
    EXPECT_FALSE(w.SetBlockSize(6));
    EXPECT_FALSE(w.SetBlockSize(-4));
    EXPECT_EQ(w.BlockSize(), 0);
    ASSERT_TRUE(w.SetBlockSize(8));
    w.Put(0xFF, 8);
    EXPECT_FALSE(w.SetBlockSize(0));
    EXPECT_EQ(w.BlockSize(), 8);
    w.Flush();
    EXPECT_EQ(sink.bytes.size(), 9u);

    VectorSource source({0xA0, 0xFF});
    BitReader r(&source);
    EXPECT_FALSE(r.SetBlockSize(0));
    EXPECT_EQ(r.Get(3), 5u);
    EXPECT_EQ(r.Get(8), 0xFFu);  // does not fit the rest of the byte: next byte
}

TEST(BitReader, BitsLeftInBlockAndReset) {
    VectorSource source({0xFF, 1, 2, 3, 0x80});
    BitReader r(&source);
    r.SetBlockSize(4);
    EXPECT_EQ(r.BitsLeftInBlock(), 32);
    r.Get(3);
    EXPECT_EQ(r.BitsLeftInBlock(), 29);
    r.Reset();
    EXPECT_EQ(source.pos, 4u);
    EXPECT_EQ(r.BitsLeftInBlock(), 32);
    EXPECT_EQ(r.Get(1), 1u);
}

struct CaptureOwner : BitByteOwner {
    void EmitByte(std::uint8_t b) override { bytes.push_back(b); }
    Bytes bytes;
};

TEST(BitCursor, LeastSignificantFirstOrder) {
    CaptureOwner owner;
    BitCursor c(false, &owner);
    c.WriteBits(0b101, 3);
    c.WriteBits(0b11111, 5);
    c.WriteBits(0b1, 2);
    c.FlushByte();
    EXPECT_EQ(owner.bytes, (Bytes{0b11111101, 0b01}));
    c.FlushByte();  // nothing partly written: nothing handed over
    EXPECT_EQ(owner.bytes.size(), 2u);
}

TEST(BitCursor, RestIsZero) {
    BitCursor c(true);
    c.SetByte(0b10100000);
    c.TakeBit();
    c.TakeBit();
    c.TakeBit();
    EXPECT_EQ(c.RestIsZero(), 1);
    EXPECT_EQ(c.Mask(), 0);
    EXPECT_EQ(c.BitsLeft(), 8);

    BitCursor d(true);
    d.SetByte(0b10100100);
    d.TakeBit();
    d.TakeBit();
    d.TakeBit();
    EXPECT_EQ(d.RestIsZero(), 0);
    EXPECT_EQ(d.RawBitsLeft(), 2);  // stopped just after the set bit
    d.Clear();
    EXPECT_EQ(d.RestIsZero(), 1);
}

}  // namespace
}  // namespace tl
