#include "documents/variable_copy.h"

#include "base/mcs_status.h"
#include "base/mcs_vars.h"

namespace tl {

void HostVariableCopy::Take(const char* folder, const char* name) {
    held = false;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, &type, nullptr, nullptr, &size) != kMcsOk) return;
    data.resize(size);
    held = McsReadBytes(folder, name, 0, size, data.data()) == kMcsOk &&
           McsGetVarFlags(folder, name, &flags) == kMcsOk;
}

void HostVariableCopy::PutBack(const char* folder, const char* name) const {
    if (!held || McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == kMcsOk) return;
    if (McsStoreVar(folder, name, type, static_cast<std::uint32_t>(data.size()), data.data()) == kMcsOk)
        McsSetVarFlags(folder, name, flags);
}

}  // namespace tl
