// A counted guard of the kernel text buffer: the first acquire opens it, the
// release that brings the count to 0 closes it; releasing at 0 does nothing.
#pragma once

#include <cstdint>

namespace tl {

class CasTextSession {
public:
    CasTextSession& Acquire();
    void Release();
    std::int32_t Count() const { return count_; }

private:
    std::int32_t count_ = 0;
};

}  // namespace tl
