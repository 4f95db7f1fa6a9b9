// The recall of a graph memory: a type-80 variable that came from outside
// (an .xtl file or the link) replaces the graph editor's functions only when
// its header and its entries' sizes describe its data exactly; otherwise it
// answers 32 and changes nothing. Either way the main memory stays sound.
//
// Input: the variable's data (padded to whole words).
#include <cstdint>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/editor/grf_graph_memory.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "fuzz_support.h"
#include "handheld/handheld.h"
#include "os/os_app_data.h"

namespace {

using namespace tl;

// The rows a refused recall must leave alone: one function kept as bytes.
constexpr std::uint8_t kRow[20] = {0, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0,
                                   0x33, 0x0C, 0, 1, 0, 'x', 0, 0};

std::string Snapshot() {
    std::string s;
    for (int n = 1; n <= kGrfFunctionCount; ++n) {
        std::string text, yt;
        std::uint32_t word = 0;
        if (GrfFindRowFunction(n, text, yt, word))
            s += std::to_string(n) + text + "|" + yt + std::to_string(word);
    }
    for (int i = 0; i < kGrfSheetCount; ++i) s += GrfSheetName(i) + ",";
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    HandheldRegisterAll();
    std::uint8_t flags[kOsSetupFlagCount] = {};
    OsStoreSetupFlags(flags);
    OsRegisterAppData();
    OsResetAllAppData();
    McsStoreVar("system", "y7", kGrfFunctionVarType, sizeof kRow, kRow);

    std::vector<std::uint8_t> data(input, input + size);
    data.resize((data.size() + 3) / 4 * 4);
    if (McsStoreVar("main", "gm", kGrfGraphMemoryType, std::uint32_t(data.size()),
                    data.data()) == 0) {
        const std::string before = Snapshot();
        const int code = GrfRecallGraphMemory("main", "gm");
        fuzz::Expect(code == 0 || code == 1 || code == 4 || code == 32, "a recall's code");
        fuzz::Expect(
            (code == 32) == !GrfGraphMemoryValid(data.data(), std::uint32_t(data.size())),
            "only a graph memory that does not describe its data is refused");
        if (code == 32) fuzz::Expect(Snapshot() == before, "a refused recall changes nothing");
        fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory is sound");
        if (code == 0)
            fuzz::Expect(GrfStoreGraphMemory("main", "gm2") != 1, "a recalled state stores");
    }
    HandheldResetAll();
    return 0;
}
