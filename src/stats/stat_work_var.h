// A work variable of "@APLWORK" held for one routine: a leftover of the name
// is deleted when the holder is made, and the variable when the holder goes,
// whichever way the routine ends.
#pragma once

#include "base/mcs_vars.h"
#include "stats/stat_list_ref.h"

namespace tl {

class StatWorkVar {
public:
    explicit StatWorkVar(const char* name) : names_(kStatWorkFolder, name) {
        McsDeleteVar(names_.folder, names_.name);
    }
    ~StatWorkVar() { McsDeleteVar(names_.folder, names_.name); }
    StatWorkVar(const StatWorkVar&) = delete;
    StatWorkVar& operator=(const StatWorkVar&) = delete;

    StatListRef Ref() const { return {names_.folder, names_.name}; }
    // Buffers for the calls that create variables.
    StatVarName& Names() { return names_; }

private:
    StatVarName names_;
};

}  // namespace tl
