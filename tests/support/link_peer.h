// A simulated handheld for the link's tests and benchmark. It has its own
// small codec (not the program's packet classes) and keeps its own
// sequences: it takes a framed packet only when the check is right and the
// sequence is the one it expects, answers a packet it took already with its
// ACK again, and otherwise answers NAK. A script says how it answers the
// handshake, the program's packets and the program's cancels, and what it
// sends after taking a command. It runs in-process on a scripted transport
// (AttachLinkPeer) or across a socketpair on its own thread (SocketLinkPeer).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tl {
class ScriptedLinkTransport;
}

namespace tl::test {

using PeerBytes = std::vector<std::uint8_t>;

// What the handheld got from the program, one entry for each unit.
struct PeerUnit {
    enum Kind { kControl, kAnswer, kCancel, kCommand, kBlock, kJunk };
    Kind kind = kJunk;
    std::uint8_t type = 0;  // the first byte
    int sequence = -1;
    int code = -1;   // of a command or a cancel
    PeerBytes data;  // unescaped, after a command's code digits
    bool checkOk = true;
};

// How the handheld answers one of the program's framed packets.
enum class PeerReply {
    kAnswer,  // ACK when it may take the packet, else NAK
    kNak,
    kSilent,
    kCancel0,  // a cancel of this code instead of an answer
    kCancel1,
    kCancel2,
    kCancel4,
    kJunk,  // a byte that begins no packet
};

// What goes wrong with the first sendings of a packet.
enum class PeerFault {
    kNone,
    kBadCheck,    // wrong check digits
    kBadSize,     // size digits that are not hex
    kLoneEscape,  // the data ends in an escape byte with nothing after it
};

// A packet the handheld sends.
struct PeerPacket {
    std::uint16_t code = 0;  // command packets
    PeerBytes payload;
    bool block = false;
    PeerFault fault = PeerFault::kNone;
    int faultySendings = 1;       // how many sendings have the fault
    bool split = false;           // goes out in two pieces
    bool ignoreFirstAck = false;  // sent again as if the program's ACK was lost
    bool silence = false;         // not a packet: the handheld says nothing more
    int cancel = -1;              // not a packet: a cancel of this code, in turn
};

inline constexpr int kPeerSilent = -1;

// The 32-byte identity payload.
PeerBytes PeerIdentity(const char* model, const char* versionDigits, const char* secondVersion);

class LinkPeer {
public:
    using Out = std::function<void(const PeerBytes&)>;

    // out takes the bytes for the program; silence is called whenever the
    // handheld leaves something of the program's unanswered.
    LinkPeer(Out out, std::function<void()> silence);

    // The script. Answers to 0x16 in turn (0x05, 0x09, 0x13 or kPeerSilent),
    // then 0x13; answering 0x13 starts its sequences from 0. Before anything
    // is set, the identity goes out after command 0x0011 (model "TLQ12",
    // version 03040000, "1.01.0") and command 0x0008 after the
    // resynchronising command 0x0007.
    void Handshake(std::vector<int> answers);
    // Answers to the program's framed packets in turn, then kAnswer.
    void Replies(std::vector<PeerReply> replies);
    // Answers to the program's cancels 1 and 2 in turn (kAnswer, kNak or
    // kSilent), then kAnswer; cancels 0 and 4 get none.
    void CancelReplies(std::vector<PeerReply> replies);
    // Packets sent once a command with this code was taken (replacing those
    // set before).
    void After(std::uint16_t code, std::vector<PeerPacket> packets);
    // Called for each command taken before the packets of After: what it
    // gives is sent (the dialogues of a handheld with contents of its own).
    void Respond(std::function<std::vector<PeerPacket>(const PeerUnit&)> responder) {
        responder_ = std::move(responder);
    }
    // Sends now (after what is being sent).
    void Send(PeerPacket packet);
    void SendCancel(std::uint16_t code);
    // Sends the bytes as they stand.
    void SendRaw(const PeerBytes& bytes);

    // Bytes from the program.
    void Feed(const std::uint8_t* data, std::size_t n);

    std::vector<PeerUnit> Received() const;
    // The codes of the commands it took, in order, each once.
    std::vector<int> Taken() const;
    // Blocks it took, their data joined.
    PeerBytes TakenBlocks() const;
    int SendSequence() const;
    int ReceiveSequence() const;
    // Packets of its own still to be acknowledged or sent.
    bool Busy() const;
    void ClearTaken();

private:
    void OnUnit(PeerUnit unit);
    void OnFramed(const PeerUnit& unit);
    void OnCancel(const PeerUnit& unit);
    void OnAnswer(const PeerUnit& unit);
    void Take(const PeerUnit& unit);
    void Answer(std::uint8_t type, int sequence);
    void EmitCancel(std::uint16_t code);
    void SendNext();
    void Emit(const PeerPacket& packet);
    PeerReply Pop(std::deque<PeerReply>& replies);

    Out out_;
    std::function<void()> silence_;
    mutable std::recursive_mutex lock_;
    PeerBytes input_;
    std::deque<int> handshake_;
    std::deque<PeerReply> replies_, cancelReplies_;
    std::map<std::uint16_t, std::vector<PeerPacket>> after_;
    std::function<std::vector<PeerPacket>(const PeerUnit&)> responder_;
    std::deque<PeerPacket> pending_;
    bool awaitingPacketAck_ = false;
    bool awaitingCancelAck_ = false;
    int sendings_ = 0;  // of the packet in front
    std::uint8_t send_ = 0, receive_ = 0;
    bool tookAny_ = false;
    std::vector<PeerUnit> received_;
    std::vector<int> taken_;
    PeerBytes blocks_;
};

// In-process: the transport's writes feed the peer, the peer's bytes become
// the transport's next reads.
std::unique_ptr<LinkPeer> AttachLinkPeer(ScriptedLinkTransport& transport,
                                         std::function<void()> silence);

// Across a socketpair: the peer serves its end on its own thread until
// destroyed; the program's end is for the socket transport.
class SocketLinkPeer {
public:
    explicit SocketLinkPeer(std::function<void()> silence = {});
    ~SocketLinkPeer();
    SocketLinkPeer(const SocketLinkPeer&) = delete;
    SocketLinkPeer& operator=(const SocketLinkPeer&) = delete;

    LinkPeer& Peer() { return *peer_; }
    // Bytes the handheld has sent so far (counted before they go).
    std::size_t Sent() const { return sent_; }
    // The next n bytes from the program are read and dropped, not fed to the
    // handheld (for a plain transfer beside the protocol's).
    void Swallow(std::size_t n) { swallow_ = n; }
    bool Swallowed() const { return swallow_ == 0; }
    // The program's end, once (the transport takes it over).
    int TakeProgramEnd();

private:
    void Serve();

    int peerFd_ = -1;
    int programFd_ = -1;
    std::unique_ptr<LinkPeer> peer_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> sent_{0};
    std::atomic<std::size_t> swallow_{0};
};

}  // namespace tl::test
