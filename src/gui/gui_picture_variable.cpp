// Picture variables: a stored bitmap record and its rows in a type-77
// variable of the main memory.
#include "base/os_var_services.h"
#include "base/stream_packer.h"
#include "base/var_stream.h"
#include "gui/gui_picture.h"

namespace tl {

namespace {


}  // namespace

bool GuiPictureFromVariable(GuiPicture& picture, const char* name, const char* folder) {
    VarInStream in(name, folder, kOsTypePicture);
    picture.Load(in);
    const bool ok = !in.HasError();
    in.Close();
    if (!ok) picture.Free();
    return ok;
}

bool GuiPictureToVariable(const GuiPicture& picture, const char* name, const char* folder) {
    return VarWriteWhole(name, folder, kOsTypePicture, [&picture](DataOutStream& out) {
               picture.Write(out, StreamPacker::kModePacked);
           }) == 0;
}

}  // namespace tl
