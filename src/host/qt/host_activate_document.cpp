#include "host/qt/host_activate_document.h"

#include "host/qt/tallimor_document.h"
#include "documents/settings_store.h"

namespace tl {

void HostActivateDocument(const std::string& path) {
    if (CQTallimorDocument* document = HostGetDocument()) {
        document->OpenForHandheld(path, false);
        return;
    }
    CSettingsValue setting(kSettingsFile, "App", "LastDocumentPath");
    setting.Set(path);
}

}  // namespace tl
