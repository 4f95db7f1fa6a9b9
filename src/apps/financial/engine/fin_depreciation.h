// Depreciation of one year of an asset's life by straight line, fixed
// percentage, sum of the years' digits or declining balance, with a first year
// of YR1 months (a partial first year adds a year at the end of the life).
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

enum FinDepreciationCode : int {
    kFinDepSl = 129,
    kFinDepFp = 130,
    kFinDepSyd = 131,
    kFinDepDb = 132,
};

// 15 unless YR1 is an integer 1..12, n an integer 1..254 (1..255 when YR1 is
// 12) and I%, cost and salvage are not negative; years = n, or n + 1 for a
// partial first year.
int FinCheckDepreciationInput(std::int32_t& years, const BcdReal& yr1, const BcdReal& n,
                              const BcdReal& rate, const BcdReal& cost, const BcdReal& salvage);

// Depreciation of year j and the depreciable value left after it; `year` is
// set to j. 0; 1 on a break (all three outputs error 1); 15 on invalid input
// (depreciation error 27, the others as they were).
int FinCalcDepreciation(int code, BcdReal& depreciation, BcdReal& remaining, BcdReal& year,
                        const BcdReal& n, const BcdReal& rate, const BcdReal& cost,
                        const BcdReal& salvage, const BcdReal& j, const BcdReal& yr1);

}  // namespace tl
