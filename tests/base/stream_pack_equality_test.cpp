// The packer's match search runs over chains of positions sharing their first
// two bytes. Here it is held against the plain search over every earlier
// position of the chunk, kept below as it stood, on twenty images packed
// whole: random, text-like, periodic, all zero and main-memory images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/stream_match_finder.h"
#include "support/mcs_fixture.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// --- the plain search and the coder around it ----------------------------

constexpr int kChunk = 449;  // a whole write is coded in chunks of the window less the longest copy

int PlainFindMatch(const std::uint8_t* c, int r, int n, int* start) {
    if (r < 4) return 0;
    int best = 0;
    for (int p = 0; p <= r - 4; ++p) {
        if (c[p] != c[r]) continue;
        const int limit = std::min({r - p - 1, 63, n - r});
        const int probe = best + 1;
        if (probe > limit || r + probe >= n || c[p + probe] != c[r + probe]) continue;
        int i = 1;
        while (i < limit && c[p + i] == c[r + i]) ++i;
        if (i >= best) {
            best = i;
            *start = p;
            if (i > 15) break;
        }
    }
    return best;
}

void PlainEncode(const std::uint8_t* c, int n, Bytes& out) {
    int pending = 0, r = 0;
    auto literals = [&] {
        out.push_back(static_cast<std::uint8_t>(pending));
        out.insert(out.end(), c + r - pending, c + r);
        pending = 0;
    };
    while (r < n) {
        int start = 0;
        const int length = PlainFindMatch(c, r, n, &start);
        if (length < 3) {
            ++r;
            if (++pending == 127) literals();
            continue;
        }
        if (pending > 0) literals();
        const int distance = r - start;
        out.push_back(static_cast<std::uint8_t>(0x80 | (length << 1) | (distance >> 8)));
        out.push_back(static_cast<std::uint8_t>(distance & 0xFF));
        r += length;
    }
    if (pending > 0) literals();
}

Bytes PlainPack(const Bytes& input) {
    Bytes out;
    for (std::size_t at = 0; at < input.size(); at += kChunk) {
        const int n = static_cast<int>(std::min<std::size_t>(kChunk, input.size() - at));
        PlainEncode(input.data() + at, n, out);
    }
    return out;
}

// --- the images ------------------------------------------------------------

Bytes Random(std::mt19937& rng, std::size_t n, unsigned alphabet) {
    Bytes b(n);
    for (auto& v : b) v = static_cast<std::uint8_t>(rng() % alphabet);
    return b;
}

Bytes TextLike(std::mt19937& rng, std::size_t n) {
    const char* words[] = {"Define ", "EndPrgm", "Local ", "If ",    "Then\n",       "x^2+1",
                           "Disp ",   "sin(",    "main",   "system", "For i,1,10\n", "1.2345E-7"};
    Bytes b;
    while (b.size() < n) {
        const char* w = words[rng() % 12];
        b.insert(b.end(), w, w + std::strlen(w));
    }
    b.resize(n);
    return b;
}

// Mostly zero with a random byte now and then, as pictures are.
Bytes Sparse(std::mt19937& rng, std::size_t n, unsigned oneIn) {
    Bytes b(n, 0);
    for (auto& v : b)
        if (rng() % oneIn == 0) v = static_cast<std::uint8_t>(rng());
    return b;
}

Bytes Periodic(std::mt19937& rng, std::size_t n, int period) {
    const Bytes unit = Random(rng, static_cast<std::size_t>(period), 256);
    Bytes b;
    while (b.size() < n) b.insert(b.end(), unit.begin(), unit.end());
    b.resize(n);
    return b;
}

class StreamPackEqualityTest : public test::McsFixture {
protected:
    // The main memory as it is now.
    static Bytes MainMemory() {
        const std::uint8_t* block = McsGetStoreBlock()->Bytes();
        return Bytes(block, block + kMcsBlockSize);
    }

    // Folders of variables: lists of reals, program text and pictures.
    static void FillMainMemory(std::mt19937& rng) {
        for (int v = 0; v < 120; ++v) {
            const std::string name = "v" + std::to_string(v);
            Bytes data;
            std::uint8_t type = 4;
            switch (v % 3) {
                case 0:
                    for (int k = 0; k < 30; ++k) {
                        Bytes real = Random(rng, 8, 10);
                        for (auto& d : real) d = static_cast<std::uint8_t>(d << 4 | rng() % 10);
                        real.insert(real.end(),
                                    {0, 0, 0x10, static_cast<std::uint8_t>(rng() % 16)});
                        data.insert(data.end(), real.begin(), real.end());
                    }
                    break;
                case 1:
                    data = TextLike(rng, 400 + rng() % 400);
                    type = 71;
                    break;
                default:
                    data = Sparse(rng, 800, 9);
                    type = 77;
                    break;
            }
            data.resize((data.size() + 3) / 4 * 4);
            ASSERT_EQ(McsStoreVar("main", name.c_str(), type,
                                  static_cast<std::uint32_t>(data.size()), data.data()),
                      0);
        }
    }

    void ExpectSameAsPlainSearch(const std::string& name, const Bytes& image) {
        SCOPED_TRACE(name);
        const test::TwoPassResult r = test::WriteTwoPass([&](DataOutStream& out) {
            out.SetPacking(StreamPacker::kModePacked);
            out.Write(image.data(), static_cast<int>(image.size()));
        });
        ASSERT_EQ(r.error, 0);
        EXPECT_EQ(r.bytes, PlainPack(image));
        const auto unpacked = test::ReferenceUnpack(r.bytes, true);
        ASSERT_TRUE(unpacked.has_value());
        EXPECT_EQ(*unpacked, image);
    }
};

TEST_F(StreamPackEqualityTest, PacksTwentyImagesAsThePlainSearchDoes) {
    std::mt19937 rng(91);
    ExpectSameAsPlainSearch("random 1000", Random(rng, 1000, 256));
    ExpectSameAsPlainSearch("random 30000", Random(rng, 30000, 256));
    ExpectSameAsPlainSearch("random, four values", Random(rng, 60000, 4));
    ExpectSameAsPlainSearch("random, two values", Random(rng, 60000, 2));
    ExpectSameAsPlainSearch("text 5000", TextLike(rng, 5000));
    ExpectSameAsPlainSearch("text 60000", TextLike(rng, 60000));
    ExpectSameAsPlainSearch("all zero 512K", Bytes(kMcsBlockSize, 0));
    ExpectSameAsPlainSearch("all 0xFF 1000", Bytes(1000, 0xFF));
    ExpectSameAsPlainSearch("sparse one in nine", Sparse(rng, 100000, 9));
    ExpectSameAsPlainSearch("sparse one in forty", Sparse(rng, 100000, 40));
    for (int period : {3, 4, 17, 63, 64, 448, 449, 600})
        ExpectSameAsPlainSearch("period " + std::to_string(period), Periodic(rng, 20000, period));
    ExpectSameAsPlainSearch("fresh main memory", MainMemory());
    FillMainMemory(rng);
    ExpectSameAsPlainSearch("main memory with variables", MainMemory());
}

// Position by position inside chunks of every size, including where the
// chunk ends within a match.
TEST(StreamMatchFinder, FindsWhatThePlainSearchFindsAtEveryPosition) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 1 + static_cast<int>(rng() % StreamMatchFinder::kMaxChunk);
        Bytes chunk = trial % 2 ? Sparse(rng, static_cast<std::size_t>(n), 1 + rng() % 12)
                                : Random(rng, static_cast<std::size_t>(n), 2 + rng() % 6);
        StreamMatchFinder finder(chunk.data(), n);
        for (int r = 0; r < n; ++r) {
            int plainStart = -1, start = -1;
            const int plain = PlainFindMatch(chunk.data(), r, n, &plainStart);
            const int found = finder.Find(r, &start);
            ASSERT_EQ(found, plain) << "n " << n << " r " << r;
            // Below three nothing is copied, and the start does not matter.
            if (plain >= 3) {
                ASSERT_EQ(start, plainStart) << "n " << n << " r " << r;
            }
        }
    }
}

}  // namespace
}  // namespace tl
