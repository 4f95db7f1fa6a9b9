// Keeping the user's clipboard object aside while a window copies into a
// fresh clipboard, and swapping it back afterwards.
#pragma once

#include <memory>

#include "base/os_clip_data.h"

namespace tl {

class GuiObject;

class OsClipHolder {
public:
    // Deletes the held object, if any, and holds the new one.
    void Reset(std::unique_ptr<OsClipData> clip = nullptr) { held_ = std::move(clip); }
    OsClipData* Get() const { return held_.get(); }
    // The slot the toolkit's clipboard exchanges go through.
    std::unique_ptr<OsClipData>& Slot() { return held_; }

private:
    std::unique_ptr<OsClipData> held_;
};

// Takes the toolkit's clipboard object into the holder, installs an empty text
// object in its place and has the target (none: whoever the queue routes to)
// copy into it. The caller uses the new clipboard, then swaps the holder back
// (GuiSwapClipboard).
void OsCaptureCopy(OsClipHolder& holder, GuiObject* target);

}  // namespace tl
