// Consistency checks of folder regions and of the whole block. They run on
// blocks loaded from outside, so nothing is read outside the block whatever
// its fields say.
#include "base/mb_text.h"
#include "base/mcs_internal.h"
#include "base/mcs_store.h"

namespace tl::mcs {

namespace {
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
}  // namespace

int CheckRegionRecords(const std::uint8_t* region, std::uint64_t readable, std::int64_t length,
                       std::uint32_t count, std::uint64_t& bytes, std::uint32_t* failedRecord) {
    bytes = 0;
    if (count == 0) return length == 0 ? kMcsOk : kMcsChkEmptyRegion;
    if (std::uint64_t{kMcsRecordBytes} * count > readable) return kMcsChkRecordArray;
    std::uint32_t expected = 0, prevOffset = 0, lastOffset = 0, lastSize = 0;
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint8_t* rec = region + std::uint64_t{kMcsRecordBytes} * k;
        const std::uint32_t offset = Le32(rec + kMcsRecOffset);
        const std::uint32_t size = Le32(rec + kMcsRecSize);
        if (failedRecord) *failedRecord = k;
        if (k == 0) expected = offset;
        if (offset != expected) return kMcsChkOffsetChain;
        if (size == 0) return kMcsChkSizeZero;
        if (size % 4) return kMcsChkSizeAlign;
        if (k > 0 && offset < prevOffset) return kMcsChkOffsetOrder;
        if (offset % 4) return kMcsChkOffsetAlign;
        // Lookups search the records by name: a record without one can be
        // neither found nor deleted by name, and records out of order would
        // hide variables that are there and let a second one of a name in.
        if (rec[0] == 0) return kMcsChkEmptyName;
        if (k > 0 && MbStrCompareBytes(reinterpret_cast<const char*>(rec - kMcsRecordBytes),
                                       reinterpret_cast<const char*>(rec), kMcsNameBytes) >= 0)
            return kMcsChkNameOrder;
        bytes += kMcsRecordBytes + std::uint64_t{size};
        prevOffset = offset;
        expected = offset + size;
        lastOffset = offset;
        lastSize = size;
    }
    if (length < 0 || static_cast<std::uint64_t>(length) != bytes) return kMcsChkRegionBytes;
    if (Le32(region + kMcsRecOffset) != kMcsRecordBytes * count) return kMcsChkRecordArray;
    if (std::uint64_t{lastOffset} + lastSize != static_cast<std::uint64_t>(length))
        return kMcsChkLastDataEnd;
    return kMcsOk;
}

}  // namespace tl::mcs

namespace tl {

namespace {

// McsCheckFolder, also telling the record a record check stopped at.
int CheckFolder(int index, std::uint16_t* recordCount, std::uint32_t* regionBytes,
                std::uint32_t* failedRecord) {
    if (!mcs::ValidIndex(index)) return kMcsErrBadFolderIndex;
    McsStore& s = mcs::Cur();
    const McsAddr region = s.Get32(mcs::EntryOff(index) + kMcsEntRegion);
    const McsAddr end =
        index == 1 ? s.Get32(kMcsHdrUsedEnd) : s.Get32(mcs::EntryOff(index - 1) + kMcsEntRegion);
    if (region % 4) return kMcsChkEntryAlign;
    if (end % 4) return kMcsChkEndAlign;
    const std::uint32_t count = mcs::Count(index);
    const std::int64_t length = std::int64_t{end} - std::int64_t{region};
    std::uint64_t bytes = 0;
    if (count > 0 && !s.Contains(region, 0)) return kMcsChkRegionBytes;
    const std::uint32_t off = region - s.Base();
    const std::uint64_t readable = count > 0 ? kMcsBlockSize - off : 0;
    if (int r = mcs::CheckRegionRecords(count > 0 ? s.Bytes() + off : nullptr, readable, length,
                                        count, bytes, failedRecord))
        return r;
    if (recordCount) *recordCount = static_cast<std::uint16_t>(count);
    if (regionBytes) *regionBytes = static_cast<std::uint32_t>(bytes);
    return kMcsOk;
}

}  // namespace

int McsCheckFolder(int index, std::uint16_t* recordCount, std::uint32_t* regionBytes) {
    return CheckFolder(index, recordCount, regionBytes, nullptr);
}

int McsCheckStore(std::uint32_t* position) {
    McsStore& s = mcs::Cur();
    auto at = [&](std::uint32_t p) {
        if (position) *position = p;
    };
    at(0);
    std::uint64_t regionBytes = 0;
    int lowestWithRecords = 0;
    for (int i = 1; i <= kMcsFolderCount; ++i) {
        std::uint16_t count = 0;
        std::uint32_t bytes = 0;
        std::uint32_t failed = 0;
        if (int r = CheckFolder(i, &count, &bytes, &failed)) {
            // An unnamed record is told by its address, the others by the folder.
            at(r == kMcsChkEmptyName
                   ? s.Get32(mcs::EntryOff(i) + kMcsEntRegion) + kMcsRecordBytes * failed
                   : static_cast<std::uint32_t>(i));
            return r;
        }
        regionBytes += bytes;
        if (count > 0 && !lowestWithRecords) lowestWithRecords = i;
    }

    const McsAddr usedEnd = s.Get32(kMcsHdrUsedEnd);
    McsAddr expectedEnd = s.Base() + kMcsRegionsOffset;
    if (lowestWithRecords) {
        const std::uint32_t region = mcs::RegionOff(lowestWithRecords);
        const std::uint32_t last = mcs::Count(lowestWithRecords) - 1;
        expectedEnd =
            s.Base() + region + mcs::RecDataOffset(region, last) + mcs::RecSize(region, last);
    }
    if (usedEnd != expectedEnd) return kMcsChkUsedEnd;

    McsAddr previous = s.Get32(mcs::EntryOff(kMcsFolderCount) + kMcsEntRegion);
    for (int i = kMcsFolderCount - 1; i >= 1; --i) {
        const McsAddr region = s.Get32(mcs::EntryOff(i) + kMcsEntRegion);
        if (region < previous) {
            at(static_cast<std::uint32_t>(i));
            return kMcsChkRegionOrder;
        }
        if ((region - previous) % 4) {
            at(static_cast<std::uint32_t>(i));
            return kMcsChkRegionAlign;
        }
        previous = region;
    }

    // The top area: slots from the block end down to the top table start, their
    // blocks packed downward from there to the free limit.
    const McsAddr blockEnd = s.Base() + kMcsBlockSize;
    const McsAddr topStart = s.Get32(kMcsHdrTopStart);
    const McsAddr freeLimit = s.Get32(kMcsHdrFreeLimit);
    if (topStart < s.Base() + kMcsRegionsOffset || topStart > blockEnd ||
        (blockEnd - topStart) % kMcsTopSlotBytes)
        return kMcsChkTopBytes;
    const std::uint32_t slots = (blockEnd - topStart) / kMcsTopSlotBytes;
    std::uint64_t topBytes = 0;
    for (std::uint32_t k = 1; k <= slots; ++k) {
        const std::uint32_t slot = kMcsBlockSize - kMcsTopSlotBytes * k;
        const std::uint32_t size = s.Get32(slot + 4);
        if (size == 0) {
            at(k);
            return kMcsChkSlotSizeZero;
        }
        if (size % 4) {
            at(k);
            return kMcsChkSlotSizeAlign;
        }
        if (s.Get32(slot) != 0) topBytes += size;
    }
    if (freeLimit > topStart || topBytes != topStart - freeLimit) return kMcsChkTopBytes;
    std::uint64_t lower = topStart;
    for (std::uint32_t k = 1; k <= slots; ++k) {
        const std::uint32_t slot = kMcsBlockSize - kMcsTopSlotBytes * k;
        const McsAddr addr = s.Get32(slot);
        if (addr == 0) continue;
        lower -= s.Get32(slot + 4);
        if (addr != lower) {
            at(k);
            return kMcsChkSlotAddress;
        }
    }

    std::uint32_t used = 0;
    McsGetMemoryStatus(nullptr, &used, nullptr);
    if (kMcsRegionsOffset + regionBytes + std::uint64_t{kMcsTopSlotBytes} * slots + topBytes !=
        used)
        return kMcsChkUsedCount;
    return kMcsOk;
}

}  // namespace tl
