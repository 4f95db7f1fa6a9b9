#include "documents/picture_import.h"

#include <algorithm>

#include "base/gui_bitmap.h"
#include "base/mcs_status.h"
#include "base/mcs_vars.h"
#include "documents/variable_copy.h"

namespace tl {

std::string HostFileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string HostPictureVariableName(const std::string& path) {
    std::string name = HostFileNameOf(path);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    if (name.size() > 8) name.resize(8);
    return name;
}

std::vector<std::uint8_t> HostPictureVariableData(const HostBmpPicture& picture) {
    const std::size_t rows = std::size_t(picture.height) * std::size_t(picture.RowBytes());
    std::vector<std::uint8_t> data(GuiBitmap::kStoredHeaderSize + (rows + 3) / 4 * 4, 0);
    // The record of a plain one-bit bitmap as the toolkit makes it: no flags,
    // one bit per pixel, the sizes little-endian, no alignment and colour key.
    data[1] = 1;
    data[2] = std::uint8_t(picture.width);
    data[3] = std::uint8_t(picture.width >> 8);
    data[4] = std::uint8_t(picture.height);
    data[5] = std::uint8_t(picture.height >> 8);
    std::copy_n(picture.rows.begin(), std::min(rows, picture.rows.size()),
                data.begin() + GuiBitmap::kStoredHeaderSize);
    return data;
}

bool HostCreateImportFolder() {
    int index = 0;
    const int status = McsCreateFolder(kHostImportFolder, &index);
    return status == kMcsOk || status == kMcsErrFolderExists;
}

int HostStoreImportedPicture(const std::string& name, const HostBmpPicture& picture) {
    const std::vector<std::uint8_t> data = HostPictureVariableData(picture);
    HostVariableCopy old;
    old.Take(kHostImportFolder, name.c_str());
    const int deleted = McsDeleteVar(kHostImportFolder, name.c_str());
    if (deleted != kMcsOk && deleted != kMcsErrNoVar) return deleted;
    const int stored = McsStoreVar(kHostImportFolder, name.c_str(), kHostPictureVarType,
                                   std::uint32_t(data.size()), data.data());
    // A picture that does not fit leaves the one it was to replace.
    if (stored != kMcsOk) old.PutBack(kHostImportFolder, name.c_str());
    return stored;
}

}  // namespace tl
