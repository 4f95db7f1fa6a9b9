#include "exchange/items/xch_backend.h"

#include "exchange/xch_state.h"

namespace tl {

namespace {

template <typename Maker, typename... Args>
XchBackendPtr Make(const Maker& maker, const Args&... args) {
    return maker ? maker(args...) : nullptr;
}

}  // namespace

XchBackendMakers& XchBackends() {
    return XchGlobals().backends;
}

XchBackendPtr XchMakePcFolderBackend() {
    return Make(XchBackends().pcFolder);
}

XchBackendPtr XchMakeXtlFileBackend(const std::string& path) {
    return Make(XchBackends().xtlFile, path);
}

XchBackendPtr XchMakeAddinAppFileBackend(const std::string& path) {
    return Make(XchBackends().addinAppFile, path);
}

XchBackendPtr XchMakeAddinLanguageFileBackend(const std::string& path) {
    return Make(XchBackends().addinLanguageFile, path);
}

XchBackendPtr XchMakeVirtualHandheldFileBackend(const std::string& path) {
    return Make(XchBackends().virtualHandheldFile, path);
}

XchBackendPtr XchMakeOpenDocumentBackend() {
    return Make(XchBackends().openDocument);
}

XchBackendPtr XchMakeDeviceBackend(const std::string& device) {
    return Make(XchBackends().device, device);
}

}  // namespace tl
