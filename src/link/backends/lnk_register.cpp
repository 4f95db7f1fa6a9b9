#include "link/backends/lnk_register.h"

#include "link/backends/pc_sources.h"
#include "link/backends/virtual_handheld_client.h"
#include "link/link_state.h"
#include "link/operations/link_client.h"

namespace tl {

void LnkRegisterBackends() {
    XchBackendMakers& makers = XchBackends();
    makers.pcFolder = [] { return std::make_unique<CPcFolderSource>(); };
    makers.xtlFile = [](const std::string& path) { return std::make_unique<CXtlFileSource>(path); };
    makers.addinAppFile = [](const std::string& path) {
        return std::make_unique<CAddInFileSource>(path, CAddInFileSource::Variant::kApplication);
    };
    makers.addinLanguageFile = [](const std::string& path) {
        return std::make_unique<CAddInFileSource>(path, CAddInFileSource::Variant::kLanguage);
    };
    makers.virtualHandheldFile = [](const std::string& path) {
        return std::make_unique<CVirtualHandheldClient>(path);
    };
    makers.openDocument = [] { return std::make_unique<CVirtualHandheldClient>(); };
    makers.device = [](const std::string& device) {
        const std::shared_ptr<LinkTransport> transport = LnkGlobals().Transport();
        return std::make_unique<CLinkClient>(transport ? transport->Open(device) : nullptr);
    };
}

}  // namespace tl
