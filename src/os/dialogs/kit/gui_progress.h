// Services around long or delicate work: the progress meter over the
// running application's bottom bar, messages that show an error box or a
// status text later from the event loop, one message to every window of the
// application that shows a document, and the two queue steps of the modal
// loops. The break hold is OsBusyGuard (base/os_busy_guard.h).
#pragma once

#include <cstdint>

#include "gui/gui_message.h"

namespace tl {

class GuiMeter;
class GuiObject;
class StoredCollection;
struct GuiModalContext;

// One meter at most: Begin shows it if none is shown (and the application
// has a bottom bar), Set shows a value of 0..100, End removes it.
void GuiProgressBegin();
void GuiProgressSet(int value);
void GuiProgressEnd();
// The meter shown; null for none.
GuiMeter* GuiProgressMeter();

namespace GuiMeterStyle {
constexpr std::uint16_t kProgress = 0x1101;
}  // namespace GuiMeterStyle

// Message 3888 (an error box) or 3889 (a status text) with the message id,
// replacing an equal one still queued.
void OsPostDocumentChanged(std::uint16_t messageId);
void OsPostBarText(std::uint16_t messageId);

// Posted (merged with an equal queued one) or delivered at once.
void GuiSendOrPost(GuiMessage message, bool post);

struct OsSendRequest {
    GuiObject* excluded = nullptr;
    StoredCollection* document = nullptr;
    GuiMessage message;
    bool post = false;
};
// To the upper window, its partner and the active window of the running
// application (each once) that show the request's document.
void OsSendToAppWindows(OsSendRequest request);

// Delivers every queued deferred deletion now, one by one in queue order.
void GuiDeliverPendingDeletes();
// Runs the end action of the object in the slot and drops what it queued.
void GuiCallDiscardingPosts(GuiModalContext** holder);

}  // namespace tl
