// Makes a main-memory block current for a while and puts the previous one
// back, so that work on another handheld's image never touches the running one.
#pragma once

#include "base/mcs_store.h"

namespace tl {

class McsBlockScope {
public:
    explicit McsBlockScope(McsStore* block) : previous_(McsGetStoreBlock()) {
        McsSetStoreBlock(block);
    }
    ~McsBlockScope() { McsSetStoreBlock(previous_); }
    McsBlockScope(const McsBlockScope&) = delete;
    McsBlockScope& operator=(const McsBlockScope&) = delete;

    McsStore* Previous() const { return previous_; }
    // What to restore instead (the previous block was replaced meanwhile).
    void RestoreTo(McsStore* block) { previous_ = block; }

private:
    McsStore* previous_;
};

}  // namespace tl
