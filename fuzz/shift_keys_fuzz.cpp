// The shift-key assignments are a list variable "shiftK" in the system folder,
// which comes with a stored main memory. The input is that variable's data:
// loading the assignments keeps each text within its element, what a key
// reads is what the cache holds, and a key's assignment applied to a window
// stays inside its bytes.
#include <cstdint>
#include <string>

#include "apps/system/sys_shift_keys.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "fuzz_support.h"

using namespace tl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size % 4 != 0) return 0;
    fuzz::FreshBase();
    if (McsStoreVar(kOsWellKnownNames[kOsNameSystem], "shiftK", kMcsTypeList, std::uint32_t(size),
                    data) != 0)
        return 0;
    ShiftKeyCache cache;
    cache.Load();
    for (int n = 0; n < kShiftKeyCount; ++n) {
        const std::string& text = cache.Text(n);
        fuzz::Expect(text.size() <= kShiftKeyElementBytes, "a text longer than its element");
        fuzz::Expect(text.empty() || text == ShiftKeyGetText(n), "the cache holds what the key reads");
    }
    ShiftKeyMinusIsShift();
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory is sound");
    return 0;
}
