// Presentation's registry and page lists come with a stored main memory, so
// their bytes are outside input. The input is "PreFiles" (its length in the
// first two bytes, least significant first) followed by "FilKanri" of the
// file "DEMO": reading slots, page counts and page names stays inside the
// data, a page list never counts more than 60 pages, adopting and capturing
// keep the main memory sound, and a rebuilt registry is whole.
#include <cstdint>
#include <cstring>

#include "apps/notefolio/presentation/pres_storage.h"
#include "apps/notefolio/presentation/pres_window.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"

using namespace tl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    if (size < 2) return 0;
    const std::size_t slots = std::size_t(data[0] | (data[1] << 8));
    if (slots > size - 2) return 0;
    const std::uint8_t* registry = data + 2;
    const std::uint8_t* pages = registry + slots;
    const std::size_t pageBytes = size - 2 - slots;
    int index = 0;
    McsCreateFolder("Presystm", &index);
    McsCreateFolder("DEMO", &index);
    const std::uint8_t current[4] = {0, 0, 0, 0};
    const std::uint8_t counter[4] = {1, 0, 0, 0};
    McsStoreVar("Presystm", "PreFilNo", 5, 4, current);
    if (slots) McsStoreVar("Presystm", "PreFiles", kMcsTypeList, std::uint32_t(slots), registry);
    if (pageBytes)
        McsStoreVar("DEMO", "FilKanri", kMcsTypeList, std::uint32_t(pageBytes), pages);
    McsStoreVar("DEMO", "FilNumbr", 5, 4, counter);

    PresCheckStorage();
    for (int slot = 0; slot < kPresSlots; ++slot) {
        char name[9] = {}, count[8] = {};
        PresReadSlotRow(slot, name, count);
        fuzz::Expect(std::strlen(count) < sizeof count, "a page count of its room");
    }
    std::uint16_t count = 0;
    if (OsGetFileCount("DEMO", &count)) {
        fuzz::Expect(count <= kPresMaxPages, "at most 60 pages");
        for (int i = 0; i <= count; ++i) {
            char page[8];
            OsReadFileEntry("DEMO", i, page);
        }
    }
    PresAdoptFolders();
    char folder[8], page[8];
    PresCaptureScreen(folder, page, 1);
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory is sound");
    if (PresInitStorage() == 0) fuzz::Expect(PresCheckStorage() == 0, "a rebuilt registry is whole");
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory is sound after the rebuild");
    return 0;
}
