#include "base/stored_raw_object.h"

#include <algorithm>
#include <new>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "base/stream_packer.h"

namespace tl {

namespace {
// The bytes come from outside: the buffer grows as they arrive, never ahead
// of them by more than a block.
constexpr std::size_t kReadBlock = 64 * 1024;
}  // namespace

void StoredRawObject::WriteTo(DataOutStream& out) {
    out.WriteU32(ObjectFactory::kSizedClassId);
    const int mode = out.SetPacking(StreamPacker::kModePlain);
    out.WriteU32(static_cast<std::uint32_t>(size_));
    out.SetPacking(mode);
    out.WriteU32(classId_);
    if (!bytes_.empty()) out.Write(bytes_.data(), static_cast<int>(bytes_.size()));
}

void StoredRawObject::ReadFrom(DataInStream& in) {
    bytes_.clear();
    if (size_ <= 0) return;
    const auto total = static_cast<std::size_t>(size_);
    try {
        while (bytes_.size() < total && in.IsGood()) {
            const std::size_t n = std::min(kReadBlock, total - bytes_.size());
            const std::size_t at = bytes_.size();
            bytes_.resize(at + n);
            in.Read(bytes_.data() + at, static_cast<int>(n));
        }
    } catch (const std::bad_alloc&) {
        in.SetError(kStreamErrNoMemory);
    }
    if (!in.IsGood()) bytes_.clear();
}

}  // namespace tl
