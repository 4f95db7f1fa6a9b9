// Presentation's registry and page lists come with a stored main memory, so
// their bytes are outside input. The input is "PreFiles" (its length in the
// first two bytes, least significant first) followed by "FilKanri" of the
// file "DEMO": reading slots, page counts and page names stays inside the
// data, a page list never counts more than 60 pages, adopting and capturing
// keep the main memory sound, a capture never changes a variable that was
// there but the page list and counter, and adds its page to the list once,
// and a rebuilt registry is whole.
#include <cstdint>
#include <cstring>
#include <string>

#include "apps/notefolio/presentation/pres_storage.h"
#include "apps/notefolio/presentation/pres_window.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"
#include "support/mcs_stored_vars.h"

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
    // The counter from the input's first page-list bytes, so that it may name
    // a page in use.
    if (pageBytes >= 2) {
        const std::uint8_t stored[4] = {pages[0], pages[1], 0, 0};
        McsWriteBytes("DEMO", "FilNumbr", 0, 4, stored);
    }
    const test::StoredVariables before = test::EveryStoredVariable();
    char folder[8], page[8];
    const int captured = PresCaptureScreen(folder, page, 1);
    const test::StoredVariables after = test::EveryStoredVariable();
    for (const auto& [key, value] : before) {
        const std::size_t slash = key.find('/');
        const std::string name = key.substr(slash + 1);
        if (name.empty() || name == "FilKanri" || name == "FilNumbr") continue;
        const auto it = after.find(key);
        fuzz::Expect(it != after.end() && it->second == value,
                     "a capture never overwrites or deletes a variable");
    }
    if (captured == 0) {
        const std::string added(page, strnlen(page, 8));
        std::uint16_t listed = 0;
        int times = 0;
        if (OsGetFileCount(folder, &listed))
            for (int i = 0; i < listed; ++i) {
                char entry[8] = {};
                if (OsReadFileEntry(folder, i, entry) && std::string(entry, strnlen(entry, 8)) == added)
                    ++times;
            }
        fuzz::Expect(times == 1, "a captured page is listed once");
    }
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory is sound");
    if (PresInitStorage() == 0) fuzz::Expect(PresCheckStorage() == 0, "a rebuilt registry is whole");
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory is sound after the rebuild");
    return 0;
}
