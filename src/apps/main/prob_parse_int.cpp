#include "apps/main/prob_parse_int.h"

#include <limits>

namespace tl {

std::int32_t ProbParseInt(const char* text, int* status) {
    int dummy = 0;
    int& result = status ? *status : dummy;
    result = kProbParseBadText;
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return 0;
    // Accumulated in 64 bits and held at the limit once past it.
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9') return 0;
        if (value < limit) value = value * 10 + (*p - '0');
        if (value > limit) value = limit;
    }
    result = 0;
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace tl
