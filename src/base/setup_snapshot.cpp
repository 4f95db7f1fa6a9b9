#include "base/setup_snapshot.h"

#include <cstring>

#include "base/mcs_store.h"
#include "base/setup_flags.h"

namespace tl {

void McsChangeGuard::Save() {
    McsGetChangeBits(bits_);
}
void McsChangeGuard::Restore() const {
    McsSetChangeBits(bits_);
}
void McsChangeGuard::Clear() {
    std::memset(bits_, 0, sizeof bits_);
}
int McsChangeGuard::Equals(const McsChangeGuard& other) const {
    return std::memcmp(bits_, other.bits_, sizeof bits_) == 0 ? 1 : 0;
}

SetupSnapshot::SetupSnapshot() {
    OsCopySetupFlags(flags_);
}

int SetupSnapshot::Commit() {
    const int r = OsStoreSetupFlags(flags_);
    // A store that wrote both records has reloaded the cache already.
    if (r != 0) OsLoadSetupFlags();
    guard_.Restore();
    return r;
}

}  // namespace tl
