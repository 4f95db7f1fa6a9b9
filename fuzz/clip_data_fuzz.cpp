// "ClipData" is read back at every application start, whatever wrote it: the
// input is the data of that variable. Loading gives an object or none and never
// crashes; an object loaded, saved, loaded and saved again gives the same
// bytes both times, and the object read back has the same kinds and text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/base_state.h"
#include "base/mcs_vars.h"
#include "base/os_clip_data.h"
#include "fuzz_support.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_services.h"
#include "os/os_clip_store.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

Bytes VarData() {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kOsClipDataFolder, kOsClipDataName, nullptr, nullptr, &data, &size)) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return Bytes(p, p + size);
}

std::string Text(const OsClipData& clip) {
    MbString text;
    clip.GetText(text);
    return text.Text();
}

bool SameKinds(const OsClipData& a, const OsClipData& b) {
    for (int kind = 0; kind <= 12; ++kind)
        if (a.IsKind(kind) != b.IsKind(kind)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    GuiResetState();
    MthRegisterServices();
    // A forged picture size must not make the reader ask the machine for more.
    BaseGlobals().os.checkFreeMemory = [](std::uint32_t bytes) {
        return bytes <= 0x100000 ? 1 : 0;
    };
    Bytes bytes(data, data + size);
    bytes.resize((bytes.size() + 4) / 4 * 4);
    if (McsStoreVar(kOsClipDataFolder, kOsClipDataName, kOsClipDataType,
                    static_cast<std::uint32_t>(bytes.size()), bytes.data()))
        return 0;

    std::unique_ptr<OsClipData> first = OsLoadClipData();
    if (!first) return 0;
    if (!OsSaveClipData(first.get())) return 0;  // no room for it
    const Bytes once = VarData();
    std::unique_ptr<OsClipData> second = OsLoadClipData();
    fuzz::Expect(second != nullptr, "a saved clipboard object loads again");
    fuzz::Expect(OsSaveClipData(second.get()), "what was saved once saves again");
    fuzz::Expect(VarData() == once, "saving it again gives the same bytes");
    std::unique_ptr<OsClipData> third = OsLoadClipData();
    fuzz::Expect(third != nullptr && SameKinds(*second, *third), "the kinds survive");
    fuzz::Expect(Text(*second) == Text(*third), "the text survives");
    return 0;
}
