#include "base/var_stream.h"

#include <string>

namespace tl {

VarInStream::VarInStream(std::uint8_t type) : DataInStream(new VarStreamDevice(type, true)) {}

VarInStream::VarInStream(const char* name, const char* folder, std::uint8_t type)
    : VarInStream(type) {
    SetTarget(name, folder);
}

VarOutStream::VarOutStream(std::uint8_t type) : DataOutStream(new VarStreamDevice(type, false)) {}

VarOutStream::VarOutStream(const char* name, const char* folder, std::uint8_t type)
    : VarOutStream(type) {
    SetTarget(name, folder);
}

std::int32_t VarWriteWhole(const char* name, const char* folder, std::uint8_t type,
                           const std::function<void(DataOutStream&)>& write) {
    VarOutStream out(name, folder, type);
    write(out);
    out.Finish();
    write(out);
    const std::int32_t error = out.GetError();
    out.Close();
    return error;
}

std::int32_t StreamMoveTargetOver(DataStream& stream, const char* name, const char* folder) {
    StreamDevice* device = stream.GetDevice();
    if (!device) return 0;
    const std::string ownName = device->NameText();
    const std::string ownFolder = device->FolderText();
    // Moving a variable over itself would delete it first.
    if (name && folder && ownName == name && ownFolder == folder) return 0;
    device->Rename(name, folder);
    device->SetLockIfExtended(0);
    device->Delete();
    device->Rename(ownName.c_str(), ownFolder.c_str());
    int locked = 0;
    std::int32_t code = device->GetLock(&locked);
    if (code == 0) {
        device->SetLockIfExtended(0);
        code = device->MoveTo(name, folder);
        if (code == 0 && locked) device->SetLockIfExtended(1);
    }
    device->SetHandle(0);
    return code;
}

}  // namespace tl
