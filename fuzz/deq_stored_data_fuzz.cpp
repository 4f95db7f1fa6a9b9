// DiffEq's stored data as the graph window and the editor load it from
// "VFSave" in "system", with main memory roomy or nearly full. Data that is
// refused (damaged, newer, or with no room to move or upgrade it) stays byte
// for byte, main memory is left as it was, and the empty sheet that was not
// replaced writes nothing over it. Data that reads is written, and what was
// written reads and writes to the same bytes.
//
// Input: a byte whose bit 0 asks for a nearly full main memory, a 16-bit
// count of the bytes then left free, then the bytes of "VFSave".
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_state.h"
#include "apps/diffeq/deq_sheets.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kFillerFolder = "main";
constexpr const char* kFillerName = "filler";

Bytes DataVar(const char* name) {
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kDeqDataFolder, name, &type, nullptr, &data, &size) != 0) return {};
    const std::uint8_t* bytes = McsPtr(data, size);
    return Bytes(bytes, bytes + size);
}

std::uint32_t UsedBytes() {
    std::uint32_t used = 0;
    McsGetMemoryStatus(nullptr, &used, nullptr);
    return used;
}

void LeaveFree(std::uint32_t bytes) {
    std::uint32_t free = 0;
    McsGetMemoryStatus(nullptr, nullptr, &free);
    if (free <= bytes) return;
    const Bytes filler(free - bytes, 0);
    McsStoreVar(kFillerFolder, kFillerName, 78, static_cast<std::uint32_t>(filler.size()), filler.data());
}

// A sheet bound to "VFSave", and what it loads.
DeqEquationSheet* Load(ObjRef& hold, ObjRef& holdLoaded, DeqEquationSheet*& empty) {
    empty = new DeqEquationSheet(nullptr);
    hold = ObjRef(empty);
    empty->Bind(kDeqDataName, kDeqDataFolder);
    DeqEquationSheet* loaded = empty->DeqLoad();
    if (loaded) holdLoaded = ObjRef(loaded);
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    fuzz::FreshBase();
    CasMemoryReset();
    TxtResetState();
    const bool full = (input.Byte() & 1) != 0;
    const std::uint32_t leave = input.U16();
    Bytes stored = input.Rest();
    if (stored.empty()) return 0;
    // Variables hold whole words.
    stored.resize((stored.size() + 3) / 4 * 4, 0);
    if (McsStoreVar(kDeqDataFolder, kDeqDataName, kDeqDataVarType, static_cast<std::uint32_t>(stored.size()),
                    stored.data()) != 0)
        return 0;
    if (full) LeaveFree(leave);
    const Bytes before = DataVar(kDeqDataName);
    const std::uint32_t used = UsedBytes();

    ObjRef hold, holdLoaded;
    DeqEquationSheet* empty = nullptr;
    DeqEquationSheet* loaded = Load(hold, holdLoaded, empty);
    fuzz::Expect(DataVar(kDeqLoadName).empty(), "no \"VFLoad\" is left behind");
    if (!loaded) {
        fuzz::Expect(empty->KeepsStoredData(), "the sheet keeps what it refused");
        fuzz::Expect(DataVar(kDeqDataName) == before, "refused data stays as it was");
        fuzz::Expect(UsedBytes() == used, "refused data leaves main memory as it was");
        fuzz::Expect(empty->Save() == 0 && DataVar(kDeqDataName) == before,
                     "the empty sheet writes nothing over refused data");
        return 0;
    }
    McsDeleteVar(kFillerFolder, kFillerName);
    fuzz::Expect(loaded->Save() == 0, "what read is written");
    const Bytes written = DataVar(kDeqDataName);
    ObjRef holdAgain, holdReread;
    DeqEquationSheet* again = nullptr;
    DeqEquationSheet* reread = Load(holdAgain, holdReread, again);
    fuzz::Expect(reread != nullptr, "what was written reads");
    fuzz::Expect(reread->Save() == 0 && DataVar(kDeqDataName) == written,
                 "read and write gives the same bytes");
    return 0;
}
