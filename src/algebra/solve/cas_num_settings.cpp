#include "algebra/solve/cas_num_settings.h"

#include <cstdint>

#include "base/setup_flags.h"

namespace tl {

void CasNumRestoreSettings(int angleUnit, int complexSetting) {
    OsSetSetupFlag(kFlagAngleUnit, static_cast<std::uint8_t>(angleUnit));
    OsSetSetupFlag(kFlagComplex, static_cast<std::uint8_t>(complexSetting));
}

}  // namespace tl
