// The handheld as the graph benchmarks need it: a fresh main memory with the
// "system" data of the OS reset, the algebra's memory and text buffer, the
// libraries registered, radians; and a stand-in graph window at full height.
#pragma once

#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/headless_host.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "os/os_app_data.h"
#include "os/os_services.h"

namespace tl::bench {

class BenchWindow : public GraphWindowLink {
public:
    bool GraphFullScreen() const override { return true; }
    GraphSubView* GraphView() const override { return view; }
    std::uint16_t GraphSubViewMessage(GuiMessage&) override { return 0; }
    GraphSubView* view = nullptr;
};

class BenchHandheld {
public:
    BenchHandheld() {
        HandheldResetAll();
        HostSetCurrent(&host_);
        McsInit();
        CasMemoryReset();
        CasTextBufferOpen();
        HandheldRegisterAll();
        std::uint8_t flags[kOsSetupFlagCount] = {};
        OsStoreSetupFlags(flags);
        OsRegisterAppData();
        OsResetAllAppData();
        OsSetSetupFlag(kFlagAngleUnit, 1);  // radians
    }
    ~BenchHandheld() {
        CasTextBufferClose();
        HandheldResetAll();
        HostResetCurrent();
    }
    BenchHandheld(const BenchHandheld&) = delete;
    BenchHandheld& operator=(const BenchHandheld&) = delete;

private:
    HeadlessHost host_;
};

inline std::string Tokens(const std::string& typed) {
    std::vector<char> out(typed.size() * 2 + 16);
    int length = 0, position = 0;
    TxtToTokens(typed.c_str(), out.data(), &length, &position);
    return std::string(out.data(), static_cast<std::size_t>(length));
}

}  // namespace tl::bench
