// Link sessions against the simulated handheld, in-process on the scripted
// transport; the handheld's silences end the program's waits in fake time.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "link/link_session.h"
#include "link_fixture.h"
#include "support/link_peer.h"

namespace tl::test {

// What the handheld received, one short line a unit: "sync", "ack 01",
// "nak 01", "cancel 2 01", "cmd 0011 00", "block 03", "junk 7E".
inline std::vector<std::string> Trace(const LinkPeer& peer, std::size_t from = 0) {
    std::vector<std::string> lines;
    const std::vector<PeerUnit> units = peer.Received();
    for (std::size_t i = from; i < units.size(); ++i) {
        const PeerUnit& u = units[i];
        char line[40];
        switch (u.kind) {
            case PeerUnit::kControl:
                std::snprintf(line, sizeof line, "sync");
                break;
            case PeerUnit::kAnswer:
                std::snprintf(line, sizeof line, "%s %02X", u.type == 0x06 ? "ack" : "nak",
                              u.sequence);
                break;
            case PeerUnit::kCancel:
                std::snprintf(line, sizeof line, "cancel %d %02X", u.code, u.sequence);
                break;
            case PeerUnit::kCommand:
                std::snprintf(line, sizeof line, "cmd %04X %02X%s", u.code, u.sequence,
                              u.checkOk ? "" : " bad");
                break;
            case PeerUnit::kBlock:
                std::snprintf(line, sizeof line, "block %02X", u.sequence);
                break;
            case PeerUnit::kJunk:
                std::snprintf(line, sizeof line, "junk %02X", u.type);
                break;
        }
        lines.emplace_back(line);
    }
    return lines;
}

class SessionFixture : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        peer = AttachLinkPeer(*transport, [this] { clock.ExpireNextWait(); });
        clock.SetQuiet([t = transport.get()] { return t->Drained(); });
    }

    // A session connected with the handshake's defaults; the trace so far is
    // marked, so Since() shows what came after.
    std::unique_ptr<CLinkSession> Connected() {
        auto s = std::make_unique<CLinkSession>();
        EXPECT_TRUE(s->Connect());
        mark_ = peer->Received().size();
        return s;
    }
    std::vector<std::string> Since() const { return Trace(*peer, mark_); }

    std::unique_ptr<LinkPeer> peer;

private:
    std::size_t mark_ = 0;
};

}  // namespace tl::test
