#include "os/os_off_screen.h"

#include <algorithm>
#include <cstring>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "gui/gui_picture.h"
#include "os/os_ending_picture.h"

namespace tl {

namespace {

constexpr const char* kRecordFolder = "system";
constexpr const char* kRecordName = "eScreen";
constexpr std::uint8_t kRecordType = 78;
constexpr int kNameBytes = 8;
constexpr std::uint32_t kRecordBytes = 2 * kNameBytes;

bool IsPicture(const char* folder, const char* name) {
    if (!McsGetStoreBlock()) return false;
    std::uint8_t type = 0;
    return McsFindVar(folder, name, &type, nullptr, nullptr, nullptr) == 0 &&
           type == kOsTypePicture;
}

// Loads the picture variable, cut to the screen's size; false when there is
// none to show.
bool LoadPicture(GuiPicture& picture, const char* folder, const char* name) {
    if (!IsPicture(folder, name) || !GuiPictureFromVariable(picture, name, folder)) return false;
    if (picture.Width() == 0 || picture.Height() == 0) return false;
    const int width = std::min(picture.Width(), kOsOffScreenWidth);
    const int height = std::min(picture.Height(), kOsOffScreenHeight);
    if (width == picture.Width() && height == picture.Height()) return true;
    return picture.Resize(width, height);
}

// The built-in picture as a toolkit picture, as the screen-sized fallback.
bool LoadBuiltIn(GuiPicture& picture) {
    if (!picture.Allocate(kOsOffScreenWidth, kOsOffScreenHeight)) return false;
    std::memcpy(picture.Bitmap()->data, kOsEndingPicture, kOsEndingPictureBytes);
    return true;
}

// Centres a one-bit picture no larger than the screen in the buffer: blank
// rows above and below, blank bytes left and right, the last byte of each row
// masked to the picture's width.
void Centre(std::uint8_t* destination, const GuiBitmap& bitmap) {
    static constexpr std::uint8_t kLastByteMask[8] = {0xFF, 0x80, 0xC0, 0xE0,
                                                      0xF0, 0xF8, 0xFC, 0xFE};
    std::memset(destination, 0, kOsOffScreenBytes);
    const int width = std::min<int>(bitmap.width, kOsOffScreenWidth);
    const int height = std::min<int>(bitmap.height, kOsOffScreenHeight);
    const int rowBytes = (bitmap.width + 7) / 8;
    const int used = (width + 7) / 8;
    const int top = (kOsOffScreenHeight - height) / 2;
    const int left = std::min((kOsOffScreenWidth - width) / 16, kOsOffScreenRowBytes - used);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = destination + (top + y) * kOsOffScreenRowBytes + left;
        std::memcpy(out, bitmap.data + y * rowBytes, size_t(used));
        out[used - 1] &= kLastByteMask[width % 8];
    }
}

}  // namespace

int OsSetOffScreenPicture(const char* folder, const char* name) {
    std::uint8_t record[kRecordBytes] = {};
    std::strncpy(reinterpret_cast<char*>(record), folder ? folder : "", kNameBytes);
    std::strncpy(reinterpret_cast<char*>(record) + kNameBytes, name ? name : "", kNameBytes);
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kRecordFolder, kRecordName, &type, nullptr, nullptr, &size) == 0) {
        if (type == kRecordType && size == kRecordBytes)
            return McsWriteBytes(kRecordFolder, kRecordName, 0, kRecordBytes, record);
        // Not a record this code can use (type 78 cannot be replaced in place).
        if (const int status = McsDeleteVar(kRecordFolder, kRecordName)) return status;
    }
    return McsStoreVar(kRecordFolder, kRecordName, kRecordType, kRecordBytes, record);
}

bool OsGetOffScreenPicture(char folder[9], char name[9]) {
    folder[0] = name[0] = 0;
    std::uint8_t record[kRecordBytes];
    if (!McsGetStoreBlock() ||
        McsReadBytes(kRecordFolder, kRecordName, 0, kRecordBytes, record) != 0)
        return false;
    std::memcpy(folder, record, kNameBytes);
    std::memcpy(name, record + kNameBytes, kNameBytes);
    folder[kNameBytes] = name[kNameBytes] = 0;
    if (IsPicture(folder, name)) return true;
    // The picture is gone: forget it.
    if (folder[0] || name[0]) OsSetOffScreenPicture("", "");
    return false;
}

void OsCopyOffScreenPicture(std::uint8_t* destination, const char* folder, const char* name) {
    // Read through the picture loader: the stored rows may be packed, and a
    // stored picture need not be of the screen's size.
    GuiPicture picture;
    if (folder && name && LoadPicture(picture, folder, name)) {
        Centre(destination, *picture.Bitmap());
        return;
    }
    std::memcpy(destination, kOsEndingPicture, kOsEndingPictureBytes);
}

void OsRenderOffScreen(std::uint8_t* destination) {
    char folder[9], name[9];
    GuiPicture picture;
    const bool chosen = OsGetOffScreenPicture(folder, name) && LoadPicture(picture, folder, name);
    if (!chosen && !LoadBuiltIn(picture)) {
        std::memset(destination, 0, kOsOffScreenBytes);
        return;
    }
    Centre(destination, *picture.Bitmap());
}

}  // namespace tl
