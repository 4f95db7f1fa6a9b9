#include "apps/system/bitmap/bmp_options.h"

#include "base/app_data_header.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_vars.h"
#include "base/var_stream.h"

namespace tl {

namespace {

constexpr char kAppName[] = "BitEdit";
constexpr char kDataName[] = "Options";
constexpr int kBadRecord = 25;

// A stored name whose length runs past the record or past the name limit
// makes the record invalid; the string is then empty.
void ReadName(DataInStream& in, MbString& out) {
    const std::uint32_t length = in.ReadU32();
    out = MbString();
    if (in.HasError()) return;
    if (length > std::uint32_t(kBmpNameLimit)) {
        in.SetError(kBadRecord);
        return;
    }
    char buffer[kBmpNameLimit + 1] = {};
    if (length > 0 && in.Read(buffer, int(length)) != int(length)) return;
    out = MbString(buffer);
}

}  // namespace

BmpOptions::BmpOptions() {
    Load();
}

void BmpOptions::SetDefaults() {
    floatingToolbar = 0;
    drawOpaque = 1;
    reserved = 0;
    paletteX = 0;
    paletteY = 0;
}

void BmpOptions::Load() {
    VarInStream in(kBmpOptionsName, kBmpSystemFolder, kBmpOptionsType);
    McsUnlockVar(kBmpSystemFolder, kBmpOptionsName);
    ReadFrom(in);
    in.Close();
}

std::int32_t BmpOptions::Store() const {
    McsUnlockVar(kBmpSystemFolder, kBmpOptionsName);
    return VarWriteWhole(kBmpOptionsName, kBmpSystemFolder, kBmpOptionsType,
                         [this](DataOutStream& out) { WriteTo(out); });
}

void BmpOptions::WriteTo(DataOutStream& out) const {
    AppDataHeader(kAppName, kDataName, 1, 0).WriteTo(out);
    out.WriteU16(kBmpOptionsVersion);
    out.WriteByte(floatingToolbar);
    out.WriteByte(drawOpaque);
    out.WriteByte(reserved);
    out.WriteU16(paletteX);
    out.WriteU16(paletteY);
    folder.WriteTo(out);
    name.WriteTo(out);
}

void BmpOptions::ReadFrom(DataInStream& in) {
    SetDefaults();
    folder = MbString();
    name = MbString();
    AppDataHeader header(kAppName, kDataName, 1, 0);
    header.ReadFrom(in);
    const std::uint16_t version = in.ReadU16();
    if (version < 4) {
        floatingToolbar = in.ReadByte() ? 1 : 0;
        drawOpaque = in.ReadByte() ? 1 : 0;
        if (version > 1) reserved = in.ReadByte() ? 1 : 0;
        if (version > 2 && !in.HasError()) {
            paletteX = in.ReadU16();
            paletteY = in.ReadU16();
            ReadName(in, folder);
            ReadName(in, name);
        }
    }
    if (version >= 4 || in.HasError()) {
        SetDefaults();
        folder = MbString();
        name = MbString();
    }
}

}  // namespace tl
