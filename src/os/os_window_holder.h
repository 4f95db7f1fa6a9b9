// Running a dialog or box and getting rid of it afterwards. A window that
// closed itself waits in the queue for its deletion; the safe destruction
// takes that deletion out and deletes it at once, and leaves alone a window
// that nothing queued names (still open under its owner, or gone).
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_object_watch.h"

namespace tl {

class GuiObject;
class GuiWindow;

// Removes every queued message whose source is the window; when there was
// one, the window is deleted through the presentation manager.
void OsDestroyWindowSafeObject(GuiObject* window);

// The same for a slot, which is cleared.
template <typename T>
void OsDestroyWindowSafe(T*& slot) {
    if (slot) OsDestroyWindowSafeObject(slot);
    slot = nullptr;
}

class OsWindowHolder {
public:
    OsWindowHolder() = default;
    explicit OsWindowHolder(GuiWindow* window) { Init(window); }
    // Destroys the window safely; when the holder goes because an exception
    // passes, a window still there is deleted, so that nothing it counts stays
    // counted.
    ~OsWindowHolder();
    OsWindowHolder(const OsWindowHolder&) = delete;
    OsWindowHolder& operator=(const OsWindowHolder&) = delete;

    void Init(GuiWindow* window);
    // Runs the window modally: its result, 1005 when there is none.
    std::uint16_t Execute();
    void DestroyWindow();
    void Reset(GuiWindow* window);

    GuiWindow* Window() const;
    std::uint8_t Owns() const { return owns_; }

private:
    std::unique_ptr<GuiWatch> window_;
    std::uint8_t owns_ = 0;
};

}  // namespace tl
