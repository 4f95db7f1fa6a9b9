// The bitmap file reader on any bytes: a file it takes gives a picture of at
// most 1000 by 1000 pixels with nothing set past its width, and the picture
// variable made of it has the size its record says. Imported over an older
// picture it replaces it when memory allows, and otherwise leaves the older
// one byte for byte, flags and type included.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/mcs_status.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"
#include "documents/bmp_reader.h"
#include "documents/picture_import.h"

namespace {

using namespace tl;

struct Stored {
    std::uint8_t type = 0;
    std::uint8_t flags = 0;
    std::vector<std::uint8_t> data;
    bool operator==(const Stored&) const = default;
};

Stored Read(const char* name) {
    Stored s;
    McsAddr at = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kHostImportFolder, name, &s.type, nullptr, &at, &size) != kMcsOk) return s;
    const std::uint8_t* p = McsPtr(at, size);
    s.data.assign(p, p + size);
    McsGetVarFlags(kHostImportFolder, name, &s.flags);
    return s;
}

// The picture over an older one, first with room, then with too little.
void CheckImport(const HostBmpPicture& picture) {
    HostBmpPicture older;
    older.width = 9;
    older.height = 3;
    older.rows = {0x92, 0x00, 0x49, 0x00, 0x24, 0x80};
    const std::vector<std::uint8_t> expected = HostPictureVariableData(picture);
    for (const bool room : {true, false}) {
        fuzz::FreshBase();
        fuzz::Expect(HostCreateImportFolder(), "the import folder is made");
        fuzz::Expect(HostStoreImportedPicture("holiday", older) == kMcsOk, "the older picture is stored");
        McsSetVarFlags(kHostImportFolder, "holiday", 0x08);
        const Stored before = Read("holiday");
        if (!room) {
            // Free, once the older picture is gone, a little less than the new one needs.
            const std::uint64_t freed = before.data.size() + kMcsRecordBytes;
            const std::uint64_t needed = expected.size() + kMcsRecordBytes;
            const std::uint64_t free = McsGetDataArea(nullptr);
            if (needed < freed + 4 || free < kMcsRecordBytes + (needed - freed - 4)) continue;
            const std::uint64_t filler = (free - kMcsRecordBytes - (needed - freed - 4) + 3) & ~std::uint64_t{3};
            if (filler > 0) {
                const std::vector<std::uint8_t> bytes(filler, 0xEE);
                if (McsStoreVar(kHostImportFolder, "filler", 4, std::uint32_t(filler), bytes.data()) != kMcsOk)
                    continue;
            }
        }
        const int result = HostStoreImportedPicture("holiday", picture);
        if (result == kMcsOk) {
            fuzz::Expect(room, "a picture that does not fit is refused");
            fuzz::Expect(Read("holiday").data == expected, "the import stores the picture's variable");
        } else {
            fuzz::Expect(!room, "a picture with room is stored");
            fuzz::Expect(Read("holiday") == before, "a refused import leaves the older picture as it was");
        }
        std::uint32_t at = 0;
        fuzz::Expect(McsCheckStore(&at) == 0, "main memory stays sound");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tl;
    HostBmpPicture picture;
    if (HostReadMonochromeBmp(data, size, picture) != HostBmpError::kNone) {
        if (picture.width != 0 || !picture.rows.empty()) std::abort();
        return 0;
    }
    if (picture.width < 1 || picture.width > kHostPictureMaxSide || picture.height < 1 ||
        picture.height > kHostPictureMaxSide)
        std::abort();
    const std::size_t rowBytes = std::size_t(picture.RowBytes());
    if (picture.rows.size() != rowBytes * std::size_t(picture.height)) std::abort();
    const int spare = int(rowBytes) * 8 - picture.width;
    for (int y = 0; y < picture.height; ++y)
        if (picture.rows[(std::size_t(y) + 1) * rowBytes - 1] & ((1u << spare) - 1)) std::abort();
    const auto variable = HostPictureVariableData(picture);
    const std::size_t rows = rowBytes * std::size_t(picture.height);
    if (variable.size() != 16 + (rows + 3) / 4 * 4) std::abort();
    if (variable[2] + 256 * variable[3] != picture.width ||
        variable[4] + 256 * variable[5] != picture.height)
        std::abort();
    CheckImport(picture);
    return 0;
}
