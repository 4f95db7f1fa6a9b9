#include "apps/notefolio/nfo_state.h"

namespace tl {

NfoState& NfoGlobals() {
    static NfoState state;
    return state;
}

void NfoResetState() {
    NfoGlobals() = NfoState{};
}

void NfoSetOlderFormatSeen() {
    NfoGlobals().olderFormatSeen = true;
}

bool NfoOlderFormatSeen() {
    return NfoGlobals().olderFormatSeen;
}

bool NfoRegisterObjectMaker(std::uint32_t classCode, NfoObjectMaker make) {
    NfoObjectMakerEntry* free = nullptr;
    for (NfoObjectMakerEntry& entry : NfoGlobals().makers) {
        if (entry.make != nullptr && entry.classCode == classCode) {
            entry.make = make;
            return true;
        }
        if (entry.make == nullptr && free == nullptr) free = &entry;
    }
    if (free == nullptr) return false;
    *free = {classCode, make};
    return true;
}

NfoObjectMaker NfoFindObjectMaker(std::uint32_t classCode) {
    for (const NfoObjectMakerEntry& entry : NfoGlobals().makers)
        if (entry.make != nullptr && entry.classCode == classCode) return entry.make;
    return nullptr;
}

}  // namespace tl
