// The chi-square test of independence on a contingency table held in a
// matrix variable, and the goodness-of-fit test of observed against expected
// counts in two lists. Both follow the record conventions of the z
// procedures (stat_z_procs.h); their form codes are not used.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// The command stores its table twice in "system": "Observed" keeps the data
// and "Expected", passed here, is overwritten with the expected counts when
// the test succeeds (and left as the data when it fails).
struct StatChiTestArgs {
    std::int32_t setup = 0;  // not read
    StatListRef matrix{};
    BcdReal chi2{};
    BcdReal p{};
    BcdReal df{};
};

// The contribution list (the command passes "Contrib" of "system") is made
// anew with one element per category and kept only on success.
struct StatChiGOFTestArgs {
    std::int32_t setup = 0;
    StatListRef observed{};
    StatListRef expected{};
    StatListRef contrib{};
    BcdReal dfIn{};
    BcdReal chi2{};
    BcdReal p{};
    BcdReal df{};
};

int StatChiTest(std::int16_t form, StatChiTestArgs& args);
int StatChiGOFTest(std::int16_t form, StatChiGOFTestArgs& args);

}  // namespace tl
