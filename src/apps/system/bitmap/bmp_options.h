// BmpOptions: the bitmap editor's stored options, the variable "BMPOpt" of
// folder "system" (application data): the floating palette and its place,
// the draw-opaque choice, a reserved flag and the picture file last used.
#pragma once

#include <cstdint>

#include "base/mb_string.h"

namespace tl {

class DataInStream;
class DataOutStream;

inline constexpr char kBmpOptionsName[] = "BMPOpt";
inline constexpr char kBmpPictureName[] = "BMSave";
inline constexpr char kBmpSystemFolder[] = "system";
inline constexpr std::uint8_t kBmpOptionsType = 78;
inline constexpr std::uint8_t kBmpPictureType = 77;
inline constexpr std::uint16_t kBmpOptionsVersion = 3;
// Longest folder or file name the options keep.
inline constexpr std::int32_t kBmpNameLimit = 32;

struct BmpOptions {
    // Defaults, then Load.
    BmpOptions();
    void SetDefaults();
    void Load();
    // The stream's error, 0 on success.
    std::int32_t Store() const;
    void WriteTo(DataOutStream& out) const;
    // Starts from the defaults (names empty). A missing, damaged or newer
    // record leaves the defaults.
    void ReadFrom(DataInStream& in);

    std::uint8_t floatingToolbar = 0;
    std::uint8_t drawOpaque = 1;
    std::uint8_t reserved = 0;
    std::uint16_t paletteX = 0;
    std::uint16_t paletteY = 0;
    MbString folder;
    MbString name;
};

}  // namespace tl
