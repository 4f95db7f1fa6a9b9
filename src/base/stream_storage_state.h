// Process-wide state of the variable and file streams, the system-folder
// backup and the stored collections: what they need of later layers (the OS
// error maps, the running application's notifications) as hooks with neutral
// defaults, and the flag that marks a system backup as kept in the PC's byte
// order. One reset returns all of it to the defaults.
#pragma once

#include <cstdint>

namespace tl {

class StoredCollection;

struct StreamStorageHooks {
    // Message ids of main-memory codes and of flash codes (negative; positive
    // ones are main-memory codes).
    std::uint16_t (*memoryErrorMessage)(std::int32_t code);
    std::uint16_t (*fileErrorMessage)(std::int32_t code);
    // The running application's change and state notifications.
    void (*appChanged)(StoredCollection* collection);
    void (*appState)(std::uint32_t word);
};

StreamStorageHooks StreamStorageDefaultHooks();

struct StreamStorageState {
    StreamStorageHooks hooks = StreamStorageDefaultHooks();
    // Set by a document reader around OsRestoreSystemFolder when its stored
    // backup is already in the PC's byte order.
    std::uint8_t systemImagePcOrder = 0;
};

StreamStorageState& StreamStorageGlobals();
// Installs hooks; a null member keeps the default.
void StreamStorageSetHooks(const StreamStorageHooks& hooks);
void StreamStorageResetState();

// The global byte of the document reader.
inline std::uint8_t& OsSystemImagePcOrder() {
    return StreamStorageGlobals().systemImagePcOrder;
}

// The default error maps.
std::uint16_t StreamMemoryErrorMessage(std::int32_t code);
std::uint16_t StreamFileErrorMessage(std::int32_t code);

}  // namespace tl
