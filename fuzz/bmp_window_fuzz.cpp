// The bitmap editor's pictures (type 77) as the editor opens and closes on
// them: "BMSave" of the picture application, or a notebook strip's own
// picture. A picture the editor refuses leaves main memory as it was, the
// closing included; one it takes is written back when it closes, and what it
// wrote opens as the same picture and is written again to the same bytes.
//
// Input: a byte whose bit 0 asks for a strip's picture, then the picture's
// data.
#include <cstdint>
#include <cstring>
#include <vector>

#include "app_window_world.h"
#include "apps/system/bitmap/bmp_editor_window.h"
#include "apps/system/bitmap/bmp_options.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/var_stream.h"
#include "fuzz_support.h"
#include "os/os_screen_halves.h"
#include "support/mcs_stored_vars.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kStripFolder = "main";
constexpr const char* kStripName = "strip";

struct Shown {
    int width = 0;
    int height = 0;
    Bytes rows;
    bool operator==(const Shown&) const = default;
};

Bytes Stored(const char* folder, const char* name) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, nullptr, nullptr, &data, &size) != 0) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return Bytes(p, p + size);
}

// Opens an editor on the picture, notes what it shows and closes it.
Shown OpenAndClose(fuzz::AppWindowWorld& world, bool strip, bool& kept) {
    auto* window = strip
                       ? new BmpEditorWindow(OsFullAppRect(), nullptr, kStripFolder, kStripName, 0)
                       : new BmpEditorWindow(OsFullAppRect(), nullptr, 1);
    world.Pm().GuiObject::Add(window, false);
    kept = window->KeepsStoredPicture();
    Shown shown;
    if (const GuiBitmap* b = window->Picture().Bitmap()) {
        shown.width = b->width;
        shown.height = b->height;
        shown.rows.assign(b->data, b->data + window->Picture().Size());
    }
    fuzz::Expect(
        shown.width >= 1 && shown.width <= 1000 && shown.height >= 1 && shown.height <= 1000,
        "the editor shows a picture of 1 to 1000 a side");
    world.Pm().Remove(window, false);
    delete window;
    return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    {
        fuzz::AppWindowWorld world;
        const bool strip = (data[0] & 1) != 0;
        const char* folder = strip ? kStripFolder : kBmpSystemFolder;
        const char* name = strip ? kStripName : kBmpPictureName;
        // The editor's options are stored as every closing writes them, so
        // that only the picture can change main memory.
        BmpOptions().Store();
        const Bytes bytes = fuzz::VariableData({data + 1, data + size});
        if (McsStoreVar(folder, name, kBmpPictureType, static_cast<std::uint32_t>(bytes.size()),
                        bytes.data()) != 0)
            return 0;
        bool refused = false;
        {
            GuiPicture probe;
            VarInStream in(name, folder, kBmpPictureType);
            probe.Load(in);
            const int w = probe.Width(), h = probe.Height();
            refused = in.HasError() || (probe.Bitmap() != nullptr && (w > 1000 || h > 1000));
            in.Close();
        }
        const test::StoredVariables before = test::EveryStoredVariable();
        bool kept = false;
        const Shown first = OpenAndClose(world, strip, kept);
        fuzz::Expect(kept == refused, "the editor keeps what it cannot read, and only that");
        if (kept) {
            fuzz::Expect(test::EveryStoredVariable() == before,
                         "a refused picture leaves main memory as it was");
        } else {
            const Bytes written = Stored(folder, name);
            fuzz::Expect(!written.empty(), "a picture taken is written back");
            const Shown second = OpenAndClose(world, strip, kept);
            fuzz::Expect(!kept && second == first, "what was written opens as the same picture");
            fuzz::Expect(Stored(folder, name) == written, "written again it gives the same bytes");
        }
        fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory stays sound");
    }
    return 0;
}
