#include "base/setup_flags.h"

#include <cstring>

#include "base/gui_decode_angle_unit.h"
#include "base/mcs_internal.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"

namespace tl {

namespace {

const char* SystemFolder() {
    return kOsWellKnownNames[kOsNameSystem];
}
const char* Rev3Folder() {
    return kOsWellKnownNames[kOsNameRev3];
}
const char* Flags1Name() {
    return kOsWellKnownNames[kOsNameStupFlg1];
}
const char* Flags2Name() {
    return kOsWellKnownNames[kOsNameStupFlg2];
}

bool ValidFlag(int flag) {
    return flag >= 0 && flag < kOsSetupFlagCount;
}

void NotifyChanged() {
    if (auto hook = OsSetupGlobals().settingsChanged) hook();
}

// Where a flag's stored byte lives.
struct StoredByte {
    const char* folder;
    const char* name;
    std::uint32_t position;
};
StoredByte Stored(int flag) {
    if (flag < kOsSetupFlags1)
        return {SystemFolder(), Flags1Name(), static_cast<std::uint32_t>(flag)};
    return {Rev3Folder(), Flags2Name(), static_cast<std::uint32_t>(flag - kOsSetupFlags1)};
}

// Writes a flag's stored byte with one look-up of its record, with the checks
// of a read then a write of that byte (McsReadBytes, McsWriteBytes): true when
// the byte could be read and already held the value.
bool WriteStoredByte(const StoredByte& s, std::uint8_t value) {
    mcs::VarLoc loc;
    if (mcs::Locate(s.folder, s.name, loc) != kMcsOk || s.position >= loc.size) return false;
    std::uint8_t* byte = mcs::Span(loc.data + s.position, 1);
    const bool same = !(loc.flags & kMcsFlagProtected) && (byte ? *byte : 0) == value;
    if ((loc.flags & kMcsFlagLocked) || mcs::Guarded(loc.flags)) return same;
    McsMarkAllChanged();
    if (byte) *byte = value;
    return same;
}

struct FlagDefault {
    std::uint8_t flag;
    std::uint8_t value;
};
// The order in which the handheld writes its defaults; observers of the
// settings-changed hook see this sequence. Flags 38 and 39 start at 0 and are
// filled field by field afterwards; flags 40 and 50 keep their stored bytes.
constexpr FlagDefault kDefaults[] = {
    {1, 1},  {2, 1},     {3, 1},  {4, 0},  {5, 0},  {32, 0}, {37, 0}, {34, 0}, {6, 1},
    {7, 0},  {33, 0},    {8, 0},  {9, 0},  {11, 0}, {12, 0}, {10, 1}, {13, 1}, {14, 1},
    {15, 0}, {16, 2},    {17, 0}, {18, 0}, {21, 0}, {22, 0}, {23, 0}, {24, 0}, {51, 0},
    {19, 0}, {20, 0},    {25, 0}, {7, 0},  {33, 0}, {26, 1}, {27, 0}, {28, 0}, {29, 0},
    {23, 0}, {44, 4},    {41, 0}, {42, 0}, {43, 0}, {45, 1}, {46, 0}, {47, 2}, {48, 2},
    {49, 1}, {35, 0x81}, {36, 0}, {30, 0}, {31, 0}, {38, 0}, {39, 0},
};
constexpr int kGeometryDefaults[] = {5, 2, 1, 3, 0};

// Bit fields of flags 38 and 39, indexed by selector.
struct Field {
    int flag;
    int shift;
    int mask;
};
constexpr Field kGeometryFields[] = {
    {kFlagGeometry1, 0, 0x1F}, {kFlagGeometry1, 5, 0x03}, {kFlagGeometry2, 0, 0x03},
    {kFlagGeometry2, 2, 0x03}, {kFlagGeometry1, 7, 0x01},
};

// A geometry angle field in the system's angle coding.
int AngleFromField(int field) {
    switch (field) {
        case 1:
            return 1;
        case 2:
            return 0;
        case 3:
            return 2;
        default:
            return OsGetSetupFlag(kFlagAngleUnit);
    }
}

}  // namespace

std::uint8_t* OsGetSetupFlagCache() {
    return OsSetupGlobals().cache;
}

void OsSetSettingsChangedHook(void (*hook)()) {
    OsSetupGlobals().settingsChanged = hook;
}

int OsGetSetupFlag(int flag) {
    if (!ValidFlag(flag)) return 0;
    if (flag < kOsSetupFlags1) return OsSetupGlobals().cache[flag];
    const StoredByte s = Stored(flag);
    std::uint8_t b = 0;
    if (McsReadBytes(s.folder, s.name, s.position, 1, &b) != 0) return OsSetupGlobals().cache[flag];
    return b;
}

int OsSetSetupFlag(int flag, std::uint8_t value) {
    if (!ValidFlag(flag)) return 0;
    OsSetupGlobals().cache[flag] = value;
    NotifyChanged();
    return WriteStoredByte(Stored(flag), value) ? 1 : 0;
}

int OsLoadSetupFlags() {
    std::uint8_t* cache = OsSetupGlobals().cache;
    const int r1 = McsReadBytes(SystemFolder(), Flags1Name(), 0, kOsSetupFlags1, cache);
    const int r2 =
        McsReadBytes(Rev3Folder(), Flags2Name(), 0, kOsSetupFlags2, cache + kOsSetupFlags1);
    NotifyChanged();
    return r1 | r2;
}

void OsDefaultSetupFlags() {
    std::memset(OsSetupGlobals().cache, 0, kOsSetupFlagCount);
    OsSetSetupFlag(kFlagNumberMode, 0);
    for (const FlagDefault& d : kDefaults) OsSetSetupFlag(d.flag, d.value);
    for (int field = 0; field < 5; ++field) OsSetFlags3839Field(field, kGeometryDefaults[field]);
}

int OsStoreSetupFlags(const std::uint8_t flags[kOsSetupFlagCount]) {
    if (int r = OsWriteRecordIfChanged(SystemFolder(), Flags1Name(), kOsTypeSetupFlags,
                                       kOsSetupFlags1, flags))
        return r;
    const int r = OsWriteRecordIfChanged(Rev3Folder(), Flags2Name(), kOsTypeSetupFlags,
                                         kOsSetupFlags2, flags + kOsSetupFlags1);
    OsLoadSetupFlags();
    return r;
}

void OsCopySetupFlags(std::uint8_t out[kOsSetupFlagCount]) {
    std::memcpy(out, OsSetupGlobals().cache, kOsSetupFlagCount);
}
void OsCopySetupFlagsB(std::uint8_t out[kOsSetupFlagCount]) {
    OsCopySetupFlags(out);
}
int OsCopySetupFlagsC(std::uint8_t out[kOsSetupFlagCount]) {
    OsCopySetupFlags(out);
    return 0;
}

void OsRestoreSetupFlags(const std::uint8_t flags[kOsSetupFlagCount]) {
    std::memcpy(OsSetupGlobals().cache, flags, kOsSetupFlagCount);
}

void OsPokeSetupFlag(int flag, std::uint8_t value) {
    if (ValidFlag(flag)) OsSetupGlobals().cache[flag] = value;
}

// ---- Bit fields ----

int OsGetFlag35Field(int selector) {
    const int v = OsGetSetupFlag(kFlagAdvanced);
    if (selector == 0) return v & 0x7F;
    if (selector == 1) return (v >> 7) & 1;
    return -1;
}

void OsSetFlag35Field(int selector, int value) {
    const int v = OsGetSetupFlag(kFlagAdvanced);
    if (selector == 0)
        OsSetSetupFlag(kFlagAdvanced, static_cast<std::uint8_t>((v & 0x80) | (value & 0x0F)));
    else if (selector == 1)
        OsSetSetupFlag(kFlagAdvanced, static_cast<std::uint8_t>((v & 0x7F) | ((value & 1) << 7)));
}

int OsGetFlags3839Field(int selector) {
    if (selector < 0 || selector >= 5) return -1;
    const Field& f = kGeometryFields[selector];
    return (OsGetSetupFlag(f.flag) >> f.shift) & f.mask;
}

void OsSetFlags3839Field(int selector, int value) {
    if (selector < 0 || selector >= 5) return;
    const Field& f = kGeometryFields[selector];
    const int v = OsGetSetupFlag(f.flag);
    const int updated = (v & ~(f.mask << f.shift)) | ((value & f.mask) << f.shift);
    OsSetSetupFlag(f.flag, static_cast<std::uint8_t>(updated));
}

int OsGetFlag38Mode() {
    return AngleFromField(OsGetFlags3839Field(1));
}
int OsGetFlag39Mode() {
    return AngleFromField(OsGetFlags3839Field(2));
}

int OsGetFlag39Mode23() {
    const int f = OsGetFlags3839Field(3);
    return (f == 1 || f == 2) ? f : 0;
}

void OsSetFlag39Mode23(int mode) {
    OsSetFlags3839Field(3, (mode == 1 || mode == 2) ? mode : 3);
}

void OsGetGeometryNumberFormat(int* mode, int* detail) {
    // A code out of range (a five-bit field holds up to 31) reads as none.
    const int code = OsGetFlags3839Field(0);
    int m = 0, d = 0;
    if (code != 0 && GuiDecodeAngleUnit(code, &m, &d) == 0) {
        if (mode) *mode = m;
        if (detail) *detail = d;
        return;
    }
    if (mode) *mode = OsGetSetupFlag(kFlagNumberMode);
    if (detail) *detail = OsGetSetupFlag(kFlagNumberDetail);
}

}  // namespace tl
