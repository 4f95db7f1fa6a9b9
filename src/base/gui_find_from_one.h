#pragma once

#include <cstdint>

namespace tl {

// Looks for a pointer among elements 1 to count - 1 of a pointer array (element 0
// stands for "no object" in a stream's table of written objects and is never
// compared). At the first match the index is written out and the answer is 1;
// otherwise 0 and out is untouched.
inline uint8_t GuiFindFromOne(const void* const* data, uint32_t count, const void* pointer,
                              uint32_t* outIndex) {
    if (!data) return 0;
    for (uint32_t i = 1; i < count; ++i) {
        if (data[i] == pointer) {
            if (outIndex) *outIndex = i;
            return 1;
        }
    }
    return 0;
}

}  // namespace tl
