#include "apps/notefolio/nfo_stream_bytes.h"

#include <algorithm>

#include "base/data_in_stream.h"
#include "base/stream_errors.h"

namespace tl {

namespace {

constexpr std::uint32_t kChunk = 4096;

}  // namespace

bool NfoReadCounted(DataInStream& in, std::uint32_t count, std::vector<std::uint8_t>& out) {
    out.clear();
    if (count > kNfoMaxCountedBytes) {
        in.SetError(kStreamErrNoMemory);
        return false;
    }
    while (out.size() < count && in.IsGood()) {
        const std::size_t take = std::min<std::size_t>(kChunk, count - out.size());
        const std::size_t at = out.size();
        out.resize(at + take);
        in.Read(out.data() + at, int(take));
    }
    return in.IsGood();
}

bool NfoSkipCounted(DataInStream& in, std::uint32_t count) {
    std::uint8_t chunk[kChunk];
    while (count > 0 && in.IsGood()) {
        const std::uint32_t take = std::min(kChunk, count);
        in.Read(chunk, int(take));
        count -= take;
    }
    return in.IsGood();
}

}  // namespace tl
