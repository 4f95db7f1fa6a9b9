// A session with a real handheld: the connect handshake, sequence numbers,
// packets sent with acknowledgement, resending and cancelling, the handheld's
// packets received and acknowledged, time-outs, disconnecting, and the idle
// timer that keeps or drops an idle connection. Runs on the user-interface
// thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "link/link_identity.h"
#include "link/link_packet.h"
#include "link/link_port.h"
#include "link/link_timing.h"
#include "link/lnk_host.h"

namespace tl {

// Command codes of the protocol layer.
inline constexpr std::uint16_t kLnkIdentity = 0x0002;     // the handheld tells who it is
inline constexpr std::uint16_t kLnkConnectDone = 0x0003;  // the program's last connect command
inline constexpr std::uint16_t kLnkResync = 0x0007;       // start again from sequence 0
inline constexpr std::uint16_t kLnkResyncAnswer = 0x0008;
inline constexpr std::uint16_t kLnkStatus = 0x0010;
inline constexpr std::uint16_t kLnkConnectRequest = 0x0011;

// Cancel codes: 0 the handheld's request was refused, 1 the operation is
// abandoned, 2 a packet got no answer in time (also the idle keep-alive),
// 4 the session ends. The program waits for an answer to 1 and 2 only.
inline constexpr std::uint16_t kLnkCancelRefused = 0;
inline constexpr std::uint16_t kLnkCancelAbandon = 1;
inline constexpr std::uint16_t kLnkCancelTimeout = 2;
inline constexpr std::uint16_t kLnkCancelEnd = 4;

// How a received packet was answered.
enum class LnkAck {
    kAccepted,  // ACK: the packet is taken
    kRepeated,  // ACK again to a resent packet that was taken already (our ACK was lost)
    kRefused,   // NAK: missing, corrupt or out of sequence; the handheld resends it
};

class CLinkSession {
public:
    // Makes its USB port (adopting the device, null: none yet). The clock,
    // host and timing are the link state's at this moment.
    explicit CLinkSession(LinkDeviceHandle device = nullptr);
    // Kills an armed timer and sends nothing.
    ~CLinkSession();
    CLinkSession(const CLinkSession&) = delete;
    CLinkSession& operator=(const CLinkSession&) = delete;

    // The back-end operations. A connected session whose port has closed
    // becomes disconnected here.
    bool IsConnected();
    // Connects (a connected session is left as it is), reads the handheld's
    // OS version and arms the idle timer.
    bool Connect();
    // Ends the session with cancel 4; always true.
    bool Disconnect();
    int OsMajorVersion() const { return version_.major; }
    int OsMinorVersion() const { return version_.minor; }
    int OsBuild() const { return version_.build; }

    // The packet layer.
    bool SendControlByte(std::uint8_t b);
    // An answer (kLinkAck or kLinkNak) with the receive sequence; ACK
    // advances it.
    bool SendAnswer(std::uint8_t type);
    LnkAck AcknowledgePacket(const CLinkPacket* packet);
    // Sends until ACKed, resending after NAKs, time-outs and cancel 2; false
    // on failure (after cancel 1 when the handheld refused it five times).
    bool SendPacket(CLinkPacket& packet);
    bool SendCommand(std::uint16_t code);
    // Command 0x0010 with the 16-bit value; true also when the abort flag is set.
    bool SendStatus(std::uint16_t value);
    bool SendCancel(std::uint16_t code);

    // Each looks at the first byte and gives nothing when it does not come
    // or begins another shape. None dispatches window messages.
    std::unique_ptr<CLinkAnswerPacket> ReceiveAnswer();
    std::unique_ptr<CLinkCancelPacket> ReceiveCancel();
    std::unique_ptr<CLinkCommandPacket> ReceiveCommand();
    // Acknowledged ones: only a packet taken with ACK is given; after a NAK
    // (or a repeat) the handheld's next sending is waited for.
    std::unique_ptr<CLinkCommandPacket> ReceiveCommandAck();
    // A block whose data is longer than maxPayload is read and left
    // unanswered, with refused set: the transfer ends there.
    std::unique_ptr<CLinkBlockPacket> ReceiveBlock(std::size_t maxPayload = kLinkMaxDataSize,
                                                   bool* refused = nullptr);
    // A status command (0x0010): its first two payload bytes. Without one, a
    // cancel from the handheld is answered and sets cancelled.
    bool ReceiveStatus(std::uint8_t& first, std::uint8_t& second, bool& cancelled);
    // Answers a received cancel; false when the operation must fail (and
    // after code 0 or 4 the session is disconnected). No packet: true.
    bool HandleCancel(const CLinkCancelPacket* packet);

    // The idle timer runs only outside every idle section.
    void EnterIdleSection();
    void LeaveIdleSection();

    CLinkPort& Port() { return *port_; }
    std::uint8_t SendSequence() const { return send_; }
    std::uint8_t ReceiveSequence() const { return receive_; }
    LnkTimerId TimerId() const { return timerId_; }

private:
    bool ConnectPort();
    bool Resynchronize();
    bool ClosePortAndFail();
    void NewSequences();
    bool WritePacket(CLinkPacket& packet);
    void DiscardInput();
    void KillIdleTimer();
    void ArmIdleTimer();
    void IdleTick();
    bool Abort() { return host_.AbortRequested(); }
    template <typename Packet>
    std::unique_ptr<Packet> ReceiveAcknowledged(std::uint8_t type, std::uint32_t peekMs,
                                                std::uint32_t readMs,
                                                std::size_t maxPayload = kLinkMaxDataSize,
                                                bool* refused = nullptr);

    LinkClock& clock_;
    LnkHost& host_;
    LinkTiming timing_;
    bool connected_ = false;
    std::uint8_t send_ = 0;
    std::uint8_t receive_ = 0;
    bool tookAny_ = false;  // a packet was taken since the sequences began
    std::shared_ptr<CLinkPort> port_;
    int nesting_ = 1;
    bool madeSectionOpen_ = true;
    LnkTimerId timerId_ = 0;
    LnkWindow timerWindow_ = nullptr;
    LnkOsVersion version_;
};

// An idle section for the length of a scope, left also when an exception
// passes.
class LnkIdleSection {
public:
    explicit LnkIdleSection(CLinkSession& session) : session_(session) {
        session_.EnterIdleSection();
    }
    ~LnkIdleSection() { session_.LeaveIdleSection(); }
    LnkIdleSection(const LnkIdleSection&) = delete;
    LnkIdleSection& operator=(const LnkIdleSection&) = delete;

private:
    CLinkSession& session_;
};

}  // namespace tl
