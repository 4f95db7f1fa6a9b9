#include "apps/spreadsheet/sheet_options.h"

#include "apps/spreadsheet/sheet_stream.h"
#include "base/app_data_header.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/var_stream.h"

namespace tl {

namespace {

constexpr std::uint16_t kOptionsVersion = 1;

AppDataHeader OptionsHeader() { return AppDataHeader("Spreadsheet", "Options", 1, 0); }

}  // namespace

void SheetOptions::Load() {
    if (McsFindVar(kSheetLegacyFolder, kSheetOptionsName, nullptr, nullptr, nullptr, nullptr) == 0) {
        McsUnlockVar(kSheetOptionsFolder, kSheetOptionsName);
        McsDeleteVar(kSheetOptionsFolder, kSheetOptionsName);
        McsMoveVar(kSheetLegacyFolder, kSheetOptionsName, kSheetOptionsFolder, kSheetOptionsName);
        McsDeleteFolder(kSheetLegacyFolder);
    }
    McsUnlockVar(kSheetOptionsFolder, kSheetOptionsName);
    VarInStream in(kSheetOptionsName, kSheetOptionsFolder, kSheetVarType);
    ReadFrom(in);
    in.Close();
}

void SheetOptions::ReadFrom(DataInStream& in) {
    OptionsHeader().ReadFrom(in);
    const std::uint16_t version = in.IsGood() ? in.ReadU16() : 0;
    if (!in.IsGood() || version > kOptionsVersion) {
        *this = SheetOptions();
        return;
    }
    const std::uint8_t shown = in.ReadByte();
    const std::uint32_t movement = in.ReadU32();
    if (!in.IsGood()) {
        *this = SheetOptions();
        return;
    }
    scrollBars = shown != 0 ? 1 : 0;
    cursorMovement = movement;
}

std::int32_t SheetOptions::Save() const {
    McsUnlockVar(kSheetOptionsFolder, kSheetOptionsName);
    return VarWriteWhole(kSheetOptionsName, kSheetOptionsFolder, kSheetVarType,
                         [this](DataOutStream& out) { WriteTo(out); });
}

void SheetOptions::WriteTo(DataOutStream& out) const {
    OptionsHeader().WriteTo(out);
    out.WriteU16(kOptionsVersion);
    out.WriteByte(scrollBars);
    out.WriteU32(cursorMovement);
}

}  // namespace tl
