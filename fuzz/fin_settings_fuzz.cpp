// "FinaForm" comes with a main-memory image. Whatever it holds, loading gives
// nine settings (the defaults where the record says nothing), and the record
// written back reads again to the same nine.
#include <cstdint>
#include <vector>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"
#include "os/os_fin_settings.h"

namespace {

using namespace tl;

std::vector<int> Settings() {
    const FinSettings s;
    std::vector<int> out;
    for (int i = 0; i < kFinSettingCount; ++i) out.push_back(s.Get(i));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    // Variables hold whole words.
    std::vector<std::uint8_t> bytes(data, data + size);
    bytes.resize((bytes.size() + 3) & ~std::size_t{3});
    if (bytes.empty()) bytes.assign(4, 0);
    if (McsStoreVar(kFinSettingsFolder, kFinSettingsName, kFinSettingsType,
                    static_cast<std::uint32_t>(bytes.size()), bytes.data()) != 0)
        return 0;
    const std::vector<int> first = Settings();
    for (int v : first) fuzz::Expect(v >= 0 && v <= 255, "every setting is a byte");
    fuzz::Expect(Settings() == first, "the record written back reads the same");
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory stays sound");
    return 0;
}
