// The bitmap editor's stored options "BMPOpt" and picture "BMSave" come
// with a main-memory image. The first byte chooses which variable the rest
// becomes. Options: reading gives flags of 0 or 1 and names within their
// limit, and the record written back reads again to the same fields. Picture:
// a picture that loads has sides of 1 to 1000 or is refused, and one that is
// written back reads again to the same pixels.
#include <cstdint>
#include <cstring>
#include <vector>

#include "apps/system/bitmap/bmp_options.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/var_stream.h"
#include "fuzz_support.h"
#include "gui/gui_picture.h"

namespace {

using namespace tl;

bool Same(const BmpOptions& a, const BmpOptions& b) {
    return a.floatingToolbar == b.floatingToolbar && a.drawOpaque == b.drawOpaque &&
           a.reserved == b.reserved && a.paletteX == b.paletteX && a.paletteY == b.paletteY &&
           a.folder.ByteLength() == b.folder.ByteLength() && a.name.ByteLength() == b.name.ByteLength() &&
           (a.name.ByteLength() == 0 || std::strcmp(a.name.Text(), b.name.Text()) == 0);
}

void Options() {
    const BmpOptions first;
    fuzz::Expect(first.floatingToolbar <= 1 && first.drawOpaque <= 1 && first.reserved <= 1,
                 "flags read as 0 or 1");
    fuzz::Expect(first.folder.ByteLength() <= kBmpNameLimit && first.name.ByteLength() <= kBmpNameLimit,
                 "names stay within their limit");
    if (first.Store() != 0) return;
    const BmpOptions again;
    fuzz::Expect(Same(first, again), "the record written back reads the same");
}

void Picture() {
    GuiPicture picture;
    {
        VarInStream in(kBmpPictureName, kBmpSystemFolder, kBmpPictureType);
        picture.Load(in);
        in.Close();
    }
    if (!picture.Bitmap()) return;
    if (picture.Width() < 1 || picture.Height() < 1 || picture.Width() > 1000 || picture.Height() > 1000)
        return;  // the editor refuses it with "Invalid Dimension"
    {
        VarOutStream out(kBmpPictureName, kBmpSystemFolder, kBmpPictureType);
        picture.Write(out, 3);
        out.Finish();
        picture.Write(out, 3);
        out.Close();
    }
    GuiPicture again;
    VarInStream in(kBmpPictureName, kBmpSystemFolder, kBmpPictureType);
    again.Load(in);
    in.Close();
    fuzz::Expect(again.Bitmap() != nullptr && again.Width() == picture.Width() &&
                     again.Height() == picture.Height() &&
                     std::memcmp(again.Bitmap()->data, picture.Bitmap()->data, picture.Size()) == 0,
                 "the picture written back reads the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::FreshBase();
    const bool options = (data[0] & 1) == 0;
    // Variables hold whole words.
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    bytes.resize((bytes.size() + 3) & ~std::size_t{3});
    if (bytes.empty()) bytes.assign(4, 0);
    const char* name = options ? kBmpOptionsName : kBmpPictureName;
    const std::uint8_t type = options ? kBmpOptionsType : kBmpPictureType;
    if (McsStoreVar(kBmpSystemFolder, name, type, static_cast<std::uint32_t>(bytes.size()), bytes.data()) != 0)
        return 0;
    options ? Options() : Picture();
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory stays sound");
    return 0;
}
