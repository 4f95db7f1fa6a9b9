// What every Setup dialog shares: the Set, Cancel and Default buttons along
// the bottom, Set storing the controls into their flags before the loop ends,
// Default putting the controls (not the flags) to the dialog's defaults, and
// the small helpers that build prompts, choice lists and check boxes.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "gui/gui_message.h"
#include "gui/gui_tab_panel.h"
#include "os/os_dialog.h"

namespace tl {

class GuiCheckBox;
class GuiListBox;
class GuiPrompt;
class GuiTextButton;

namespace OsSetupId {
constexpr std::uint16_t kSet = 1023;
constexpr std::uint16_t kCancel = 1003;
constexpr std::uint16_t kDefault = 1034;
constexpr std::uint16_t kSetSignal = GuiSignalType(kSet, 8);
constexpr std::uint16_t kCancelSignal = GuiSignalType(kCancel, 8);
constexpr std::uint16_t kDefaultSignal = GuiSignalType(kDefault, 8);
}  // namespace OsSetupId

// Dialog size classes.
namespace OsSetupSize {
constexpr int kSmall = 0;
constexpr int kMedium = 1;
constexpr int kLarge = 2;
constexpr int kFull = 3;
}  // namespace OsSetupSize

// A setup dialog's tab panel: resized or moved with the dialog, its current
// page follows, and the page area a later tab's page takes is the new one.
class OsSetupTabPanel : public GuiTabPanel {
public:
    using GuiTabPanel::GuiTabPanel;
    void Resize(const GuiRect& frame) override;
    void ShiftAll(int dx, int dy) override;
};

class GuiWindow;

// The Basic and Advanced tabs over a full-size dialog's client, above its
// buttons, with a page for each that scrolls when it holds more than shows;
// the caller fills the pages, then sets them into the panel.
OsSetupTabPanel* OsSetupBasicAdvancedPanel(const GuiRect& client, std::uint16_t id,
                                           GuiWindow* (&pages)[2]);

class OsSetupDialog : public OsDialog {
public:
    // buttonLeft: the Set button's distance from the client's left edge; a
    // negative one adds no buttons (a dialog with buttons of its own).
    // focusSetOnDefault: Default moves the focus to Set (else to the dialog).
    OsSetupDialog(int sizeClass, std::uint16_t title, int buttonLeft, bool focusSetOnDefault);

    std::uint16_t Message(GuiMessage& message) override;

    GuiTextButton* SetButton() const { return set_; }

protected:
    virtual void StoreControls() = 0;
    virtual void DefaultControls() = 0;

private:
    GuiTextButton* set_ = nullptr;
    bool focusSetOnDefault_;
};

// A prompt of the message's text with its top-left at (x, y), added to parent.
GuiPrompt* OsSetupPrompt(GuiObject& parent, int x, int y, std::uint16_t text);
GuiPrompt* OsSetupPromptText(GuiObject& parent, int x, int y, const char* text);
// A drop-down list from (x, y) to the right edge, added to parent; openHeight
// is the room it takes when open.
GuiListBox* OsSetupList(GuiObject& parent, int x, int y, int right, std::uint16_t id,
                        int openHeight);
// Items of message texts (or plain texts) in display order, numbered 1, 2...
void OsSetupListItems(GuiListBox& list, std::initializer_list<std::uint16_t> texts);
void OsSetupListAdd(GuiListBox& list, const char* text, std::uint16_t number);
// The selected position among the items; -1 when nothing is selected.
int OsSetupListPosition(const GuiListBox* list);
// The selected item's number; 0 for none.
int OsSetupListNumber(const GuiListBox* list);
// A negative position clears the selection.
void OsSetupListSelect(GuiListBox* list, int position);

GuiCheckBox* OsSetupCheck(GuiObject& parent, int x, int y, std::uint16_t text, std::uint16_t id);
bool OsSetupChecked(const GuiCheckBox* box);
void OsSetupSetChecked(GuiCheckBox* box, bool on);

// Moves the focus (nothing without a presentation manager).
void OsSetupFocus(GuiObject* object);

}  // namespace tl
