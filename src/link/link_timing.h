// Every pause and time-out of the link, and the clock they run on, so tests
// can run the protocol's minutes in fake time.
#pragma once

#include <cstdint>

namespace tl {

class LinkEvent;

struct LinkTiming {
    // The port.
    std::uint32_t openPauseMs = 500;   // after looking for a device, and after opening it
    std::uint32_t closeWaitMs = 1000;  // for the worker threads to end
    std::uint32_t readRetryMs = 50;    // read thread, after a read that found nothing (real time)
    // The session's packet waits: for the first byte, then for the rest.
    std::uint32_t answerPeekMs = 1000, answerReadMs = 3000;
    std::uint32_t cancelPeekMs = 1000, cancelReadMs = 180000;
    std::uint32_t commandPeekMs = 1500, commandReadMs = 180000;
    std::uint32_t blockPeekMs = 1000, blockReadMs = 180000;
    std::uint32_t sendAnswerMs = 30000;  // for the answer to a packet sent
    // Connecting and disconnecting.
    std::uint32_t handshakePeekMs = 5000, handshakeReadMs = 1000;
    std::uint32_t busyPauseMs = 5000;  // after the handheld answered "busy" (0x09)
    std::uint32_t identityPeekMs = 420000;
    std::uint32_t resyncPeekMs = 5000;
    std::uint32_t connectSettleMs = 25;
    std::uint32_t disconnectPauseMs = 500;
    std::uint32_t idleTimerMs = 150000;
    // Loops that a handheld could otherwise keep going for ever end after
    // this many rounds (and when the abort flag is set).
    int handshakeRounds = 64;  // control bytes 0x16 sent while connecting or resynchronising
    int identityRounds = 64;   // packets read while waiting for the identity
    int sendRounds = 32;       // transmissions of one packet
    int resentPackets = 16;    // refused or repeated packets taken while receiving one
    bool operator==(const LinkTiming&) const = default;
};

// Pauses and timed waits of the link's user-interface side.
class LinkClock {
public:
    virtual ~LinkClock() = default;
    virtual void Sleep(std::uint32_t ms) = 0;
    // True when the event was set within the time (and is clear again); a
    // time of 0 only looks.
    virtual bool Wait(LinkEvent& event, std::uint32_t ms) = 0;
};

// Real time.
LinkClock& LinkRealClock();

}  // namespace tl
