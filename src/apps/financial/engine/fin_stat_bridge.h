// finCalc's distributions and inverse distributions answered by the
// statistics engine's value forms, values passed in the order those forms take
// them. Subs whose value form the statistics engine does not offer stay
// unevaluated (kFinUnevaluated).
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/bcd_types.h"

namespace tl {

int FinStatDistribution(int kind, int sub, const std::vector<BcdReal>& values, std::int32_t tail,
                        std::vector<BcdReal>& out);
// Installs FinStatDistribution as the engine's distribution hook.
void FinUseStatDistributions();

}  // namespace tl
