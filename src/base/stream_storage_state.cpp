#include "base/stream_storage_state.h"

namespace tl {

namespace {

constexpr std::uint16_t kMsgInsufficientMemory = 353;
constexpr std::uint16_t kMsgLockedOrProtected = 357;
constexpr std::uint16_t kMsgNameExists = 358;
constexpr std::uint16_t kMsgInvalidDataType = 366;
constexpr std::uint16_t kMsgInvalidName = 399;
constexpr std::uint16_t kMsgException = 415;

void NoAppChange(StoredCollection*) {}
void NoAppState(std::uint32_t) {}

}  // namespace

std::uint16_t StreamMemoryErrorMessage(std::int32_t code) {
    if (code == 0) return 0;
    if ((code >= 16 && code <= 27) || (code >= 80 && code <= 83) || code == 95)
        return kMsgInsufficientMemory;
    if (code == 50 || code == 53 || code == 71) return kMsgLockedOrProtected;
    if (code == 51) return kMsgInvalidDataType;
    return kMsgException;
}

std::uint16_t StreamFileErrorMessage(std::int32_t code) {
    if (code >= 0) return StreamMemoryErrorMessage(code);
    switch (code) {
        case -2:
        case -3:
        case -5:
        case -6:
        case -7:
        case -10:
        case -15:
        case -19:
        case -20:
            return kMsgInvalidName;
        case -4:
        case -12:
        case -38:
            return kMsgInsufficientMemory;
        case -13:
        case -39:
            return kMsgNameExists;
        default:
            return kMsgException;
    }
}

StreamStorageHooks StreamStorageDefaultHooks() {
    return {StreamMemoryErrorMessage, StreamFileErrorMessage, NoAppChange, NoAppState};
}

StreamStorageState& StreamStorageGlobals() {
    static StreamStorageState state;
    return state;
}

void StreamStorageSetHooks(const StreamStorageHooks& hooks) {
    const StreamStorageHooks d = StreamStorageDefaultHooks();
    StreamStorageHooks& h = StreamStorageGlobals().hooks;
    h.memoryErrorMessage =
        hooks.memoryErrorMessage ? hooks.memoryErrorMessage : d.memoryErrorMessage;
    h.fileErrorMessage = hooks.fileErrorMessage ? hooks.fileErrorMessage : d.fileErrorMessage;
    h.appChanged = hooks.appChanged ? hooks.appChanged : d.appChanged;
    h.appState = hooks.appState ? hooks.appState : d.appState;
}

void StreamStorageResetState() {
    StreamStorageGlobals() = StreamStorageState{};
}

}  // namespace tl
