// Small operations used by the system-data code: replacing renames and copies,
// records rewritten only when they change, and parking "system" variables in
// "@APLWORK".
#include <cstring>

#include "base/mcs_internal.h"
#include "base/mcs_vars.h"
#include "base/os_var_internal.h"
#include "base/os_var_services.h"

namespace tl {

int OsRenameVarReplacing(const char* folder, const char* oldName, const char* newName) {
    if (!os::Exists(folder, oldName)) return 1;
    // Deleting "the other" variable would delete this one.
    if (os::SameVar(folder, oldName, folder, newName)) return kMcsOk;
    McsDeleteVar(folder, newName);
    return McsRenameVar(folder, oldName, newName);
}

int OsCopyVarReplacing(const char* srcFolder, const char* srcName, const char* dstFolder,
                       const char* dstName) {
    if (!os::Exists(srcFolder, srcName)) return 1;
    if (os::SameVar(srcFolder, srcName, dstFolder, dstName)) return kMcsOk;
    McsDeleteVar(dstFolder, dstName);
    return McsCopyVar(srcFolder, srcName, dstFolder, dstName);
}

int OsWriteRecordIfChanged(const char* folder, const char* name, std::uint8_t type,
                           std::uint32_t size, const std::uint8_t* data) {
    const std::uint32_t rounded = (size + 3) & ~std::uint32_t{3};
    mcs::VarLoc loc;
    if (mcs::Locate(folder, name, loc) == kMcsOk && loc.size == rounded && loc.type == type) {
        // Same shape: overwrite in place without touching the change bits. The
        // caller's data holds size bytes; the rounding is zero padding.
        if (std::uint8_t* out = mcs::Span(loc.data, rounded)) {
            if (size && data) std::memcpy(out, data, size);
            std::memset(out + size, 0, rounded - size);
        }
        return kMcsOk;
    }
    McsDeleteVar(folder, name);
    if (int r = McsStoreVar(folder, name, type, rounded, nullptr)) return r;
    if (size && data && mcs::Locate(folder, name, loc) == kMcsOk)
        if (std::uint8_t* out = mcs::Span(loc.data, size)) std::memcpy(out, data, size);
    return kMcsOk;
}

namespace {
int Park(const char* from, const char* to, const char* name) {
    if (!os::Exists(from, name)) return 1;
    if (os::Exists(to, name)) {
        McsUnlockVar(to, name);
        McsDeleteVar(to, name);
    }
    return McsMoveVar(from, name, to, name);
}
}  // namespace

int OsParkSystemVar(const char* name) {
    return Park(kOsWellKnownNames[kOsNameSystem], kOsWellKnownNames[kOsNameAplWork], name);
}
int OsUnparkSystemVar(const char* name) {
    return Park(kOsWellKnownNames[kOsNameAplWork], kOsWellKnownNames[kOsNameSystem], name);
}

}  // namespace tl
