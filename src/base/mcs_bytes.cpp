// The data primitives: every byte that moves inside the block moves here, and
// the folder regions, record offsets and used end are fixed up arithmetically.
#include <cstring>

#include "base/mcs_internal.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"

namespace tl::mcs {

void Move(std::uint32_t src, std::uint32_t dst, std::uint32_t count) {
    McsStore& s = Cur();
    if (std::uint64_t{src} + count > kMcsBlockSize || std::uint64_t{dst} + count > kMcsBlockSize)
        return;
    // The interpreter's position follows the bytes it points into, including a
    // position just past the last moved byte.
    const McsAddr tracked = s.Get32(kMcsHdrTracked);
    const McsAddr from = s.Base() + src;
    if (tracked != 0 && tracked >= from && std::uint64_t{tracked} <= std::uint64_t{from} + count)
        s.Put32(kMcsHdrTracked, tracked + (dst - src));
    if (count) std::memmove(s.Bytes() + dst, s.Bytes() + src, count);
}

std::uint32_t BytesAbove(std::uint32_t off) {
    const std::uint32_t end = UsedEndOff();
    return end > off ? end - off : 0;
}

std::uint8_t* Span(std::uint32_t off, std::uint32_t n) {
    if (std::uint64_t{off} + n > kMcsBlockSize) return nullptr;
    return Cur().Bytes() + off;
}

void ShiftBelow(int index, std::int64_t delta) {
    for (int i = 1; i < index; ++i)
        SetRegionOff(i, static_cast<std::uint32_t>(RegionOff(i) + delta));
    SetUsedEndOff(static_cast<std::uint32_t>(UsedEndOff() + delta));
}

void ShiftOffsets(std::uint32_t region, std::uint32_t from, std::uint32_t to, std::int64_t delta) {
    if (from >= to) return;
    // The hot loop of every insert and delete: bounds are checked once.
    std::uint8_t* p = Span(RecOff(region, from), kMcsRecordBytes * (to - from));
    if (!p) return;
    const auto d = static_cast<std::uint32_t>(delta);
    for (std::uint32_t i = from; i < to; ++i, p += kMcsRecordBytes) {
        std::uint8_t* f = p + kMcsRecOffset;
        const std::uint32_t v =
            (static_cast<std::uint32_t>(f[0]) | (static_cast<std::uint32_t>(f[1]) << 8) |
             (static_cast<std::uint32_t>(f[2]) << 16) | (static_cast<std::uint32_t>(f[3]) << 24)) +
            d;
        f[0] = static_cast<std::uint8_t>(v);
        f[1] = static_cast<std::uint8_t>(v >> 8);
        f[2] = static_cast<std::uint8_t>(v >> 16);
        f[3] = static_cast<std::uint8_t>(v >> 24);
    }
}

int RemoveVar(const VarLoc& loc) {
    McsStore& s = Cur();
    const std::uint32_t rec = RecOff(loc.region, loc.pos);
    const std::uint32_t total = loc.size + kMcsRecordBytes;
    if (loc.data >= rec + kMcsRecordBytes)
        Move(rec + kMcsRecordBytes, rec, loc.data - rec - kMcsRecordBytes);
    const std::uint32_t after = loc.data + loc.size;
    Move(after, after - total, BytesAbove(after));
    // Records after the removed one now sit one slot lower.
    ShiftOffsets(loc.region, 0, loc.pos, -std::int64_t{kMcsRecordBytes});
    ShiftOffsets(loc.region, loc.pos, loc.count - 1, -std::int64_t{total});
    SetCount(loc.folder, loc.count - 1);
    ShiftBelow(loc.folder, -std::int64_t{total});
    if (loc.count - 1 > 0 &&
        s.Get32(RecOff(loc.region, 0) + kMcsRecOffset) != kMcsRecordBytes * (loc.count - 1))
        return kMcsErrBookkeeping;
    return kMcsOk;
}

void InsertVar(int folder, std::uint32_t pos, const Key& key, std::uint8_t type, std::uint32_t size,
               const std::uint8_t* source) {
    McsStore& s = Cur();
    const std::uint32_t region = RegionOff(folder);
    const std::uint32_t count = Count(folder);
    const std::uint32_t total = size + kMcsRecordBytes;
    // Data of the new variable goes right after the data of the records before it.
    const std::uint32_t dataAt =
        pos == 0 ? region + kMcsRecordBytes * count
                 : region + RecDataOffset(region, pos - 1) + RecSize(region, pos - 1);
    const std::uint32_t rec = RecOff(region, pos);
    Move(dataAt, dataAt + total, BytesAbove(dataAt));
    Move(rec, rec + kMcsRecordBytes, dataAt - rec);
    const std::uint32_t newData = dataAt + kMcsRecordBytes;
    for (std::uint32_t i = 0; i < kMcsNameBytes; ++i)
        s.Put8(rec + i, static_cast<std::uint8_t>(key.b[i]));
    s.Put32(rec + kMcsRecOffset, newData - region);
    s.Put32(rec + kMcsRecSize, size);
    s.Put8(rec + kMcsRecType, type);
    s.Put8(rec + kMcsRecFlags, 0);
    s.Put8(rec + kMcsRecZero, 0);
    s.Put8(rec + kMcsRecFolder, static_cast<std::uint8_t>(folder));
    if (std::uint8_t* out = Span(newData, size)) {
        if (source)
            std::memmove(out, source, size);
        else
            std::memset(out, 0, size);
    }
    ShiftOffsets(region, 0, pos, kMcsRecordBytes);
    ShiftOffsets(region, pos + 1, count + 1, total);
    SetCount(folder, count + 1);
    ShiftBelow(folder, total);
}

namespace {

// Grows a located variable by n bytes at p (checks done by the caller).
void GrowAt(const VarLoc& loc, std::uint32_t p, std::uint32_t n, const std::uint8_t* source,
            std::uint8_t fill) {
    McsStore& s = Cur();
    const std::uint32_t at = loc.data + p;
    Move(at, at + n, BytesAbove(at));
    if (std::uint8_t* out = Span(at, n)) {
        if (source)
            std::memmove(out, source, n);
        else
            std::memset(out, fill, n);
    }
    s.Put32(RecOff(loc.region, loc.pos) + kMcsRecSize, loc.size + n);
    ShiftOffsets(loc.region, loc.pos + 1, loc.count, n);
    ShiftBelow(loc.folder, n);
}

int Grow(const char* folder, const char* name, std::uint32_t p, std::uint32_t n,
         const std::uint8_t* source, std::uint8_t fill) {
    if (n % 4) return kMcsErrGrowCount;
    if (n == 0) return kMcsOk;
    VarLoc loc;
    if (int r = Locate(folder, name, loc)) return r;
    if (loc.flags & kMcsFlagLocked) return kMcsErrLocked;
    if (Guarded(loc.flags)) return kMcsErrProtected;
    if (FreeBytes() < n) return kMcsErrGrowNoSpace;
    if (p > loc.size) return kMcsErrGrowPosition;
    McsMarkAllChanged();
    GrowAt(loc, p, n, source, fill);
    return kMcsOk;
}

}  // namespace
}  // namespace tl::mcs

namespace tl {

int McsInsertFill(const char* folder, const char* name, std::uint32_t position, std::uint32_t count,
                  std::uint8_t fill) {
    return mcs::Grow(folder, name, position, count, nullptr, fill);
}

int McsInsertBytes(const char* folder, const char* name, std::uint32_t position,
                   std::uint32_t count, const std::uint8_t* source) {
    return mcs::Grow(folder, name, position, count, source, 0);  // no source inserts zeros
}

int McsDeleteBytes(const char* folder, const char* name, std::uint32_t position,
                   std::uint32_t count) {
    if (count % 4) return kMcsErrShrinkCount;
    if (count == 0) return kMcsOk;
    mcs::VarLoc loc;
    if (int r = mcs::Locate(folder, name, loc)) return r;
    if (loc.flags & kMcsFlagLocked) return kMcsErrLocked;
    if (mcs::Guarded(loc.flags)) return kMcsErrProtected;
    McsMarkAllChanged();
    if (position == 0 && count == loc.size) return McsDeleteVar(folder, name);
    if (position != 0 && position > loc.size) return kMcsErrShrinkPosition;
    if (std::uint64_t{position} + count > loc.size) return kMcsErrShrinkEnd;
    const std::uint32_t at = loc.data + position;
    mcs::Move(at + count, at, mcs::BytesAbove(at + count));
    mcs::Cur().Put32(mcs::RecOff(loc.region, loc.pos) + kMcsRecSize, loc.size - count);
    mcs::ShiftOffsets(loc.region, loc.pos + 1, loc.count, -std::int64_t{count});
    mcs::ShiftBelow(loc.folder, -std::int64_t{count});
    return kMcsOk;
}

int McsWriteBytes(const char* folder, const char* name, std::uint32_t position, std::uint32_t count,
                  const std::uint8_t* source) {
    mcs::VarLoc loc;
    if (int r = mcs::Locate(folder, name, loc)) return r;
    if (loc.flags & kMcsFlagLocked) return kMcsErrLocked;
    if (mcs::Guarded(loc.flags)) return kMcsErrProtected;
    if (count > loc.size) return kMcsErrWriteCount;
    if (position >= loc.size) return kMcsErrWritePosition;
    if (std::uint64_t{position} + count > loc.size) return kMcsErrWriteEnd;
    McsMarkAllChanged();
    if (std::uint8_t* out = mcs::Span(loc.data + position, count); out && source)
        std::memmove(out, source, count);
    return kMcsOk;
}

int McsReadBytes(const char* folder, const char* name, std::uint32_t position, std::uint32_t count,
                 std::uint8_t* destination) {
    mcs::VarLoc loc;
    if (int r = mcs::Locate(folder, name, loc)) return r;
    if (loc.flags & kMcsFlagProtected) return kMcsErrProtected;
    if (count > loc.size) return kMcsErrReadCount;
    if (position >= loc.size) return kMcsErrReadPosition;
    if (std::uint64_t{position} + count > loc.size) return kMcsErrReadEnd;
    if (const std::uint8_t* in = mcs::Span(loc.data + position, count); in && destination)
        std::memmove(destination, in, count);
    return kMcsOk;
}

}  // namespace tl
