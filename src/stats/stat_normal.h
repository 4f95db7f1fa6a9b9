// The normal distribution: density, probability between two bounds and the
// inverse with a tail setting.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

// Tail codes of the inverse.
inline constexpr std::int32_t kStatTailLeft = -1;
inline constexpr std::int32_t kStatTailCenter = 0;
inline constexpr std::int32_t kStatTailRight = 1;

struct StatNormArgs {
    std::int32_t setup = 0;  // filled by the program commands, not read here
    std::int32_t tail = 0;
    BcdReal x{};
    BcdReal lower{};
    BcdReal upper{};
    BcdReal area{};
    BcdReal sigma{};
    BcdReal mu{};
    BcdReal density{};
    BcdReal probability{};
    BcdReal x1{};  // the quantile; in center mode the upper bound
    BcdReal x2{};  // center mode: the lower bound
    BcdReal zLow{};
    BcdReal zUp{};
};

int StatNormPD(StatNormArgs& args);
// Infinite bounds are accepted; zLow and zUp get the standardized bounds.
int StatNormCD(StatNormArgs& args);
int StatInvNormCD(StatNormArgs& args);

}  // namespace tl
