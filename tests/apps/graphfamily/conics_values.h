// The conics tests read the algebra's decimal results as doubles.
#pragma once

#include <string>

namespace tl {

// A number as the handheld shows it, its display exponent and signs made
// the ones C reads.
inline double ConicsShownNumber(const std::string& shown) {
    std::string plain;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown.compare(i, 2, "\xEE\x03") == 0) {
            plain += 'e';
        } else if (shown.compare(i, 2, "\xEC\xEB") == 0) {
            plain += '-';
        } else if (shown.compare(i, 2, "\xEC\xEA") == 0) {
            plain += '+';
        } else {
            plain += shown[i];
            continue;
        }
        ++i;
    }
    return std::stod(plain);
}

}  // namespace tl
