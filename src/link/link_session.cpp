#include "link/link_session.h"

#include "link/link_state.h"

namespace tl {

CLinkSession::CLinkSession(LinkDeviceHandle device)
    : clock_(LnkGlobals().Clock()),
      host_(LnkGlobals().Host()),
      timing_(LnkGlobals().timing),
      port_(LnkCreatePort("USB", std::move(device))) {}

CLinkSession::~CLinkSession() {
    KillIdleTimer();
}

// ---- packet layer ----

bool CLinkSession::WritePacket(CLinkPacket& packet) {
    packet.Finalize();
    return port_->Write(packet.Data().data(), packet.Length());
}

bool CLinkSession::SendControlByte(std::uint8_t b) {
    CLinkControlPacket packet(b);
    return WritePacket(packet);
}

bool CLinkSession::SendAnswer(std::uint8_t type) {
    CLinkAnswerPacket packet(type, receive_);
    if (type == kLinkAck) ++receive_;
    return WritePacket(packet);
}

LnkAck CLinkSession::AcknowledgePacket(const CLinkPacket* packet) {
    if (packet && packet->ChecksumOk()) {
        const int sequence = packet->SequenceNumber();
        if (sequence == receive_) {
            SendAnswer(kLinkAck);
            tookAny_ = true;
            return LnkAck::kAccepted;
        }
        // The handheld did not get our ACK and sent the packet again: it
        // gets its ACK once more, and the packet is not taken twice.
        if (tookAny_ && sequence == static_cast<std::uint8_t>(receive_ - 1)) {
            CLinkAnswerPacket again(kLinkAck, static_cast<std::uint8_t>(sequence));
            WritePacket(again);
            return LnkAck::kRepeated;
        }
    }
    SendAnswer(kLinkNak);
    return LnkAck::kRefused;
}

bool CLinkSession::SendPacket(CLinkPacket& packet) {
    if (Abort()) return false;
    for (int transmission = 1;; ++transmission) {
        // Answers that keep the packet going round (cancel 2, stray bytes)
        // end here rather than never.
        if (transmission > timing_.sendRounds) {
            SendCancel(kLnkCancelAbandon);
            return false;
        }
        if (!WritePacket(packet)) return false;
        std::uint8_t b = 0;
        const bool came = port_->Peek(&b, timing_.sendAnswerMs, true);
        if (!came && !Abort()) {
            if (SendCancel(kLnkCancelTimeout)) {
                // The handheld's ACK to the cancel took a sequence number; the
                // packet goes again under the next one, or the two sides
                // would count apart from here on.
                packet.SetSequence(send_);
                continue;
            }
            CLinkCancelPacket end(send_, kLnkCancelEnd);
            WritePacket(end);
            host_.ShowMessage("Error", "Communication timed out");
            port_->Close();
            return false;
        }
        if (const auto answer = ReceiveAnswer()) {
            if (answer->TypeByte() == kLinkAck) {
                ++send_;
                return !Abort();
            }
            if (answer->TypeByte() == kLinkNak && transmission >= 5) {
                SendCancel(kLnkCancelAbandon);
                return false;
            }
        } else if (port_->Peek(&b, 0, true) && b == kLinkCancel) {
            const auto cancel = ReceiveCancel();
            if (!HandleCancel(cancel.get())) return false;
        } else if (!ReceiveCommandAck() && port_->Peek(&b, 0, true)) {
            // A byte that begins no packet would be met again at every
            // resending.
            DiscardInput();
        }
        if (Abort()) return false;
    }
}

bool CLinkSession::SendCommand(std::uint16_t code) {
    CLinkCommandPacket packet = CLinkPacket::MakeCommand(send_, code);
    return SendPacket(packet);
}

bool CLinkSession::SendStatus(std::uint16_t value) {
    CLinkCommandPacket packet = CLinkPacket::MakeCommand(send_, kLnkStatus);
    packet.AppendU16(value);
    return SendPacket(packet) || Abort();
}

bool CLinkSession::SendCancel(std::uint16_t code) {
    for (int naks = 0;;) {
        CLinkCancelPacket packet = CLinkPacket::MakeCancel(send_, code);
        if (!WritePacket(packet)) return false;
        if (code == kLnkCancelRefused || code == kLnkCancelEnd) return true;
        const auto answer = ReceiveAnswer();
        if (answer && answer->TypeByte() == kLinkAck) {
            ++send_;
            return true;
        }
        if (!answer || answer->TypeByte() != kLinkNak || ++naks >= 5) return false;
    }
}

void CLinkSession::DiscardInput() {
    std::uint8_t b = 0;
    for (std::size_t n = 0; n < kLinkFramedHeader + kLinkMaxDataSize + 2 && port_->Read(&b, 1, 0);
         ++n) {
    }
}

std::unique_ptr<CLinkAnswerPacket> CLinkSession::ReceiveAnswer() {
    std::uint8_t b = 0;
    if (!port_->Peek(&b, timing_.answerPeekMs, true) || (b != kLinkAck && b != kLinkNak))
        return nullptr;
    auto packet = std::make_unique<CLinkAnswerPacket>();
    if (!packet->Read(*port_, timing_.answerReadMs)) return nullptr;
    return packet;
}

std::unique_ptr<CLinkCancelPacket> CLinkSession::ReceiveCancel() {
    std::uint8_t b = 0;
    if (!port_->Peek(&b, timing_.cancelPeekMs, true) || b != kLinkCancel) return nullptr;
    auto packet = std::make_unique<CLinkCancelPacket>();
    if (!packet->Read(*port_, timing_.cancelReadMs)) return nullptr;
    return packet;
}

std::unique_ptr<CLinkCommandPacket> CLinkSession::ReceiveCommand() {
    std::uint8_t b = 0;
    if (!port_->Peek(&b, timing_.commandPeekMs, true) || b != kLinkCommand) return nullptr;
    auto packet = std::make_unique<CLinkCommandPacket>();
    if (!packet->Read(*port_, timing_.commandReadMs)) return nullptr;
    return packet;
}

template <typename Packet>
std::unique_ptr<Packet> CLinkSession::ReceiveAcknowledged(std::uint8_t type, std::uint32_t peekMs,
                                                          std::uint32_t readMs,
                                                          std::size_t maxPayload, bool* refused) {
    for (int round = 1;; ++round) {
        std::uint8_t b = 0;
        if (!port_->Peek(&b, peekMs, true) || b != type) return nullptr;
        auto packet = std::make_unique<Packet>();
        const bool read = packet->Read(*port_, readMs);
        // What is left of a packet that could not be read would stand in
        // front of its resending.
        if (!read) DiscardInput();
        // Taken whole or not at all: a new packet with more than the caller
        // may take is left unanswered, as a packet read while aborting is. (A
        // resent one was taken already and gets its ACK again below.)
        if (read && packet->ChecksumOk() && packet->SequenceNumber() == receive_ &&
            packet->Payload().size() > maxPayload) {
            if (refused) *refused = true;
            return nullptr;
        }
        if (AcknowledgePacket(read ? packet.get() : nullptr) == LnkAck::kAccepted) return packet;
        if (Abort() || round >= timing_.resentPackets) return nullptr;
    }
}

std::unique_ptr<CLinkCommandPacket> CLinkSession::ReceiveCommandAck() {
    return ReceiveAcknowledged<CLinkCommandPacket>(kLinkCommand, timing_.commandPeekMs,
                                                   timing_.commandReadMs);
}

std::unique_ptr<CLinkBlockPacket> CLinkSession::ReceiveBlock(std::size_t maxPayload, bool* refused) {
    return ReceiveAcknowledged<CLinkBlockPacket>(kLinkBlock, timing_.blockPeekMs,
                                                 timing_.blockReadMs, maxPayload, refused);
}

bool CLinkSession::ReceiveStatus(std::uint8_t& first, std::uint8_t& second, bool& cancelled) {
    if (const auto packet = ReceiveCommandAck()) {
        std::uint8_t value[2];
        if (Abort() || packet->CommandCode() != kLnkStatus || !packet->CopyData(4, value, 2))
            return false;
        first = value[0];
        second = value[1];
        return true;
    }
    if (const auto cancel = ReceiveCancel()) {
        HandleCancel(cancel.get());
        cancelled = true;
    }
    return false;
}

bool CLinkSession::HandleCancel(const CLinkCancelPacket* packet) {
    if (!packet) return true;
    switch (packet->CancelCode()) {
        case kLnkCancelRefused:
        case kLnkCancelEnd:
            SendAnswer(kLinkAck);
            connected_ = false;
            KillIdleTimer();
            port_->Close();
            return false;
        case kLnkCancelAbandon:
            SendAnswer(kLinkAck);
            return false;
        case kLnkCancelTimeout:
            SendAnswer(kLinkAck);
            return true;
        default:
            return true;
    }
}

// ---- connecting ----

void CLinkSession::NewSequences() {
    send_ = 0;
    receive_ = 0;
    tookAny_ = false;
}

bool CLinkSession::ClosePortAndFail() {
    port_->Close();
    return false;
}

bool CLinkSession::ConnectPort() {
    if (!port_->Open()) return false;

    // The handheld answers each 0x16 with 0x05 (again), 0x09 (wait, then
    // again) or 0x13 (go on).
    for (int round = 0;; ++round) {
        if (round >= timing_.handshakeRounds || Abort()) return ClosePortAndFail();
        SendControlByte(kLinkSync);
        std::uint8_t b = 0;
        if (!port_->Peek(&b, timing_.handshakePeekMs, false))
            return Resynchronize() || ClosePortAndFail();
        if (!port_->Read(&b, 1, timing_.handshakeReadMs)) return ClosePortAndFail();
        if (b == kLinkReady) break;
        if (b == kLinkBusy)
            clock_.Sleep(timing_.busyPauseMs);
        else if (b != kLinkEnquiry)
            return ClosePortAndFail();
    }

    NewSequences();
    if (!SendCommand(kLnkConnectRequest)) return ClosePortAndFail();

    for (int round = 0;; ++round) {
        if (round >= timing_.identityRounds || Abort()) return ClosePortAndFail();
        std::uint8_t b = 0;
        if (!port_->Peek(&b, timing_.identityPeekMs, false)) return ClosePortAndFail();
        const auto packet = ReceiveCommandAck();
        if (packet && packet->CommandCode() == kLnkIdentity && LnkReadIdentity(*packet, version_))
            break;
    }

    CLinkCommandPacket done = CLinkPacket::MakeCommand(send_, kLnkConnectDone);
    done.AppendHexByte(0x87);
    if (!SendPacket(done)) return ClosePortAndFail();
    connected_ = true;
    clock_.Sleep(timing_.connectSettleMs);
    return true;
}

bool CLinkSession::Resynchronize() {
    NewSequences();
    for (int round = 0;; ++round) {
        if (round >= timing_.handshakeRounds || Abort()) return false;
        // Written once for each try, not resent by SendPacket.
        CLinkCommandPacket resync = CLinkPacket::MakeCommand(send_, kLnkResync);
        if (!WritePacket(resync)) return false;
        std::uint8_t b = 0;
        if (!port_->Peek(&b, timing_.resyncPeekMs, false)) return false;
        const auto answer = ReceiveAnswer();
        if (!answer) return false;
        if (answer->TypeByte() == kLinkAck) {
            ++send_;
            break;
        }
        // A NAK tells the sequence the handheld expects.
        const int sequence = answer->SequenceNumber();
        if (answer->TypeByte() != kLinkNak || sequence < 0) return false;
        send_ = static_cast<std::uint8_t>(sequence);
    }
    const auto reply = ReceiveCommand();
    if (reply && reply->CommandCode() == kLnkResyncAnswer) {
        const int sequence = reply->SequenceNumber();
        if (sequence >= 0) receive_ = static_cast<std::uint8_t>(sequence);
        AcknowledgePacket(reply.get());
        connected_ = true;
    }
    return connected_;
}

bool CLinkSession::Connect() {
    if (connected_) return true;
    if (!ConnectPort()) return false;
    timerWindow_ = host_.TimerWindow();
    // The section the session was made in ends with its first connection; a
    // session connected again outside every section arms the timer itself.
    if (madeSectionOpen_) {
        madeSectionOpen_ = false;
        LeaveIdleSection();
    } else if (nesting_ == 0) {
        ArmIdleTimer();
    }
    return true;
}

bool CLinkSession::Disconnect() {
    if (connected_) {
        connected_ = false;
        KillIdleTimer();
        SendCancel(kLnkCancelEnd);
        clock_.Sleep(timing_.disconnectPauseMs);
        port_->Close();
    }
    return true;
}

bool CLinkSession::IsConnected() {
    if (connected_ && !port_->IsOpen()) {
        connected_ = false;
        KillIdleTimer();
        port_->Close();
    }
    return connected_;
}

// ---- idle timer ----

void CLinkSession::KillIdleTimer() {
    if (!timerId_) return;
    host_.KillTimer(timerWindow_, timerId_);
    timerId_ = 0;
}

void CLinkSession::EnterIdleSection() {
    if (nesting_++ == 0) KillIdleTimer();
}

void CLinkSession::LeaveIdleSection() {
    if (nesting_-- == 1 && connected_) ArmIdleTimer();
}

void CLinkSession::ArmIdleTimer() {
    timerId_ = reinterpret_cast<LnkTimerId>(this);
    host_.SetTimer(timerWindow_, timerId_, timing_.idleTimerMs, [this] { IdleTick(); });
}

void CLinkSession::IdleTick() {
    // A cancel 2 that the handheld answers keeps the connection.
    if (!IsConnected() || SendCancel(kLnkCancelTimeout)) return;
    connected_ = false;
    KillIdleTimer();
    if (SendCancel(kLnkCancelEnd)) clock_.Sleep(timing_.disconnectPauseMs);
    port_->Close();
}

}  // namespace tl
