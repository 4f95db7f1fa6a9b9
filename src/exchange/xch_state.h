// The Exchange window's process-wide state, in one place with one reset.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "exchange/items/xch_backend.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_user_services.h"

namespace tl {

class CGlyphCache;
class DeviceWatch;
class XchUi;
class XchWindow;
class ShellNewRegistry;

// Answers remembered through "&Apply to all" for the rest of one operation.
struct XchAnswerMemoryRecord {
    int exists = 0;
    int locked = 0;
    int inUse = 0;
    int used = 0;
    int reserved = 0;
    int nesting = 0;  // open AnswerScope objects
    bool operator==(const XchAnswerMemoryRecord&) const = default;
};

// The exported-data file that saves of its item are written back into.
struct XchWriteBackTargetRecord {
    std::uint32_t kind = 0;  // 0: none
    std::string path;
    std::string folder;
    std::string name;
    bool operator==(const XchWriteBackTargetRecord&) const = default;
};

// Icons of the host's plain message boxes.
enum class XchMessageIcon { kInformation, kWarning };

// What the Exchange library needs of the program around it; start-up fills
// these, and each has a sound default while it is empty.
struct XchHostHooks {
    // One handheld character (one or two bytes) as UTF-16; empty: unmapped.
    // Default: none, so only printable ASCII is mapped.
    std::function<std::u16string(const std::string& character)> textToUnicode;
    // A plain message box of the program, text in handheld display form.
    // Default: the Exchange's own "Error" box.
    std::function<void(const std::string& text, XchMessageIcon icon)> messageBox;
    // Makes the .vtl file at that path the running document. Default: nothing.
    std::function<void(const std::string& path)> activateDocument;
};

struct XchState {
    // The document's basic glyph cache while a document exists.
    CGlyphCache* defaultGlyphs = nullptr;
    // The registered user interface; null: the headless one.
    XchUi* ui = nullptr;
    XchWindow* mainWindow = nullptr;
    XchJobStateRecord job;
    XchAnswerMemoryRecord answers;
    // The back-end makers that the link library registers.
    XchBackendMakers backends;
    XchWriteBackTargetRecord writeBack;
    // 1 while no active-document tree view exists: files and variables then
    // show only in the list views, and folders get no expand button.
    std::int32_t fileHiding = 1;
    XchHostHooks host;
    // Questions, name dialogs, chooser, file manager and folder watch.
    XchUserServices services;
    // The local date and time that backups are named after; unset: the
    // system clock.
    std::function<std::tm()> localClock;
    // The desktop's new-document entries; null: none are kept.
    ShellNewRegistry* shellNew = nullptr;
    // While set, data dropped or pasted into the empty Handheld Assistant
    // folder offers to start the assistant; commands that start it
    // themselves clear it meanwhile.
    std::int32_t assistantWelcome = 1;
    // Makes the USB device watch of a new window; unset: no device is offered.
    std::function<std::unique_ptr<DeviceWatch>()> deviceWatchMaker;
    // Open XchDeviceChangeHold objects: while any lives, watches keep device
    // arrivals and removals for later.
    int deviceChangeHolds = 0;
};

XchState& XchGlobals();

// Back to the state at start: no document, no window, no registered user
// interface, back-ends or host hooks, no job, no remembered answers and no
// write-back target.
void XchResetState();

}  // namespace tl
