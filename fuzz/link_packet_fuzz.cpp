// Bytes from a handheld on the link: through the scripted transport and the
// USB port's two threads into the reads of every packet shape and the
// identity parser. A framed packet read with a right check gives its data
// back whole when written again and read (command packets under their code,
// and any data as a block), and the identity is only read from a payload long
// enough for it.
//
// Input: one byte, the size less one of the pieces the transport hands over;
// then the bytes.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "link/link_identity.h"
#include "link/link_packet.h"
#include "link/link_port.h"
#include "link/link_state.h"
#include "platform/link_transport_script.h"
#include "support/link_memory_port.h"
#include "support/link_test_clock.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

template <typename Packet>
Packet ReadBack(const Bytes& bytes) {
    test::MemoryLinkPort port(bytes);
    Packet p;
    fuzz::Expect(p.Read(port, 1), "a written packet reads back");
    fuzz::Expect(p.ChecksumOk(), "a written packet has a right check");
    fuzz::Expect(port.Left() == 0, "a written packet is read to its end");
    return p;
}

// Written as a block and read again, the data comes back; written again, the
// bytes are the same.
void BlockRoundTrip(std::uint8_t sequence, const Bytes& data) {
    CLinkBlockPacket out(sequence);
    if (!out.AppendEscaped(data)) return;  // too long once escaped
    out.Finalize();
    const CLinkBlockPacket in = ReadBack<CLinkBlockPacket>(out.Data());
    fuzz::Expect(in.Payload() == data, "block data comes back");
    CLinkBlockPacket again(sequence);
    again.AppendEscaped(in.Payload());
    again.Finalize();
    fuzz::Expect(again.Data() == out.Data(), "write, read, write gives the same bytes");
}

void CheckFramed(const CLinkPacket& p) {
    if (!p.ChecksumOk()) return;
    const Bytes data = p.Payload();
    const auto sequence =
        static_cast<std::uint8_t>(p.SequenceNumber() < 0 ? 0 : p.SequenceNumber());
    BlockRoundTrip(sequence, data);
    if (p.TypeByte() != kLinkCommand || p.CommandCode() < 0) return;
    CLinkCommandPacket out =
        CLinkPacket::MakeCommand(sequence, static_cast<std::uint16_t>(p.CommandCode()));
    if (!out.AppendEscaped(Bytes(data.begin() + 4, data.end()))) return;
    out.Finalize();
    const CLinkCommandPacket in = ReadBack<CLinkCommandPacket>(out.Data());
    fuzz::Expect(in.CommandCode() == p.CommandCode() && in.Payload() == data,
                 "a command comes back under its code");

    LnkOsVersion version{7, 7, 7};
    const bool read = LnkReadIdentity(p, version);
    fuzz::Expect(read == (data.size() >= 4 + kLnkIdentitySize), "the identity needs 32 bytes");
    fuzz::Expect(read || version == (LnkOsVersion{7, 7, 7}), "a refused identity changes nothing");
}

}  // namespace

// One open port for every input (its threads are costly to start); each
// input is read to its end, so the next starts on an empty port.
struct Link {
    Link() {
        clock.SetQuiet([t = transport.get()] { return t->Drained(); }, false);
        LnkResetAll();
        LnkGlobals().clock = &clock;
        LnkGlobals().transport = transport;
        LnkGlobals().timing.readRetryMs = 0;
        port = LnkCreatePort("USB", nullptr);
        fuzz::Expect(port->Open(), "the scripted device opens");
    }
    // Fake time: a wait ends when everything was handed over.
    test::LinkTestClock clock;
    std::shared_ptr<ScriptedLinkTransport> transport = std::make_shared<ScriptedLinkTransport>(1);
    std::shared_ptr<CLinkPort> port;
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Link& link = *new Link;  // its threads run to the end of the process
    CLinkPort& port = *link.port;
    fuzz::Input in(data, size);
    const std::size_t piece = std::size_t{in.Byte()} + 1;
    const Bytes bytes = in.Rest();
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        link.transport->Deliver(
            Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at + piece, bytes.size()))));

    std::uint8_t first = 0;
    for (int packets = 0; packets < 256 && port.Peek(&first, 1000, true); ++packets) {
        if (first == kLinkCommand) {
            CLinkCommandPacket p;
            if (p.Read(port, 180000)) CheckFramed(p);
        } else if (first == kLinkBlock) {
            CLinkBlockPacket p;
            if (p.Read(port, 180000)) CheckFramed(p);
        } else if (first == kLinkAck || first == kLinkNak) {
            CLinkAnswerPacket p;
            if (p.Read(port, 3000))
                fuzz::Expect(p.SequenceNumber() <= 0xFF, "a sequence is a byte");
        } else if (first == kLinkCancel) {
            CLinkCancelPacket p;
            if (p.Read(port, 180000)) fuzz::Expect(p.CancelCode() <= 0xFFFF, "a code is 16 bits");
        } else {
            port.Read(&first, 1, 0);
        }
    }
    while (port.Peek(&first, 1000, true)) port.Read(&first, 1, 0);
    fuzz::Expect(port.IsOpen(), "the port stays open");
    fuzz::Expect(!link.clock.Stalled(), "every wait ended");
    link.clock.ClearLog();
    return 0;
}
