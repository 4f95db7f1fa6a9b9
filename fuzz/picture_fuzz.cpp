// Picture variables come from outside (files, the link, old images): the input
// is the data of a type-77 variable, read with GuiPictureFromVariable, which
// leaves the variable as it was. A refused picture leaves the picture empty;
// an accepted one is one-bit and uncoded, writes, reads and writes again to
// the same bytes, undoes its own flips and inversion, and draws and resizes
// without leaving its rows.
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/base_state.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_frame_buffer.h"
#include "gui/gui_picture.h"
#include "gui/gui_state.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

Bytes VarData(const char* name) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar("main", name, nullptr, nullptr, &data, &size)) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return Bytes(p, p + size);
}

Bytes Rows(const GuiPicture& p) {
    return Bytes(p.Bitmap()->data, p.Bitmap()->data + p.Size());
}

bool SamePicture(const GuiPicture& a, const GuiPicture& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && Rows(a) == Rows(b);
}

// The same pixels; pad bits past the width may differ.
bool SamePixels(const GuiPicture& a, const GuiPicture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    const std::uint32_t stride = GuiBitmapRowBytes(*a.Bitmap());
    const auto last = static_cast<std::uint8_t>(0xFF00 >> (((a.Width() - 1) & 7) + 1));
    for (std::size_t i = 0; i < a.Size(); ++i) {
        const std::uint8_t mask = (i + 1) % stride ? 0xFF : last;
        if ((a.Bitmap()->data[i] ^ b.Bitmap()->data[i]) & mask) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    GuiResetState();
    // The handheld has little memory to give; a forged size must not make the
    // reader ask the machine for more.
    BaseGlobals().os.checkFreeMemory = [](std::uint32_t bytes) {
        return bytes <= 0x100000 ? 1 : 0;
    };
    Bytes bytes(data, data + size);
    bytes.resize((bytes.size() + 4) / 4 * 4);
    if (McsStoreVar("main", "pic", 77, static_cast<std::uint32_t>(bytes.size()), bytes.data()))
        return 0;

    GuiPicture picture;
    const bool read = GuiPictureFromVariable(picture, "pic", "main");
    fuzz::Expect(VarData("pic") == bytes, "reading leaves the stored variable as it was");
    if (!read) {
        fuzz::Expect(picture.Bitmap() == nullptr, "a refused picture is empty");
        return 0;
    }
    if (!picture.Bitmap()) return 0;
    const GuiBitmap& b = *picture.Bitmap();
    fuzz::Expect(GuiBitmapIsPlain(b) && (b.flags & GuiBitmap::kPackedMode) == 0,
                 "an accepted picture is one-bit, uncoded, without the packing flag");
    fuzz::Expect(picture.Size() == GuiBitmapDataSize(b), "the size matches the bitmap");

    // Write, read, write: the same picture and the same stored bytes.
    if (GuiPictureToVariable(picture, "once", "main")) {
        GuiPicture again;
        fuzz::Expect(GuiPictureFromVariable(again, "once", "main"), "a written picture reads back");
        fuzz::Expect(SamePicture(picture, again), "the picture read back is the one written");
        if (GuiPictureToVariable(again, "twice", "main"))
            fuzz::Expect(VarData("once") == VarData("twice"), "writing again gives the same bytes");
    }

    GuiPicture copy(picture);
    if (!copy.Bitmap()) return 0;
    copy.FlipHorizontal();
    copy.FlipHorizontal();
    copy.FlipVertical();
    copy.FlipVertical();
    copy.Invert();
    copy.Invert();
    fuzz::Expect(SamePixels(copy, picture), "flips and inversion undo themselves");

    GuiFrameBuffer screen(160, 240);
    for (int mode = 0; mode < 5; ++mode)
        GuiRasterBitmap(screen.Raster(), mode * 8 - 13, mode * 3 - 7, b, GuiClipBox{0, 0, 159, 239},
                        mode);
    copy.Resize(b.width / 2 + 3, b.height + 1);
    GuiPicture part;
    part.CopyRect(picture, GuiRect(std::int16_t(b.width / 4), std::int16_t(b.height / 3),
                                   std::int16_t(b.width), std::int16_t(b.height / 2 + 2)));
    return 0;
}
