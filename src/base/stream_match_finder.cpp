#include "base/stream_match_finder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace tl {

namespace {

constexpr int kMaxCopy = 63;
// A match longer than this ends the search at once.
constexpr int kGoodEnoughMatch = 15;

std::uint64_t Word(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;  // byte k of the text in bits 8k to 8k + 7
}

// For each best length: the bytes of a word that must agree, the first
// max(best, 1) and, while it lies within the word, the probed one.
constexpr std::array<std::uint64_t, kGoodEnoughMatch + 1> kAgreeing = [] {
    std::array<std::uint64_t, kGoodEnoughMatch + 1> m{};
    for (int best = 0; best <= kGoodEnoughMatch; ++best) {
        int first = std::min(std::max(best, 1), 7);
        m[static_cast<std::size_t>(best)] =
            ((std::uint64_t{1} << (8 * first)) - 1) |
            (best + 1 <= 7 ? std::uint64_t{0xFF} << (8 * (best + 1)) : 0);
    }
    return m;
}();

}  // namespace

// Positions go in from the last to the first, each to the front of its chain,
// so every chain runs from the farthest position to the nearest. The bytes
// are copied with room behind them, so that any position can be read a word
// at a time.
StreamMatchFinder::StreamMatchFinder(const std::uint8_t* chunk, int n) : n_(n) {
    std::memcpy(c_, chunk, static_cast<std::size_t>(n));
    std::memset(c_ + n, 0, kPadding);
    std::memset(first_, 0xFF, sizeof first_);
    for (int p = n - 2; p >= 0; --p) {
        const int b = Bucket(c_[p], c_[p + 1]);
        next_[p] = first_[b];
        first_[b] = static_cast<std::int16_t>(p);
    }
}

// The rule for a candidate p, given the best length so far: it is measured
// when its first byte and the byte one past the best length agree with
// position r's (that byte lying before the chunk's end, within the longest
// copy and within p's limit, which the nearest candidates fail first), and it
// becomes the best when its length, at most its limit, is at least the best.
// Its limit being past the probed byte, that is: the first max(best, 1)
// bytes and the probed byte agree. A word of eight bytes settles that for
// best lengths up to six.
int StreamMatchFinder::Search(int r, int p, int* start) const {
    const std::uint8_t* c = c_;
    const std::uint64_t at = Word(c + r);
    const int longest = std::min(kMaxCopy, n_ - r);
    const int lastProbe = std::min(longest, n_ - r - 1);
    int best = 0, bestStart = 0;
    int probe = 1;
    int nearest = r - kMinDistance;
    std::uint64_t mask = kAgreeing[0];
    for (; p >= 0 && p <= nearest; p = next_[p]) {
        const std::uint64_t differ = Word(c + p) ^ at;
        if (differ & mask) continue;
        if (probe > 7 && c[p + probe] != c[r + probe]) continue;
        const int limit = std::min(r - p - 1, longest);
        int i = 8;
        if (differ) {
            i = std::countr_zero(differ) / 8;
        } else {
            while (i < limit) {  // the first eight agree: on a word at a time
                const std::uint64_t more = Word(c + p + i) ^ Word(c + r + i);
                if (more) {
                    i += std::countr_zero(more) / 8;
                    break;
                }
                i += 8;
            }
        }
        i = std::min(i, limit);
        if (i >= best) {
            bestStart = p;
            if (i == best) continue;
            best = i;
            probe = best + 1;
            if (i > kGoodEnoughMatch || probe > lastProbe) break;
            nearest = r - 1 - std::max(probe, kMinDistance - 1);
            mask = kAgreeing[static_cast<std::size_t>(best)];
        }
    }
    *start = bestStart;
    return best;
}

}  // namespace tl
