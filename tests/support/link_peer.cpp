#include "support/link_peer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/link_transport_script.h"

namespace tl::test {
namespace {

// The codec, written apart from the program's packet classes.

int HexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

int Hex(const PeerBytes& b, std::size_t at, int digits) {
    if (at + static_cast<std::size_t>(digits) > b.size()) return -1;
    int v = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = HexDigit(b[at + static_cast<std::size_t>(i)]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

void PutHex(PeerBytes& out, unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    out.insert(out.end(), text, text + digits);
}

PeerBytes Escape(const PeerBytes& data) {
    PeerBytes out;
    for (std::uint8_t b : data) {
        if (b < 0x20 || b == 0x5C) out.push_back(0x5C);
        out.push_back(b < 0x20 ? static_cast<std::uint8_t>(b + 0x20) : b);
    }
    return out;
}

PeerBytes Framed(std::uint8_t type, std::uint8_t sequence, const PeerBytes& data, PeerFault fault) {
    PeerBytes out{type};
    PutHex(out, sequence, 2);
    PutHex(out, static_cast<unsigned>(data.size()), 4);
    if (fault == PeerFault::kBadSize) out[4] = 'G';
    out.insert(out.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (std::size_t i = 3; i < out.size(); ++i) sum += out[i];
    PutHex(out, (256 - sum % 256 + (fault == PeerFault::kBadCheck ? 1 : 0)) % 256, 2);
    return out;
}

// The length of the unit at the front, 0 while it is incomplete.
std::size_t UnitLength(const PeerBytes& in) {
    switch (in[0]) {
        case 0x06:
        case 0x15:
            return in.size() >= 3 ? 3 : 0;
        case 0x18:
            return in.size() >= 7 ? 7 : 0;
        case 0x01:
        case 0x02: {
            if (in.size() < 7) return 0;
            const int size = Hex(in, 3, 4);
            if (size < 0) return 1;  // taken as junk, byte by byte
            const std::size_t n = 7 + static_cast<std::size_t>(size) + 2;
            return in.size() >= n ? n : 0;
        }
        default:
            return 1;
    }
}

PeerUnit Decode(const PeerBytes& b) {
    PeerUnit u;
    u.type = b[0];
    switch (b[0]) {
        case 0x16:
            u.kind = PeerUnit::kControl;
            break;
        case 0x06:
        case 0x15:
            u.kind = PeerUnit::kAnswer;
            u.sequence = Hex(b, 1, 2);
            break;
        case 0x18:
            u.kind = PeerUnit::kCancel;
            u.sequence = Hex(b, 1, 2);
            u.code = Hex(b, 3, 4);
            break;
        case 0x01:
        case 0x02: {
            if (b.size() < 9) break;  // junk
            u.kind = b[0] == 0x01 ? PeerUnit::kCommand : PeerUnit::kBlock;
            u.sequence = Hex(b, 1, 2);
            const std::size_t end = b.size() - 2;
            unsigned sum = 0;
            for (std::size_t i = 3; i < end; ++i) sum += b[i];
            u.checkOk = Hex(b, end, 2) == static_cast<int>((256 - sum % 256) % 256);
            std::size_t at = 7;
            if (u.kind == PeerUnit::kCommand) {
                u.code = Hex(b, 7, 4);
                at = 11;
            }
            for (; at < end; ++at) {
                std::uint8_t c = b[at];
                if (c == 0x5C) {
                    if (at + 1 == end) {
                        u.checkOk = false;
                        break;
                    }
                    c = b[++at];
                    if (c != 0x5C) c = static_cast<std::uint8_t>(c - 0x20);
                }
                u.data.push_back(c);
            }
            break;
        }
        default:
            break;
    }
    return u;
}

}  // namespace

PeerBytes PeerIdentity(const char* model, const char* versionDigits, const char* secondVersion) {
    PeerBytes p(32, 0xFF);
    std::memcpy(p.data(), model, std::strlen(model) < 5 ? std::strlen(model) : 5);
    std::memset(p.data() + 8, '0', 8);
    std::memcpy(p.data() + 16, versionDigits, 8);
    const std::size_t n = std::strlen(secondVersion);
    std::memcpy(p.data() + 24, secondVersion, n < 8 ? n : 8);
    if (n < 8) p[24 + n] = 0;
    return p;
}

LinkPeer::LinkPeer(Out out, std::function<void()> silence)
    : out_(std::move(out)), silence_(std::move(silence)) {
    PeerPacket identity;
    identity.code = 0x0002;
    identity.payload = PeerIdentity("TLQ12", "03040000", "1.01.0");
    after_[0x0011] = {identity};
    PeerPacket resynced;
    resynced.code = 0x0008;
    after_[0x0007] = {resynced};
}

void LinkPeer::Handshake(std::vector<int> answers) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    handshake_.assign(answers.begin(), answers.end());
}

void LinkPeer::Replies(std::vector<PeerReply> replies) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    replies_.assign(replies.begin(), replies.end());
}

void LinkPeer::CancelReplies(std::vector<PeerReply> replies) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    cancelReplies_.assign(replies.begin(), replies.end());
}

void LinkPeer::After(std::uint16_t code, std::vector<PeerPacket> packets) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    after_[code] = std::move(packets);
}

void LinkPeer::Send(PeerPacket packet) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    pending_.push_back(std::move(packet));
    SendNext();
}

void LinkPeer::SendCancel(std::uint16_t code) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    EmitCancel(code);
}

void LinkPeer::SendRaw(const PeerBytes& bytes) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    out_(bytes);
}

void LinkPeer::Feed(const std::uint8_t* data, std::size_t n) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    input_.insert(input_.end(), data, data + n);
    while (!input_.empty()) {
        const std::size_t len = UnitLength(input_);
        if (len == 0) break;
        PeerBytes unit(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(len));
        input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(len));
        OnUnit(Decode(unit));
    }
}

void LinkPeer::OnUnit(PeerUnit unit) {
    received_.push_back(unit);
    switch (unit.kind) {
        case PeerUnit::kControl: {
            int answer = 0x13;
            if (!handshake_.empty()) {
                answer = handshake_.front();
                handshake_.pop_front();
            }
            if (answer == kPeerSilent) {
                if (silence_) silence_();
                return;
            }
            if (answer == 0x13) {
                send_ = receive_ = 0;
                tookAny_ = false;
            }
            out_(PeerBytes{static_cast<std::uint8_t>(answer)});
            return;
        }
        case PeerUnit::kAnswer:
            OnAnswer(unit);
            return;
        case PeerUnit::kCancel:
            OnCancel(unit);
            return;
        case PeerUnit::kCommand:
        case PeerUnit::kBlock:
            OnFramed(unit);
            return;
        case PeerUnit::kJunk:
            return;
    }
}

PeerReply LinkPeer::Pop(std::deque<PeerReply>& replies) {
    if (replies.empty()) return PeerReply::kAnswer;
    const PeerReply r = replies.front();
    replies.pop_front();
    return r;
}

void LinkPeer::Answer(std::uint8_t type, int sequence) {
    PeerBytes a{type};
    PutHex(a, static_cast<unsigned>(sequence) & 0xFF, 2);
    out_(a);
}

void LinkPeer::OnFramed(const PeerUnit& unit) {
    switch (Pop(replies_)) {
        case PeerReply::kAnswer:
            if (unit.checkOk && unit.sequence == receive_) {
                Answer(0x06, receive_++);
                Take(unit);
            } else if (unit.checkOk && tookAny_ &&
                       unit.sequence == static_cast<std::uint8_t>(receive_ - 1)) {
                Answer(0x06, unit.sequence);  // taken before: our ACK was lost
            } else {
                Answer(0x15, receive_);
            }
            return;
        case PeerReply::kNak:
            Answer(0x15, receive_);
            return;
        case PeerReply::kSilent:
            if (silence_) silence_();
            return;
        case PeerReply::kCancel0:
            EmitCancel(0);
            return;
        case PeerReply::kCancel1:
            EmitCancel(1);
            return;
        case PeerReply::kCancel2:
            EmitCancel(2);
            return;
        case PeerReply::kCancel4:
            EmitCancel(4);
            return;
        case PeerReply::kJunk:
            out_(PeerBytes{0x7E});
            return;
    }
}

void LinkPeer::Take(const PeerUnit& unit) {
    tookAny_ = true;
    if (unit.kind == PeerUnit::kBlock) {
        blocks_.insert(blocks_.end(), unit.data.begin(), unit.data.end());
        return;
    }
    taken_.push_back(unit.code);
    if (responder_) {
        for (PeerPacket& p : responder_(unit)) pending_.push_back(std::move(p));
        SendNext();
    }
    const auto it = after_.find(static_cast<std::uint16_t>(unit.code));
    if (it == after_.end()) return;
    for (const PeerPacket& p : it->second) pending_.push_back(p);
    SendNext();
}

void LinkPeer::OnCancel(const PeerUnit& unit) {
    if (unit.code != 1 && unit.code != 2) return;  // 0 and 4 want no answer
    switch (Pop(cancelReplies_)) {
        case PeerReply::kAnswer:
            // Like a packet, an acknowledged cancel takes a sequence number.
            Answer(0x06, unit.sequence);
            receive_ = static_cast<std::uint8_t>(unit.sequence + 1);
            // The program abandoned the operation: what was still to be sent
            // for it is dropped.
            if (unit.code == 1) {
                pending_.clear();
                awaitingPacketAck_ = false;
                sendings_ = 0;
            }
            return;
        case PeerReply::kNak:
            Answer(0x15, unit.sequence);
            return;
        default:
            if (silence_) silence_();
            return;
    }
}

void LinkPeer::OnAnswer(const PeerUnit& unit) {
    if (awaitingCancelAck_) {
        awaitingCancelAck_ = false;
        if (unit.type == 0x06) ++send_;
        SendNext();
        return;
    }
    if (!awaitingPacketAck_ || pending_.empty()) return;
    PeerPacket& p = pending_.front();
    if (unit.type == 0x06 && unit.sequence == send_) {
        if (p.ignoreFirstAck) {
            p.ignoreFirstAck = false;
            Emit(p);  // as if the ACK never came
            return;
        }
        ++send_;
        pending_.pop_front();
        awaitingPacketAck_ = false;
        sendings_ = 0;
        SendNext();
        return;
    }
    Emit(p);  // a NAK, or an answer out of step: once more
}

void LinkPeer::EmitCancel(std::uint16_t code) {
    PeerBytes c{0x18};
    PutHex(c, send_, 2);
    PutHex(c, code, 4);
    awaitingCancelAck_ = true;
    out_(c);
}

void LinkPeer::SendNext() {
    if (awaitingPacketAck_ || awaitingCancelAck_ || pending_.empty()) return;
    if (pending_.front().silence) {
        pending_.pop_front();
        if (silence_) silence_();
        return;
    }
    if (pending_.front().cancel >= 0) {
        const auto code = static_cast<std::uint16_t>(pending_.front().cancel);
        pending_.pop_front();
        EmitCancel(code);
        return;
    }
    awaitingPacketAck_ = true;
    Emit(pending_.front());
}

void LinkPeer::Emit(const PeerPacket& p) {
    const PeerFault fault = sendings_++ < p.faultySendings ? p.fault : PeerFault::kNone;
    PeerBytes data;
    if (!p.block) PutHex(data, p.code, 4);
    const PeerBytes escaped = Escape(p.payload);
    data.insert(data.end(), escaped.begin(), escaped.end());
    if (fault == PeerFault::kLoneEscape) data.push_back(0x5C);
    const PeerBytes bytes = Framed(p.block ? 0x02 : 0x01, send_, data, fault);
    if (!p.split) {
        out_(bytes);
        return;
    }
    const auto half = bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2);
    out_(PeerBytes(bytes.begin(), half));
    out_(PeerBytes(half, bytes.end()));
}

std::vector<PeerUnit> LinkPeer::Received() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return received_;
}

std::vector<int> LinkPeer::Taken() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return taken_;
}

PeerBytes LinkPeer::TakenBlocks() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return blocks_;
}

int LinkPeer::SendSequence() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return send_;
}

int LinkPeer::ReceiveSequence() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return receive_;
}

bool LinkPeer::Busy() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return !pending_.empty() || awaitingCancelAck_;
}

void LinkPeer::ClearTaken() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    taken_.clear();
    blocks_.clear();
}

std::unique_ptr<LinkPeer> AttachLinkPeer(ScriptedLinkTransport& transport,
                                         std::function<void()> silence) {
    auto peer = std::make_unique<LinkPeer>(
        [&transport](const PeerBytes& b) { transport.Deliver(b); }, std::move(silence));
    LinkPeer* p = peer.get();
    transport.SetWriteHandler([p](const PeerBytes& b) { p->Feed(b.data(), b.size()); });
    return peer;
}

SocketLinkPeer::SocketLinkPeer(std::function<void()> silence) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) throw std::runtime_error("socketpair");
    programFd_ = fds[0];
    peerFd_ = fds[1];
    peer_ = std::make_unique<LinkPeer>(
        [this](const PeerBytes& b) {
            sent_ += b.size();
            for (std::size_t at = 0; at < b.size();) {
                const ssize_t n = send(peerFd_, b.data() + at, b.size() - at, MSG_NOSIGNAL);
                if (n <= 0) return;
                at += static_cast<std::size_t>(n);
            }
        },
        std::move(silence));
    thread_ = std::thread([this] { Serve(); });
}

SocketLinkPeer::~SocketLinkPeer() {
    stop_ = true;
    thread_.join();
    close(peerFd_);
    if (programFd_ >= 0) close(programFd_);
}

int SocketLinkPeer::TakeProgramEnd() {
    const int fd = programFd_;
    programFd_ = -1;
    return fd;
}

void SocketLinkPeer::Serve() {
    std::uint8_t buffer[4096];
    while (!stop_) {
        pollfd p{peerFd_, POLLIN, 0};
        if (poll(&p, 1, 5) <= 0) continue;
        const std::size_t swallow = swallow_;
        const std::size_t want = swallow && swallow < sizeof buffer ? swallow : sizeof buffer;
        const ssize_t n = recv(peerFd_, buffer, want, 0);
        if (n <= 0) return;  // the program's end closed
        if (swallow)
            swallow_ -= static_cast<std::size_t>(n);
        else
            peer_->Feed(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace tl::test
