#include "base/stream_packer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/stream_errors.h"
#include "support/base_state_fixture.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::MemoryStreamDevice;

Bytes FromText(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The stored form of one packed region holding the bytes (no mode byte).
test::TwoPassResult Pack(const Bytes& input) {
    return test::WriteTwoPass([&](DataOutStream& out) {
        out.SetPacking(StreamPacker::kModePacked);
        out.Write(input.data(), static_cast<int>(input.size()));
    });
}

// Reads n bytes of a packed region in calls of the given sizes (cycled).
Bytes Unpack(const Bytes& packed, std::size_t n, const std::vector<int>& reads,
             std::int32_t* error = nullptr) {
    DataInStream in;
    test::ReaderOver(in, packed);
    in.SetPacking(StreamPacker::kModePacked);
    Bytes out(n);
    std::size_t at = 0;
    for (std::size_t k = 0; at < n; ++k) {
        const int want = std::min<int>(reads[k % reads.size()], static_cast<int>(n - at));
        if (in.Read(out.data() + at, want) != want) break;
        at += static_cast<std::size_t>(want);
    }
    if (error != nullptr) *error = in.GetError();
    return out;
}

class StreamPackTest : public test::BaseStateTest {};

struct PackCase {
    const char* name;
    Bytes input;
    Bytes stored;
};

Bytes Repeat(std::uint8_t byte, int n) {
    return Bytes(static_cast<std::size_t>(n), byte);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes Ramp(int from, int to) {
    Bytes b;
    for (int v = from; v <= to; ++v) b.push_back(static_cast<std::uint8_t>(v));
    return b;
}

TEST_F(StreamPackTest, PacksAsTheFormatTables) {
    const std::vector<PackCase> cases = {
        {"period three never copies from three back", FromText("ABCABCABCX"),
         Concat({{0x06}, FromText("ABCABC"), {0x86, 0x06, 0x01, 'X'}})},
        {"period four", FromText("ABCDABCDABCD"),
         Concat({{0x04}, FromText("ABCD"), {0x86, 0x04, 0x86, 0x04, 0x02, 'C', 'D'}})},
        {"200 equal bytes", Repeat('z', 200),
         Concat({{0x04},
                 Repeat('z', 4),
                 {0x86, 0x04, 0x8C, 0x07, 0x98, 0x0D, 0xB0, 0x19, 0xE0, 0x31, 0xFE, 0x61, 0xD0,
                  0xA0}})},
        {"no repeats: literal runs of at most 127", Ramp(0, 255),
         Concat({{0x7F}, Ramp(0, 126), {0x7F}, Ramp(127, 253), {0x02, 0xFE, 0xFF}})},
        {"0 to 255 then 0 to 99", Concat({Ramp(0, 255), Ramp(0, 99)}),
         Concat({{0x7F},
                 Ramp(0, 126),
                 {0x7F},
                 Ramp(127, 253),
                 {0x02, 0xFE, 0xFF, 0xFF, 0x00, 0xCB, 0x00}})},
        {"nothing", {}, {}},
        {"three bytes", FromText("aaa"), {0x03, 'a', 'a', 'a'}},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TwoPassResult r = Pack(c.input);
        EXPECT_EQ(r.bytes, c.stored);
        EXPECT_EQ(r.sizedAs, c.stored.size());
        EXPECT_EQ(r.error, 0);
        EXPECT_EQ(Unpack(r.bytes, c.input.size(), {1000}), c.input);
    }
}

// Inputs that exercise literals, copies, chunk boundaries and the reader's
// pass-through of large reads.
std::vector<std::pair<std::string, Bytes>> GeneratedInputs() {
    std::mt19937 rng(20240607);  // the engine's output is fixed by the standard
    auto random = [&](std::size_t n, unsigned alphabet) {
        Bytes b(n);
        for (auto& v : b) v = static_cast<std::uint8_t>(rng() % alphabet);
        return b;
    };
    std::vector<std::pair<std::string, Bytes>> set = {
        {"empty", {}},
        {"one byte", {0x42}},
        {"all equal 449", Repeat(0, 449)},
        {"all equal 450", Repeat(0xFF, 450)},
        {"all equal 70000", Repeat(7, 70000)},
        {"random 512", random(512, 256)},
        {"random 5000", random(5000, 256)},
        {"random small alphabet 20000", random(20000, 3)},
    };
    // Repetitive: words from a short vocabulary, as text and records are.
    const char* words[] = {"sin(", "x^2", "Folder", "main", "  ", "1.2345E-7", "\xEE\x01", "Notes"};
    Bytes text;
    while (text.size() < 30000) {
        const char* w = words[rng() % 8];
        text.insert(text.end(), w, w + std::char_traits<char>::length(w));
    }
    set.emplace_back("repetitive 30000", text);
    // Periods around the longest copy and the window.
    for (int period : {62, 63, 64, 447, 448, 449, 600}) {
        Bytes unit = random(static_cast<std::size_t>(period), 256), b;
        while (b.size() < 5000) b.insert(b.end(), unit.begin(), unit.end());
        set.emplace_back("period " + std::to_string(period), b);
    }
    return set;
}

TEST_F(StreamPackTest, EveryPackedResultUnpacksToItsInput) {
    for (const auto& [name, input] : GeneratedInputs()) {
        SCOPED_TRACE(name);
        const test::TwoPassResult r = Pack(input);
        ASSERT_EQ(r.error, 0);
        // The sizing pass counted exactly what the writing pass stored.
        EXPECT_EQ(r.sizedAs, r.bytes.size());
        EXPECT_EQ(r.written, r.bytes.size());
        // The stored form is valid by the format's own definition.
        const auto reference = test::ReferenceUnpack(r.bytes, true);
        ASSERT_TRUE(reference.has_value());
        EXPECT_EQ(*reference, input);
        // And the reader gives it back in calls of any size.
        for (const std::vector<int>& reads : {std::vector<int>{1}, {7, 300}, {2000}, {100000}}) {
            std::int32_t error = -1;
            EXPECT_EQ(Unpack(r.bytes, input.size(), reads, &error), input);
            EXPECT_EQ(error, 0);
        }
    }
}

TEST_F(StreamPackTest, ManySmallWritesPackAsOneBlock) {
    // The chunking follows the intake, so any split of the same bytes stores
    // the same stream as long as both passes split alike.
    Bytes input;
    for (int i = 0; i < 3000; ++i) input.push_back(static_cast<std::uint8_t>((i * 7) % 61));
    const test::TwoPassResult r = test::WriteTwoPass([&](DataOutStream& out) {
        out.SetPacking(StreamPacker::kModePacked);
        for (std::size_t at = 0; at < input.size(); at += 13) {
            out.Write(input.data() + at,
                      static_cast<int>(std::min<std::size_t>(13, input.size() - at)));
        }
    });
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.sizedAs, r.written);
    EXPECT_EQ(Unpack(r.bytes, input.size(), {5, 1100}), input);
}

TEST_F(StreamPackTest, LargeReadAfterBytesLeftBuffered) {
    Bytes input;
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) input.push_back(static_cast<std::uint8_t>(rng()));
    const test::TwoPassResult r = Pack(input);
    DataInStream in;
    test::ReaderOver(in, r.bytes);
    in.SetPacking(StreamPacker::kModePacked);
    Bytes out(3000);
    ASSERT_EQ(in.Read(out.data(), 27), 27);  // a literal run of 127 leaves 100 buffered
    ASSERT_EQ(in.Read(out.data() + 27, 2000), 2000);
    ASSERT_EQ(in.Read(out.data() + 2027, 973), 973);
    EXPECT_EQ(out, input);
    EXPECT_EQ(in.GetError(), 0);
}

struct BadCase {
    const char* name;
    Bytes packed;
    int read;
    std::int32_t error;
    bool latched;
};

TEST_F(StreamPackTest, BadPackedDataFailsWithoutReadingOutsideTheData) {
    const std::vector<BadCase> cases = {
        // A copy may only repeat bytes already decoded.
        {"copy before any data", {0x86, 0x04}, 3, kStreamErrCopyWindow, true},
        {"copy reaching one byte too far",
         {0x03, 'A', 'B', 'C', 0x86, 0x04},
         6,
         kStreamErrCopyWindow,
         true},
        {"copy from distance zero", {0x01, 'A', 0x82, 0x00}, 2, kStreamErrCopyWindow, true},
        {"copy of length zero",
         {0x04, 'A', 'B', 'C', 'D', 0x80, 0x04},
         6,
         kStreamErrNoMemory,
         false},
        {"zero token", {0x02, 'A', 'B', 0x00}, 3, kStreamErrNoMemory, false},
        {"literal run cut short", {0x05, 'A', 'B'}, 5, kStreamErrNoMemory, false},
        {"copy token cut short", {0x04, 'A', 'B', 'C', 'D', 0x86}, 7, kStreamErrNoMemory, false},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        DataInStream in;
        test::ReaderOver(in, c.packed);
        in.SetPacking(StreamPacker::kModePacked);
        Bytes out(static_cast<std::size_t>(c.read), 0xAA);
        EXPECT_EQ(in.Read(out.data(), c.read), 0);
        EXPECT_EQ(out, Bytes(out.size(), 0));  // a failed read leaves zeros
        EXPECT_EQ(in.GetError(), c.error);
        EXPECT_EQ(in.IsLatched(), c.latched);
        // The first failure stays.
        EXPECT_EQ(in.ReadU32(), 0u);
        EXPECT_EQ(in.GetError(), c.error);
    }
    // The copy that stays within what was decoded is fine.
    EXPECT_EQ(Unpack({0x04, 'A', 'B', 'C', 'D', 0x86, 0x04}, 7, {7}), FromText("ABCDABC"));
}

TEST_F(StreamPackTest, ZeroTokenLeavesCodeSixteenInThePacker) {
    MemoryStreamDevice device(true, {0x00});
    device.Open(0, 0);
    StreamPacker& packer = device.Packer();
    packer.SetReadMode(StreamPacker::kModePacked);
    std::uint8_t byte = 0;
    EXPECT_EQ(packer.Get(&byte, 1), 0);
    EXPECT_EQ(device.StatusCode(), kStreamErrBadToken);
    EXPECT_FALSE(device.IsMessageId());
}

TEST_F(StreamPackTest, ReadingModeSwitches) {
    struct SwitchCase {
        int from, to;
        std::int32_t error;
    };
    // Mode 1 is never written and cannot be read: entering or leaving it from
    // plain is a data error; the mode is set all the same.
    const std::vector<SwitchCase> switches = {
        {StreamPacker::kModeUnsupported, StreamPacker::kModePlain, kStreamErrPackingMode},
        {StreamPacker::kModePlain, StreamPacker::kModeUnsupported, kStreamErrPackingMode},
        {StreamPacker::kModePlain, StreamPacker::kModePacked, 0},
        {StreamPacker::kModeUnsupported, StreamPacker::kModePacked, 0},
        {StreamPacker::kModePacked, StreamPacker::kModePlain, 0},
    };
    for (const SwitchCase& c : switches) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        DataInStream in;
        test::ReaderOver(in, {});
        in.GetPacker()->SetModeRaw(c.from);
        EXPECT_EQ(in.SetPacking(c.to), c.from);
        EXPECT_EQ(in.GetPacker()->Mode(), c.to);
        EXPECT_EQ(in.GetError(), c.error);
        EXPECT_EQ(in.IsLatched(), c.error != 0);
    }

    struct ByteCase {
        std::uint8_t stored;
        int modeAfter;
        std::int32_t error;
    };
    const std::vector<ByteCase> bytes = {
        {0x00, StreamPacker::kModePlain, 0},
        {0x01, StreamPacker::kModePlain, kStreamErrPackingMode},
        {0x02, StreamPacker::kModePlain, 0},  // ignored
        {0x03, StreamPacker::kModePacked, 0},
    };
    for (const ByteCase& c : bytes) {
        SCOPED_TRACE(c.stored);
        DataInStream in;
        test::ReaderOver(in, {c.stored, 0x55});
        EXPECT_EQ(in.ReadPackingMode(), StreamPacker::kModePlain);
        EXPECT_EQ(in.GetPacker()->Mode(), c.modeAfter);
        EXPECT_EQ(in.GetError(), c.error);
        EXPECT_EQ(in.IsLatched(), c.error != 0);
    }

    // A mode byte that cannot be read switches nothing.
    DataInStream empty;
    test::ReaderOver(empty, {});
    empty.GetPacker()->SetModeRaw(StreamPacker::kModePacked);
    empty.ReadPackingMode();
    EXPECT_EQ(empty.GetPacker()->Mode(), StreamPacker::kModePacked);
}

TEST_F(StreamPackTest, BackReferencesReachAcrossAnEarlierSwitch) {
    // A packed region (whose closing mode byte is packed too), a plain byte,
    // and a second packed region whose copy repeats bytes of the first.
    const Bytes stored = {0x03, 0x04, 'W', 'X', 'Y', 'Z', 0x01, 0x00, '!', 0x03, 0x86, 0x05};
    DataInStream in;
    test::ReaderOver(in, stored);
    in.ReadPackingMode();
    Bytes out(4);
    ASSERT_EQ(in.Read(out.data(), 4), 4);
    in.ReadPackingMode();
    EXPECT_EQ(in.ReadByte(), '!');
    in.ReadPackingMode();
    Bytes again(3);
    ASSERT_EQ(in.Read(again.data(), 3), 3);
    EXPECT_EQ(again, FromText("WXY"));
    EXPECT_EQ(in.GetError(), 0);
}

TEST_F(StreamPackTest, WritingModeBytesRoundTrip) {
    Bytes block;
    for (int i = 0; i < 1500; ++i) block.push_back(static_cast<std::uint8_t>(i % 50));
    auto body = [&](DataOutStream& out) {
        out.WriteU32(0xCAFEF00D);
        out.SetPackedMode(StreamPacker::kModePacked);
        out.Write(block.data(), static_cast<int>(block.size()));
        out.WriteU16(0x1234);
        out.SetPackedMode(StreamPacker::kModePlain);
        out.WriteU32(42);
    };
    const test::TwoPassResult r = test::WriteTwoPass(body);
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.sizedAs, r.written);
    EXPECT_LT(r.bytes.size(), block.size() / 4);
    EXPECT_EQ(r.bytes[4], StreamPacker::kModePacked);

    DataInStream in;
    test::ReaderOver(in, r.bytes);
    EXPECT_EQ(in.ReadU32(), 0xCAFEF00Du);
    in.ReadPackingMode();
    Bytes back(block.size());
    ASSERT_EQ(in.Read(back.data(), static_cast<int>(back.size())), static_cast<int>(back.size()));
    EXPECT_EQ(back, block);
    EXPECT_EQ(in.ReadU16(), 0x1234);
    EXPECT_EQ(in.ReadPackingMode(), StreamPacker::kModePacked);
    EXPECT_EQ(in.ReadU32(), 42u);
    EXPECT_EQ(in.GetError(), 0);
}

}  // namespace
}  // namespace tl
