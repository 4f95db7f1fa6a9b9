// Picture variables: a stored bitmap record and its rows in a type-77
// variable of the main memory.
#include "base/stream_packer.h"
#include "base/var_stream.h"
#include "gui/gui_picture.h"

namespace tl {

namespace {

constexpr std::uint8_t kPictureType = 77;

}  // namespace

bool GuiPictureFromVariable(GuiPicture& picture, const char* name, const char* folder) {
    VarInStream in(name, folder, kPictureType);
    picture.Load(in);
    const bool ok = !in.HasError();
    in.Close();
    if (!ok) picture.Free();
    return ok;
}

bool GuiPictureToVariable(const GuiPicture& picture, const char* name, const char* folder) {
    // The sizing pass, then the pass that stores.
    VarOutStream out(name, folder, kPictureType);
    picture.Write(out, StreamPacker::kModePacked);
    out.Finish();
    picture.Write(out, StreamPacker::kModePacked);
    return !out.HasError();
}

}  // namespace tl
