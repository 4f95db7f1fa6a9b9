// The angle unit and the complex setting, put back after the numeric
// searches have changed them.
#pragma once

namespace tl {

// Writes setup flag 2 (angle unit) and setup flag 3 (complex setting).
void CasNumRestoreSettings(int angleUnit, int complexSetting);
// The same operation under the name the numeric solver uses.
inline void CasNumSetModes(int angleUnit, int complexSetting) {
    CasNumRestoreSettings(angleUnit, complexSetting);
}

}  // namespace tl
