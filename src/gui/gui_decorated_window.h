// GuiDecoratedWindow: the handheld's dialog frame. A window with an inverted
// title bar, a one-pixel drop shadow and a box around the title area, whose
// EXE and ESC keys press its default and cancel buttons. Run modally it ends
// with the id of the button that closed it; left modeless it reports that id
// to its notify target (message 38) and destroys itself.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_bar_window.h"
#include "gui/gui_dialog_keys.h"
#include "gui/gui_object_watch.h"

namespace tl {

namespace GuiType {
constexpr uint8_t kDecoratedWindow = 151;
constexpr uint8_t kListBox = 164;
}  // namespace GuiType

namespace GuiMsg {
// To the notify target of a dialog closed by a button: data = the button's id.
constexpr uint16_t kDialogClosed = 38;
}  // namespace GuiMsg

class GuiDecoratedWindow : public GuiBarWindow {
public:
    static constexpr uint16_t kTitleStyle = 0x2880;  // inverted, close button, own text
    // The command that reports without closing.
    static constexpr uint16_t kReportId = 1004;

    // A null title gives no title bar; a null notify target becomes the parent
    // at the time the window is shown.
    GuiDecoratedWindow(const char* title, GuiObject* notifyTarget, uint16_t style);
    GuiDecoratedWindow(const GuiRect& rect, const char* title, GuiObject* notifyTarget,
                       uint16_t style);

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    // The bars' client less a column and a row for the shadow.
    void InitClient() override;
    // Re-arms EXE and ESC first.
    uint16_t Execute(bool drainFirst, bool deleteAfter) override;
    int DelegatesFocus() const override;
    GuiObject* FocusTarget() override;

    void SetFocusTarget(GuiObject* object);
    GuiObject* NotifyTarget() const { return Watched(notify_); }
    GuiDialogKeys& Keys() { return keys_; }

private:
    static GuiObject* Watched(const std::unique_ptr<GuiWatch>& w) {
        return w ? w->Get() : nullptr;
    }
    void Init(const char* title, GuiObject* notifyTarget);
    // Message 38 with the id to the notify target.
    void Notify(uint16_t id);
    // Keeps the window where it was relative to a screen whose size changed.
    void FollowScreenResize();

    std::unique_ptr<GuiWatch> notify_;
    GuiDialogKeys keys_;
    std::unique_ptr<GuiWatch> focus_;
};

}  // namespace tl
