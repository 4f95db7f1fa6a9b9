// The Shift Key Assign dialog: the (-) key as Shift, and for each of the 25
// keys a text or an edit command. Every change is stored at once.
#pragma once

#include <cstdint>
#include <string>

#include "os/os_dialog.h"

namespace tl {

class GuiBottomBar;
class GuiCheckBox;
class GuiEditBox;
class GuiListBox;

class SysShiftKeyDialog : public OsDialog {
public:
    static constexpr std::uint16_t kMinusId = 220;
    static constexpr std::uint16_t kSetId = 224;
    static constexpr std::uint16_t kCutId = 225;
    static constexpr std::uint16_t kCopyId = 226;
    static constexpr std::uint16_t kPasteId = 227;
    static constexpr std::uint16_t kClearId = 228;
    static constexpr std::uint16_t kListId = 229;
    static constexpr std::uint16_t kUndoId = 230;

    SysShiftKeyDialog();
    ~SysShiftKeyDialog() override;
    std::uint16_t Message(GuiMessage& message) override;

    int Key() const { return key_; }
    const std::string& StatusText() const { return status_; }
    GuiListBox* List() const { return list_; }
    GuiEditBox* Edit() const { return edit_; }
    GuiCheckBox* MinusBox() const { return minus_; }

private:
    void RefreshStatus();
    void Store(const std::string& text);

    int key_ = 0;
    std::string status_;
    GuiCheckBox* minus_ = nullptr;
    GuiListBox* list_ = nullptr;
    GuiEditBox* edit_ = nullptr;
    GuiBottomBar* bar_ = nullptr;
    GuiObject* previousBar_ = nullptr;
};

}  // namespace tl
