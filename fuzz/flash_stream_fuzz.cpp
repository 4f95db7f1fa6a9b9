// The flash store read through both stream devices: the input's bytes are a
// file of the in-memory flash store and the data of a main-memory variable,
// and the same steps read both, interleaved with mode switches before and
// after the first read, retargets to names from the input, copies, locks and
// deletes. Nothing may reach a file outside the folders the names allow.
//
// Input: a count n of steps (up to 48), n step bytes, a name of up to 12
// bytes (ended by a zero byte), then the stored bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "base/file_stream.h"
#include "base/flash_names.h"
#include "base/mcs_vars.h"
#include "base/memory_flash_store.h"
#include "base/var_stream.h"
#include "fuzz_support.h"
#include "stream_steps.h"

namespace {

using namespace tl;

void Step(DataInStream& in, FileStreamDevice* file, std::uint8_t step, const std::string& name) {
    switch (step % 16) {
        case 8:
            in.Retarget(name.c_str(), (step & 0x10) ? "Docs1" : name.c_str());
            break;
        case 9:
            in.SetTarget(name.c_str(), "Docs1");
            break;
        case 10:
            if (file != nullptr) file->CopyTo(name.c_str(), (step & 0x10) ? "Docs1" : "Other");
            break;
        case 11: {
            int locked = 0;
            in.SetLock(step & 0x10);
            in.GetLock(&locked);
            break;
        }
        case 12:
            in.Close();
            break;
        case 13:
            in.Refresh();
            break;
        case 14: {
            std::string text;
            in.GetErrorText(text);
            break;
        }
        case 15:
            if (step & 0x10) in.DeleteUnlocked();
            in.TargetExists();
            in.Size();
            break;
        default:
            fuzz::ReadValue(in, step);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    fuzz::Input input(data, size);
    const std::vector<std::uint8_t> steps = input.Bytes(input.Byte() % 49);
    std::string name;
    for (int i = 0; i < 12; ++i) {
        const std::uint8_t c = input.Byte();
        if (c == 0) break;
        name += static_cast<char>(c);
    }
    const std::vector<std::uint8_t> bytes = input.Rest();

    MemoryFlashStore flash(1u << 20);
    HostFlashSetCurrent(&flash);
    flash.CreateFolder("Docs1");
    flash.CreateFolder("Other");
    flash.PutFile("Docs1\\note1", bytes);
    std::vector<std::uint8_t> var = bytes;
    var.resize((var.size() + 3) / 4 * 4 + 4);
    McsStoreVar("main", "note1", 78, static_cast<std::uint32_t>(var.size()), var.data());
    {
        FileInStream file("note1", "Docs1");
        VarInStream variable("note1", "main", 78);
        for (std::uint8_t step : steps) {
            Step(file, file.Device(), step, name);
            Step(variable, nullptr, step, name);
        }
    }
    fuzz::Expect(flash.OpenHandles() == 0, "the streams close what they opened");
    // Names that could leave their folder never reach a path.
    if (!FlashNameIsPathSafe(name.c_str())) {
        fuzz::Expect(!flash.HasFile(FlashBuildPath(name.c_str(), "Docs1").c_str()) &&
                         !flash.HasFile(FlashBuildPath(name.c_str(), "Other").c_str()) &&
                         !flash.HasFolder(name.c_str()),
                     "an unsafe name makes no file or folder");
    }
    HostFlashResetCurrent();
    return 0;
}
