// A headless host whose break poll answers 1 once a given number of polls
// have answered 0: long loops can be broken at a chosen point.
#pragma once

#include <cstddef>

#include "base/headless_host.h"

namespace tl::test {

class BreakAfterHost : public HeadlessHost {
public:
    explicit BreakAfterHost(std::size_t quietPolls) : quiet_(quietPolls) {}

    int PollBreak() override {
        HeadlessHost::PollBreak();
        return PollCount() > quiet_ ? 1 : 0;
    }

private:
    std::size_t quiet_;
};

}  // namespace tl::test
