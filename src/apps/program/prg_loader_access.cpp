#include "apps/program/prg_loader_access.h"

#include "apps/program/prg_loader_window.h"
#include "os/dialogs/kit/os_credits_dialog.h"

namespace tl {

int PrgLoaderCheckAccessWord(PrgLoaderWindow* loader, const char* text) {
    if (loader == nullptr || text == nullptr) return 0;
    if (!OsAccessWordStep(loader->AccessWordState(), text)) return 0;
    auto* credits = new OsCreditsDialog();
    credits->RunModal();
    return 1;
}

}  // namespace tl
