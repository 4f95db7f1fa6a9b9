// A 512 KB transfer in 512-byte blocks from a link session to the simulated
// handheld across a socketpair, each block framed, escaped, checked and
// acknowledged, beside a plain write of the same bytes through the same
// socketpair. The counter "protocol_cost" is the session's time over the
// plain transfer's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "../host/paired_timing.h"
#include "link/link_session.h"
#include "link/link_state.h"
#include "support/link_peer.h"

namespace tl {
namespace {

constexpr std::size_t kBlock = 512;
constexpr std::size_t kTotal = 512 * 1024;

std::vector<std::uint8_t> Data() {
    std::vector<std::uint8_t> data(kTotal);
    std::mt19937 random(7);
    for (std::uint8_t& b : data) b = static_cast<std::uint8_t>(random());
    return data;
}

void BM_BlocksToTheHandheld(benchmark::State& state) {
    LnkResetAll();
    // Pauses are no part of a transfer.
    LnkGlobals().timing.openPauseMs = 0;
    LnkGlobals().timing.connectSettleMs = 0;
    test::SocketLinkPeer handheld;
    const int programEnd = handheld.TakeProgramEnd();
    LnkGlobals().transport = MakeSocketLinkTransport(programEnd);
    const std::vector<std::uint8_t> data = Data();
    {
        CLinkSession session;
        if (!session.Connect()) {
            state.SkipWithError("no connection to the simulated handheld");
            return;
        }
        bool ok = true;
        bench::MeasurePaired(
            state, "protocol_cost",
            [&] {
                for (std::size_t at = 0; at < kTotal && ok; at += kBlock) {
                    CLinkBlockPacket block(session.SendSequence());
                    block.AppendEscaped(data.data() + at, kBlock);
                    ok = session.SendPacket(block);
                }
            },
            [&] {
                handheld.Swallow(kTotal);
                for (std::size_t at = 0; at < kTotal;) {
                    const ssize_t n = write(programEnd, data.data() + at, kTotal - at);
                    if (n <= 0) std::abort();
                    at += static_cast<std::size_t>(n);
                }
                while (!handheld.Swallowed()) {
                }
            });
        const std::vector<std::uint8_t> taken = handheld.Peer().TakenBlocks();
        if (!ok || taken.size() != state.iterations() * kTotal ||
            !std::equal(data.begin(), data.end(), taken.begin()))
            state.SkipWithError("the handheld did not take every block as sent");
        session.Disconnect();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
    LnkResetAll();
}
BENCHMARK(BM_BlocksToTheHandheld)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tl
