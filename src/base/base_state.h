// Process-wide state of the base library, gathered in one place so that a test
// fixture (or a restart of the virtual handheld) can return it to its initial
// state with one call.
#pragma once

#include <cstdint>
#include <memory>

#include "base/mb_string.h"

namespace tl {

class DataInStream;
class DataOutStream;
class GuiPicture;
class OsClipData;
class RefHandle;
class RefObject;

using RefNullObjectFactory = RefObject* (*)();

// The handheld OS's message services that base-level error reports use (a
// device's or a stream's error box). The OS library installs them at start-up;
// until then nothing is shown.
struct BaseOsHooks {
    const char* (*getMessage)(std::uint16_t id) = nullptr;  // OsGetMessage
    std::uint16_t (*messageBox)(const char* title, const char* text,
                                int kind) = nullptr;  // OsMessageBox
    // The error box (1002 OK, 1024 Goto) and the OK/Cancel question (1002 or
    // 1003); unset: nothing is shown and they answer 0.
    std::uint16_t (*errorBox)(int code, bool withGoto) = nullptr;                // OsErrorBox
    std::uint16_t (*confirmBox)(const char* title, const char* text) = nullptr;  // OsConfirmBox
    // 1 when a block of that size can be allocated; unset means it can.
    int (*checkFreeMemory)(std::uint32_t bytes) = nullptr;  // OsCheckFreeMemory, without report
    // The busy indicator that long computations start (busy_hooks.h); unset,
    // an engine runs on its own and nothing is shown.
    void (*busyBegin)() = nullptr;    // OsBusyBegin
    int (*busyEnd)() = nullptr;       // OsBusyEnd
    std::int32_t (*busyCount)() = nullptr;  // OsGetBusyCount
};

// What the clipboard objects need of the natural display, which lies above
// this library: the display registers them at start-up. Unset, an expression
// has no text, cannot be stored or read, and renders as no picture.
struct OsClipServices {
    // The linear text of a box tree.
    void (*linearText)(const RefHandle& tree, MbString& out) = nullptr;
    // 1 when the tree passes the 2D checker.
    int (*checkTree)(const RefHandle& tree) = nullptr;
    // Replaces a line by the display text of its evaluated result and answers
    // 1, or answers 0 with the line unchanged; used for trees the checker
    // refuses. Unset, such a tree has no text.
    int (*evalToText)(MbString& line) = nullptr;
    // The tree's stored form.
    void (*writeTree)(const RefHandle& tree, DataOutStream& out) = nullptr;
    // A stored tree as a new expression clipboard object; none when the
    // stream fails.
    std::unique_ptr<OsClipData> (*readExprClip)(DataInStream& in) = nullptr;
    // Empties the picture, then draws the object's expression into it.
    void (*renderToPicture)(const OsClipData& clip, GuiPicture& picture) = nullptr;
};

struct BaseState {
    // The shared null object of RefHandle, holding one reference while set.
    RefObject* nullObject = nullptr;
    // Makes the shared null object; the natural display installs its empty
    // text box here. Null means a dedicated empty object.
    RefNullObjectFactory nullObjectFactory = nullptr;
    // Number display text for MbString; the number engine installs it.
    MbBcdTextFn bcdText = nullptr;
    BaseOsHooks os;
    OsClipServices clip;  // OsClipHooks (os_clip_data.h)
    // Byte-order flags of the data streams, cleared whenever a stream opens its
    // device: data in the PC's little-endian order is being handled (old
    // images), and reading found that the stream was written that way.
    bool streamNativeOrder = false;
    bool streamFoundNativeOrder = false;
};

BaseState& BaseGlobals();

// Releases the shared null object and restores every hook to its default.
void BaseResetState();

// Returns all of the base library's process-wide state to program start: the
// main memory (no current block), the setup flags, the stream storage hooks,
// the flash store, the host (none installed), the bridge and the state above.
void BaseResetAll();

}  // namespace tl
