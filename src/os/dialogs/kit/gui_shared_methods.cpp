#include "os/dialogs/kit/gui_shared_methods.h"

#include <cstring>

#include "base/mcs_store.h"
#include "base/os_var_services.h"

namespace tl {

namespace {
constexpr int kAppNameField = 20;

bool SameText(const char* a, const MbString& b) {
    return std::strcmp(a, b.Text() ? b.Text() : "") == 0;
}
}  // namespace

OsAppDataFileFilter::OsAppDataFileFilter(const char* appName, const char* dataKind)
    : appName_(appName ? appName : ""), dataKind_(dataKind ? dataKind : "") {}

bool OsAppDataFileFilter::AcceptInFolder(const McsVarRecord& record, const char* folder) const {
    if (record.type != kOsTypeAppData) return false;
    char name[kMcsNameBytes + 1] = {};
    std::memcpy(name, record.name, kMcsNameBytes);
    char app[kAppNameField] = {}, kind[kAppNameField] = {};
    if (OsReadAppDataHeader(folder, name, app, kind) != 0) return false;
    return SameText(app, appName_) && SameText(kind, dataKind_);
}

bool MthIsTemplateSignal(std::uint16_t messageType) {
    return (messageType >= 61928 && messageType <= 62216) ||
           (messageType >= 62376 && messageType <= 62744);
}

}  // namespace tl
