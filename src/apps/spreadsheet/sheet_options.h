// The Spreadsheet's two options, kept in "SSOpts" of folder "system".
#pragma once

#include <cstdint>

namespace tl {

class DataInStream;
class DataOutStream;

inline constexpr const char* kSheetOptionsName = "SSOpts";
inline constexpr const char* kSheetOptionsFolder = "system";
inline constexpr const char* kSheetLegacyFolder = "SheetSys";

struct SheetOptions {
    std::uint8_t scrollBars = 1;       // 1 shown
    std::uint32_t cursorMovement = 1;  // 0 off, 1 down, 2 right

    // An "SSOpts" of the legacy folder moves into "system" and the folder
    // goes; then the options are read (defaults when they cannot be).
    void Load();
    void ReadFrom(DataInStream& in);
    // Both passes into "SSOpts"; the stream's error.
    std::int32_t Save() const;
    void WriteTo(DataOutStream& out) const;
};

}  // namespace tl
