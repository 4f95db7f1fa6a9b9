// The link's process-wide state in one place with one reset. Ports and
// sessions take what they use from here when they are made.
#pragma once

#include <cstdint>
#include <memory>

#include "link/link_timing.h"
#include "platform/link_transport.h"

namespace tl {

class LinkWaiter;
class LnkHost;

struct LnkState {
    LinkTiming timing;
    LinkClock* clock = nullptr;    // null: real time
    LinkWaiter* waiter = nullptr;  // null: waits that dispatch no messages
    LnkHost* host = nullptr;       // null: LnkDefaultHost
    // Null: handhelds on USB, by the vendor and product ids of the settings
    // (file "Settings", section "Link", keys "UsbVendorId" and "UsbProductId").
    std::shared_ptr<LinkTransport> transport;

    LinkClock& Clock() const;
    LnkHost& Host() const;
    // The transport, made from the settings on first use.
    std::shared_ptr<LinkTransport> Transport();
};

LnkState& LnkGlobals();
void LnkResetAll();

// The USB vendor or product id of the settings ("UsbVendorId",
// "UsbProductId"); 0 when unset or out of range.
std::uint16_t LnkSettingsUsbId(const char* key);

// Installed by the Exchange window at start-up.
void LnkSetHost(LnkHost* host);
void LnkSetWaiter(LinkWaiter* waiter);

}  // namespace tl
