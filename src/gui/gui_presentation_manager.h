// GuiPresentationManager: the root of the object tree and the handheld's event
// loop. Its children are the running applications with their windows,
// dialogs and pop-ups. It routes every untargeted message (pen messages to the
// object under the pen or to the top modal object, keys to the key owner) and
// keeps the input focus, the pointer owner, a temporary key capture, the modal
// stack, the saved-focus stack and the toolkit clipboard.
//
// Handlers may delete objects and run nested loops while a message is routed,
// so routing re-reads these fields after every hand-over, and ForgetObject
// (run for every object that is hidden, removed or deleted) drops each of
// them that lies in the object's subtree.
#pragma once

#include <cstdint>
#include <memory>

#include "base/gui_bitmap.h"
#include "base/mb_string.h"
#include "base/os_clip_data.h"
#include "gui/gui_dispatcher.h"
#include "gui/gui_window.h"

namespace tl {

class GuiPresentationManager : public GuiWindow, public GuiDispatcher {
public:
    static constexpr int kModalDepth = 8;
    static constexpr int kSavedFocusDepth = 8;
    // The (-) key: Shift when the System setting says so.
    static constexpr uint16_t kMinusKey = 0xEE32;
    static constexpr uint16_t kMinusCharacter = 45;
    static constexpr uint8_t kShiftOn = 3;
    // The background bitmap's flag that asks for the window frame under it.
    static constexpr uint8_t kBackgroundFramed = 0x10;

    // The root on the LCD rectangle; installs itself as the presentation
    // manager and the dispatcher.
    explicit GuiPresentationManager(const GuiRect& rect);
    ~GuiPresentationManager() override;

    // ---- the root's object operations ----
    uint16_t Message(GuiMessage& message) override;
    void Draw() override;
    void Add(GuiObject* child, bool redraw) override;
    GuiObject* Remove(GuiObject* child, bool redraw) override;
    // Takes the rectangle as the new client area; the frame stays.
    void Resize(const GuiRect& clientArea) override;

    // ---- the event loop and routing ----
    // Runs until a dispatch answers 20 and no restart is pending; answers 20.
    uint16_t Run();
    uint16_t DispatchMessage(GuiObject* root, GuiMessage& message) override;
    void ForgetObject(GuiObject* object) override;
    GuiObject* KeyOwner() const override { return keyOwner_; }
    // The deepest shown, pen-taking object whose visible rectangle holds the
    // point; the root when none does.
    static GuiObject* ObjectAt(GuiObject* root, uint32_t point);

    // ---- focus ----
    // Ends a key capture, then SetKeyOwner.
    void MoveFocusTo(GuiObject* object);
    // SetKeyOwner, through the focus target of an object that delegates it.
    void FocusOrParentOf(GuiObject* object);
    // Ends a key capture and answers the key owner.
    GuiObject* GetFocusObject();
    // Moves the input focus to the object unless the old key owner (message
    // 49) or the object (message 50) refuses.
    void SetKeyOwner(GuiObject* object);
    void GiveFocus(GuiObject* object);
    // Message 17 to the first object of the sibling chain in the focus chain;
    // 2 when none is.
    int LoseFocusFrom(GuiObject* first);
    void FocusAncestors(GuiObject* object);
    // A child is added in front; a hidden child that can take the focus gets it.
    void AddWithFocus(GuiObject* child, bool redraw);

    // ---- key capture ----
    void CaptureKeys(GuiObject* object);
    // 1 when a capture ended.
    int ReleaseCapture();

    // ---- modal and saved-focus stacks ----
    void PushModal(GuiObject* object);
    void PopModal(GuiObject* object);
    GuiObject* TopModal() const { return modalCount_ ? modal_[modalCount_ - 1] : nullptr; }
    int ModalCount() const { return modalCount_; }
    void PushSavedFocus(GuiObject* object);
    GuiObject* PopSavedFocus();
    void ForgetSavedFocus(GuiObject* object);
    int SavedFocusCount() const { return savedFocusCount_; }

    // ---- pen ----
    GuiObject* PointerOwner() const { return pointerOwner_; }
    GuiObject* StrokeOwner() const { return strokeOwner_; }
    void SetStrokeOwner(GuiObject* object) { strokeOwner_ = object; }
    bool PenIsDown() const { return penDown_ != 0; }
    // For a pen-down posted again: it must not end a stroke that never began.
    void ClearPenDown() { penDown_ = 0; }
    uint32_t LastPenPoint() const { return lastPoint_; }
    // Set by the host around a tap it simulates.
    void SuppressSyntheticPen(bool on) { syntheticPenSuppressed_ = on ? 1 : 0; }

    // ---- keys ----
    // The modifier bits and code of a key: modifiers 3 while the (-) key is
    // Shift and the shift state is on.
    uint32_t AddShiftToKey(uint16_t code) const;
    bool ShiftActive() const;

    // ---- what others set ----
    GuiObject* InputHandler() const { return inputHandler_; }
    void SetInputHandler(GuiObject* handler) { inputHandler_ = handler; }
    // A message id that the loop shows in a box before it closes the
    // application; 0 for none.
    void SetCloseError(uint32_t messageId) { closeError_ = messageId; }
    uint32_t CloseError() const { return closeError_; }
    // Tiled over the root before the children; the caller keeps it.
    void SetBackground(GuiBitmap* bitmap) { background_ = bitmap; }
    const GuiRect& InitialClient() const { return initialClient_; }
    bool RefocusPending() const { return refocusPending_ != 0; }
    void SetRefocusPending() { refocusPending_ = 1; }

    // ---- clipboard ----
    // Deletes the clipboard object and the pending text and installs clip;
    // with publish, hands it to the desktop clipboard.
    void SetClipboard(std::unique_ptr<OsClipData> clip, bool publish);
    void SetClipboardText(const char* text);
    // A text that becomes the clipboard object when it is next asked for.
    void SetPendingClipboardText(const char* text);
    void FlushClipboardText();
    OsClipData* GetClipboard();
    // The clipboard object goes to the holder; one made of the text (none for
    // null) takes its place.
    void TakeClipboardText(const char* text, std::unique_ptr<OsClipData>& holder);
    void ExchangeClipboard(std::unique_ptr<OsClipData> clip, std::unique_ptr<OsClipData>& holder);
    // The clipboard's text; empty when it holds none.
    void GetClipboardText(MbString& out);
    void FreeClipboard();

private:
    uint16_t RouteDefault(GuiObject* root, GuiMessage& m);
    uint16_t PenDown(GuiObject* root, GuiMessage& m);
    uint16_t PenMove(GuiObject* root, GuiMessage& m);
    uint16_t PenUp(GuiObject* root, GuiMessage& m);
    uint16_t Key(GuiMessage& m);
    uint16_t CloseRequest(GuiMessage& m);
    void SynthesizePen(uint16_t type);
    void TrackPointer(GuiObject* hit);
    uint16_t DeliverPenUp(GuiObject* object, GuiMessage& m);
    void BringToFront(GuiObject* object);
    // Takes the object off the modal stack; the new top, or the key owner
    // saved at the first push, becomes the key owner.
    void DropModal(GuiObject* object);
    void PostToKeyOwner(uint16_t type);

    GuiObject* captureSaved_ = nullptr;  // the key owner a capture ends with
    GuiObject* inputHandler_ = nullptr;
    GuiObject* strokeOwner_ = nullptr;
    GuiObject* savedFocus_[kSavedFocusDepth] = {};
    uint32_t closeError_ = 0;
    uint32_t lastPoint_ = 0;
    GuiObject* keyOwner_ = nullptr;
    GuiObject* modalSaved_ = nullptr;  // the key owner before the first modal object
    GuiObject* pointerOwner_ = nullptr;
    GuiObject* modal_[kModalDepth] = {};
    GuiBitmap* background_ = nullptr;
    std::unique_ptr<char[]> pendingText_;
    int savedFocusCount_ = 0;
    int modalCount_ = 0;
    uint8_t refocusPending_ = 0;
    uint8_t penDown_ = 0;
    uint8_t syntheticPenSuppressed_ = 0;
    GuiRect initialClient_;
};

// The installed presentation manager, or null.
GuiPresentationManager* GuiGetPresentationManager();

void GuiSetFocus(GuiObject* object);
void GuiPushModal(GuiObject* object);
void GuiPopModal(GuiObject* object);
// The pen-stroke owner that widgets keep for the length of one stroke.
void GuiSetPointerOwner(GuiObject* object);
int GuiIsPointerOwner(const GuiObject* object);
// Asks for the object (null: the front-most suitable child) to become the key
// owner once the queue reaches message 40.
void GuiPostSetKeyOwner(GuiObject* object);
// Exchanges the clipboard object with the holder's, as they are.
void GuiSwapClipboard(std::unique_ptr<OsClipData>& holder);

// Stores the text as "Deliver" in "@APLWORK" for the object whose focus a
// dialog gives back: 0, kGuiDeliverNoMemory, or kGuiDeliverFailed (also for an
// empty text, which only deletes the old one).
inline constexpr int kGuiDeliverNoMemory = 4;
inline constexpr int kGuiDeliverFailed = 104;
int GuiDeliverText(const char* text);

}  // namespace tl
