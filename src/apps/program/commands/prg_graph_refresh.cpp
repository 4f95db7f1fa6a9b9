#include "apps/program/commands/prg_graph_refresh.h"

#include "algebra/kernel/cas_modes.h"
#include "apps/graph/dialogs/grf_graph_apps.h"
#include "apps/program/prg_state.h"

namespace tl {

void PrgRefreshGraphEditors() {
    GrfNotifyGraphEditors(false);
    CasSetDefineFlag(0);
}

void PrgRepostTableGraph() {
    if (const auto repost = PrgGlobals().hooks.repostTableGraph) repost();
}

void PrgRepostSequenceGraph() {
    if (const auto repost = PrgGlobals().hooks.repostSequenceGraph) repost();
}

}  // namespace tl
