// The stream packer's match search over one chunk, kept in chains of the
// positions that start with the same two bytes.
//
// The search rule (StreamPacker) runs over the candidates from the farthest to
// the nearest and keeps a best length that decides which later candidates are
// even measured. A candidate whose first two bytes differ from the position's
// can change that best length not at all and can only be the start of a match
// shorter than three, which is never copied; so running the rule over the
// candidates that share the first two bytes, in the same order, picks the same
// copy.
#pragma once

#include <cstdint>

namespace tl {

class StreamMatchFinder {
public:
    static constexpr int kMaxChunk = 512;

    // The chunk's n bytes are copied; n is at most kMaxChunk.
    StreamMatchFinder(const std::uint8_t* chunk, int n);
    StreamMatchFinder(const StreamMatchFinder&) = delete;
    StreamMatchFinder& operator=(const StreamMatchFinder&) = delete;

    // The length the search rule picks for position r and, when it is 3 or
    // more, where the match starts.
    int Find(int r, int* start) const {
        // Without a second byte, or without a candidate, nothing gets measured.
        if (r < kMinDistance || r + 1 >= n_) return 0;
        const int farthest = first_[Bucket(c_[r], c_[r + 1])];
        if (farthest < 0 || farthest > r - kMinDistance) return 0;
        return Search(r, farthest, start);
    }

private:
    static constexpr int kBuckets = 1024;
    static constexpr int kMinDistance = 4;
    static constexpr int kPadding = 72;  // a word read at the last position and the longest copy

    int Search(int r, int p, int* start) const;

    static int Bucket(std::uint8_t a, std::uint8_t b) {
        return static_cast<int>(((static_cast<unsigned>(a) << 8 | b) * 40503u) >> 6) &
               (kBuckets - 1);
    }

    std::uint8_t c_[kMaxChunk + kPadding];
    int n_;
    std::int16_t first_[kBuckets];  // per bucket, the farthest position; -1 for none
    std::int16_t next_[kMaxChunk];  // the next nearer position of the same bucket
};

}  // namespace tl
