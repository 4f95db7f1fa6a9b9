// Computing under temporary settings without anyone noticing: a copy of the
// main memory's change bitmap (McsChangeGuard), and that copy together with
// the setup flags (SetupSnapshot). Putting them back hides every change made
// since, so windows do not take the temporary work for a modification.
#pragma once

#include <cstdint>

#include "base/setup_state.h"

namespace tl {

class McsChangeGuard {
public:
    McsChangeGuard() { Save(); }
    void Save();
    void Restore() const;
    void RestoreB() const { Restore(); }
    void Clear();
    int Equals(const McsChangeGuard& other) const;  // 1 when equal
    const std::uint8_t* Bits() const { return bits_; }

private:
    std::uint8_t bits_[16] = {};
};

class SetupSnapshot {
public:
    SetupSnapshot();
    // Stores the snapshot's flags, reloads the cache and puts the change
    // bitmap back as it was when the snapshot was taken; the store's status.
    int Commit();
    const McsChangeGuard& Guard() const { return guard_; }
    const std::uint8_t* Flags() const { return flags_; }

private:
    McsChangeGuard guard_;
    std::uint8_t flags_[kOsSetupFlagCount] = {};
};

}  // namespace tl
