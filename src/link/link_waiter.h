// Waiting for the port's read event while the program's window messages
// keep flowing (device-arrival messages excepted: they wait for the next
// message loop). The Exchange window installs its waiter; until then, and
// in tests, the port waits without dispatching anything.
#pragma once

#include <cstdint>

namespace tl {

class LinkEvent;

class LinkWaiter {
public:
    virtual ~LinkWaiter() = default;
    // True when the event was set within the time; false on time-out and
    // when the program is ending.
    virtual bool Wait(LinkEvent& event, std::uint32_t ms) = 0;
};

}  // namespace tl
