// A data transfer from a handheld on the link: whatever the device sends
// after the program asked for data (the start command, blocks, the end
// command, or anything else), the receive never takes a block over 512
// bytes nor more than the announced size (a cap no handheld object exceeds
// when nothing is announced), so memory stays bounded; it ends, and a
// transfer it takes is the blocks' data, whole.
//
// Input: three bytes of the announced size (big-endian), one byte: the size
// less one of the pieces the transport hands over; then the device's bytes.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "link/link_packet.h"
#include "link/link_state.h"
#include "link/operations/link_client.h"
#include "platform/link_transport_script.h"
#include "support/link_memory_port.h"
#include "support/link_test_clock.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

// The data of the blocks of a clean stream (every packet framed, with a
// right check and the next sequence number from 0) between its start and end
// commands, read by the packet reader alone: what a taken transfer must be.
bool BlockData(const Bytes& stream, Bytes& data) {
    test::MemoryLinkPort port(stream);
    std::uint8_t first = 0;
    int sequence = 0;
    bool begun = false;
    while (port.Peek(&first, 1, true)) {
        std::unique_ptr<CLinkPacket> packet;
        if (first == kLinkBlock)
            packet = std::make_unique<CLinkBlockPacket>();
        else if (first == kLinkCommand)
            packet = std::make_unique<CLinkCommandPacket>();
        else
            return false;
        if (!packet->Read(port, 1) || !packet->ChecksumOk() || packet->SequenceNumber() != (sequence & 0xFF))
            return false;
        ++sequence;
        if (first == kLinkBlock) {
            if (!begun) return false;
            const Bytes payload = packet->Payload();
            data.insert(data.end(), payload.begin(), payload.end());
        } else if (packet->CommandCode() == 0x0000 && !begun) {
            begun = true;
        } else {
            return begun && packet->CommandCode() == 0x0001;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::size_t announced = std::size_t{in.Byte()} << 16 | std::size_t{in.Byte()} << 8 | in.Byte();
    const std::size_t piece = std::size_t{in.Byte()} + 1;
    const Bytes bytes = in.Rest();

    // A session of its own for every input, so that its sequences start at 0.
    test::LinkTestClock clock;
    auto transport = std::make_shared<ScriptedLinkTransport>(1);
    clock.SetQuiet([t = transport.get()] { return t->Drained(); }, false);
    LnkResetAll();
    LnkGlobals().clock = &clock;
    LnkGlobals().transport = transport;
    LnkGlobals().timing.readRetryMs = 0;
    {
        CLinkClient client;
        fuzz::Expect(client.Session().Port().Open(), "the scripted device opens");
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            transport->Deliver(
                Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at + piece, bytes.size()))));
        const Bytes kept = {0xA5};
        Bytes out = kept;
        const bool ok = client.ReceiveData(nullptr, out, announced);
        fuzz::Expect(out.size() - kept.size() <= std::min(announced, kLnkMaxTransfer),
                     "no more than the announced size is taken");
        fuzz::Expect(out.front() == kept.front(), "what the caller held stays in front");
        if (ok) {
            Bytes expected;
            if (BlockData(bytes, expected))
                fuzz::Expect(Bytes(out.begin() + 1, out.end()) == expected,
                             "a taken transfer is the blocks' data");
        }
        std::uint8_t b = 0;
        while (client.Session().Port().Peek(&b, 1000, true)) client.Session().Port().Read(&b, 1, 0);
    }
    fuzz::Expect(!clock.Stalled(), "every wait ended");
    LnkResetAll();
    return 0;
}
