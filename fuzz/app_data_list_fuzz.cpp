// The application-data lists come with a stored main memory, so their bytes
// are outside input. The input is one list variable's data: reading it and
// running its item lists must stay inside the data. (Resetting acts on the
// variables an item list names through the main memory's own checked
// operations; a range of 65535 codes would make each input take seconds.)
#include <cstdint>

#include "base/mcs_vars.h"
#include "fuzz_support.h"
#include "os/os_app_data.h"

using namespace tl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    OsAppDataList reader("X", data, std::uint32_t(size));
    while (reader.Next()) {
        fuzz::Expect(reader.Item().size() <= kOsLinkTextMax, "a field longer than a line");
        const OsAppDataEntry entry{reader.Category(), reader.Item(), reader.DataList()};
        std::uint32_t bytes = 0;
        OsRunAppDataSpec(entry, OsAppDataMode::kSize, &bytes);
    }

    // The same bytes as a stored list, sized through the registry.
    if (size == 0 || size % 4 != 0) return 0;
    if (McsStoreVar("@REV3", "Runcas", kOsTypeLinkList, std::uint32_t(size), data) != 0) return 0;
    OsAppDataSize("Setup");
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory is sound");
    return 0;
}
