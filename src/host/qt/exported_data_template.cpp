#include "host/qt/exported_data_template.h"

#include "documents/host_state.h"
#include "host/qt/tallimor_document.h"

namespace tl {

CQTallimorDocument* CExportedDataTemplate::OpenDocumentFile(const std::string& path) const {
    const HostExportedDataServices& services = HostGlobals().exportedData;
    if (!services.read) return nullptr;
    const std::shared_ptr<HostExportedData> data = services.read(path);
    if (!data || !data->Import()) return nullptr;
    if (services.setWriteBackTarget) services.setWriteBackTarget(path, data);
    data->FinishImport();
    if (CQTallimorDocument* document = HostGetDocument()) document->PostRestartMessage();
    return nullptr;
}

}  // namespace tl
