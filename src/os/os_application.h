// OsApplication: the base of every running handheld application. It places
// the application's windows in the whole area or in two halves, makes room
// for the soft keyboard, routes the system keys and commands that every
// application shares, hands the clipboard over, owns the input handler and
// keeps a low-memory box ready for when memory runs out.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_bar_window.h"
#include "gui/gui_menu_table.h"
#include "os/os_window_ref.h"

namespace tl {

class GuiMenuBar;
class GuiWindow;
class OsAppView;
class OsClientHook;
class OsClipData;
class RefObject;
struct GuiPen;
class StoredCollection;

// Where the windows are.
namespace OsLayout {
constexpr int32_t kNone = 0;
constexpr int32_t kFull = 1;           // one window in the full area
constexpr int32_t kKeyboardOne = 2;    // one window in the upper half over the keyboard
constexpr int32_t kSplit = 3;          // upper and lower half
constexpr int32_t kKeyboardUpper = 4;  // keyboard shown, the upper window shown
constexpr int32_t kKeyboardLower = 5;  // keyboard shown, the lower window moved up
}  // namespace OsLayout

// The application's flags byte.
namespace OsAppFlag {
constexpr uint8_t kFirstShowDone = 0x01;
constexpr uint8_t kForwarding = 0x02;
constexpr uint8_t kClosing = 0x04;
}  // namespace OsAppFlag

// The settings menu every application starts with, in the toolkit's form.
const GuiMenuEntry* OsDefaultSettingsMenu();

class OsApplication : public GuiBarWindow {
public:
    static constexpr uint16_t kStatusApplication = 0x1000;

    OsApplication(const GuiRect& frame, int16_t iconAreaLeft);
    ~OsApplication() override;

    // ---- toolkit operations ----
    uint16_t Message(GuiMessage& message) override;
    void Draw() override;
    GuiObject* FocusTarget() override;
    // Pastes a text into the window without touching the user's clipboard.
    void PasteText(GuiObject* window, const char* text) override;

    // ---- the application's own operations ----
    virtual void DocumentChanged(StoredCollection* document);
    virtual void PartnerDocumentChanged(OsAppView* window);
    virtual const GuiMenuTextEntry* CompactMenuDescription() { return nullptr; }
    virtual const GuiMenuEntry* MenuDescription() { return OsDefaultSettingsMenu(); }
    virtual void FirstShow() {}

    // ---- windows ----
    void SetMainWindow(OsAppView* window) { main_ = window; }
    void PlaceUpperWindow(OsAppView* window, bool redraw, bool activate);
    void PlaceLowerWindow(OsAppView* window, bool redraw, bool activate);
    void AddWindow(OsAppView* window, bool redraw) { PlaceUpperWindow(window, redraw, true); }
    void AddLowerWindow(OsAppView* window, bool redraw) { PlaceLowerWindow(window, redraw, true); }
    int ReplaceWindow(OsAppView* old, OsAppView* window, bool activate, bool slotActivate);
    int AddWindowAt(OsAppView* old, OsAppView* window, bool activate) {
        return ReplaceWindow(old, window, activate, true);
    }
    void ShowWindowInHalf(OsAppView* beside, OsAppView* window, bool activate);
    // An open window (active, its partner or the main one, in that order) of
    // the new window's type is shown instead, and the new one deleted; the
    // window shown is returned.
    OsAppView* ShowWindowReusing(OsAppView* beside, OsAppView* window, bool activate);
    int RemoveWindow(OsAppView* window);
    int CloseToOwner(OsAppView* window);
    int BringForward(OsAppView* window, bool activate);
    // Brought forward without activation; unless noRelayout, the keyboard is
    // hidden, the halves refilled and the window shown beside the active one.
    void OpenBeside(OsAppView* window, bool noRelayout);
    int RefillHalves();
    int CloseDependentPartner(OsAppView* window);
    void ActivateWindow(OsAppView* window);

    // ---- layout ----
    int Split();
    int Unsplit();
    int ToggleSplit();
    int SwapHalves();
    int SwapAndFocus();
    int KeyboardWillShow();
    int KeyboardWillHide();
    void RedrawActiveFrame();

    // ---- queries ----
    OsAppView* MainWindow() const { return main_.Get(); }
    OsAppView* UpperWindow() const { return upper_.Get(); }
    OsAppView* LowerWindow() const { return lower_.Get(); }
    OsAppView* ActiveWindow() const { return active_.Get(); }
    int32_t LayoutMode() const { return mode_; }
    uint8_t Flags() const { return flags_; }
    GuiMenuBar* DefaultMenuBar() const { return defaultMenuBar_; }
    GuiWindow* LowMemoryBox() const { return lowMemoryBox_.get(); }
    OsAppView* OtherWindow(const OsAppView* window) const;
    OsAppView* ActivePartner() const { return OtherWindow(ActiveWindow()); }
    GuiRect PartnerRect(const OsAppView* window) const;
    GuiRect UpperSlotRect() const;
    GuiRect LowerSlotRect() const;
    GuiRect IconAreaRect() const;
    GuiRect MenuAreaRect() const;
    GuiRect TopStripRect() const;
    int HasWindowOfType(uint8_t type) const { return WindowOfType(type) ? 1 : 0; }
    OsAppView* WindowOfType(uint8_t type) const;
    bool CanClose(const OsAppView* window) const;
    bool IsKeyboardLayout() const;

    // ---- input handler ----
    int SetInputHandler(OsClientHook* handler);
    void ClearInputHandler(OsClientHook* handler);
    OsClientHook* TakeInputHandler();
    OsAppView* ForgetHandlerWindow(OsAppView* window);
    OsClientHook* InputHandlerObject() const { return handler_; }
    OsAppView* HandlerWindow() const { return handlerWindow_; }

    // ---- clipboard and dropped text ----
    void SetClipboard(std::unique_ptr<OsClipData> clip);
    OsClipData* GetClipboard() const;
    // Writes the toolkit's clipboard object, when there is one, to the
    // clipboard variable; with discard, also deletes it.
    void SaveClipboard(bool discard);
    void BeginTextDrop(const char* text);
    void EndTextDrop();
    GuiObject* DropTextObject() const { return dropText_; }

    // Runs the low-memory box modally; a nested request meanwhile finds none.
    void ShowLowMemoryBox();

private:
    friend class OsApplicationTestAccess;

    // The shared steps of placing: the slot's window leaves the application.
    bool RemoveUpperFromApp();
    bool RemoveLowerFromApp();
    void Attach(OsAppView* window);
    void Detach(OsAppView* window);
    void Announce(OsAppView* window);
    // The active window is marked inactive and its bars leave the application.
    void TakeBackBars();
    void InvalidateAndDraw(bool redraw);
    void ResizeTo(OsAppView* window, const GuiRect& rect);
    void FocusWindow(OsAppView* window);
    void DrawActiveFrame();
    void KeyboardMessage();
    void Relay(GuiMessage& message);
    uint16_t CloseRequest();
    void ActivateInputHandler();
    void RelayToPartner(GuiMessage& message);
    void ScreenSizeChanged();
    void TapSettingsEntry();
    void LowMemoryRequest(GuiMessage& message);
    void ForwardOrBase(GuiMessage& message, uint16_t& answer);

    OsWindowRef main_;
    OsWindowRef upper_;
    OsWindowRef lower_;
    OsWindowRef active_;
    int32_t mode_ = OsLayout::kNone;
    GuiMenuBar* defaultMenuBar_ = nullptr;
    std::unique_ptr<GuiWindow> lowMemoryBox_;
    OsClientHook* handler_ = nullptr;
    OsAppView* handlerWindow_ = nullptr;
    GuiObject* dropText_ = nullptr;
    uint8_t flags_ = 0;
    int16_t iconAreaLeft_ = 0;
};

// The first child of the presentation manager with type code 200, or none.
OsApplication* OsCurrentApplication();
// Pops and closes the objects of the modal stack until it is empty.
void OsCloseAllModals();
// Drops the running application's input handler and clears the clipboard.
void OsCancelAppInput();
// Closes the modal objects and shows the low-memory box: at once (posted 0)
// or through message 3886.
void OsPostAppReset(int posted);
// Runs the queue empty, then posts message 3841 with the code.
void OsPostAfterLoop(uint16_t code);
// 1 when the size is not negative; otherwise reports (when asked) and answers 0.
int OsCheckFreeMemory(int32_t size, int report, int posted);
// Asks the key owner for the clip object of its selection (message 3854) and
// deletes what comes back.
void OsFlushFocusClip();
// Invalidates the application's repaint area.
void OsRepaintArea();
// A synthetic pen tap at the point: queued (each message followed by running
// the queue empty) or straight to the presentation manager.
void OsTapAt(uint32_t point, bool queued);
void OsTapObject(GuiObject* object, bool queued);
// The point clamped into the rectangle and the screen first.
void OsTapInRect(const GuiRect& rect, uint32_t point, bool queued);
// Depth-first search of a menu tree for the entry with the id.
GuiObject* OsFindMenuEntry(GuiObject* menu, uint16_t id);
// Taps every entry with the id; 1 when one was found.
int OsTapMenuEntry(GuiObject* menu, uint16_t id);
// The shared null object of counted handles (the empty text box).
RefObject* OsGetMathContext();
// Forwarders to the toolkit screen.
void OsBeginDraw(GuiObject* object);
void OsInvalidate(const GuiRect& rect);
void OsDrawRectWrap(GuiObject* object, const GuiRect& rect, const GuiPen& pen, int width, int mode);
// Runs the queue empty.
void OsDrainQueue();

}  // namespace tl
