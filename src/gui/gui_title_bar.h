// GuiTitleBar: the bar across the top of a decorated window with its title,
// the system-menu, close, maximize and minimize buttons and the system menu.
// It asks its window to close, maximize, minimize, restore or move; what
// those mean is the window's business.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_object.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_text_holder.h"

namespace tl {

class GuiBitmapButton;
class GuiMenu;

namespace GuiTitleStyle {
constexpr uint16_t kInverted = 0x0080;  // ink bar, paper text, 3 rows lower
constexpr uint16_t kSystemMenu = 0x0200;
constexpr uint16_t kSizeButtons = 0x0400;  // maximize and minimize
constexpr uint16_t kCloseButton = 0x0800;
constexpr uint16_t kOwnText = 0x2000;
}  // namespace GuiTitleStyle

// The button ids and the messages the bar sends its window.
namespace GuiTitleId {
constexpr uint16_t kClose = 1000;
constexpr uint16_t kSystemMenu = 1001;
constexpr uint16_t kMaximize = 1008;
constexpr uint16_t kMinimize = 1009;
constexpr uint16_t kRestore = 1010;
}  // namespace GuiTitleId
namespace GuiMsg {
constexpr uint16_t kMaximize = 26;
constexpr uint16_t kMinimize = 27;
constexpr uint16_t kRestore = 28;
}  // namespace GuiMsg

class GuiTitleBar : public GuiObject {
public:
    static constexpr int kFont = 1;
    static constexpr int kMinHeight = 13;
    static constexpr int kInvertedLess = 3;

    GuiTitleBar(const char* title, uint16_t style);
    ~GuiTitleBar() override;

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    // The base resize, then the buttons laid out from the right edge.
    void Resize(const GuiRect& frame) override;

    // Deletes the close button and redraws the bar.
    void RemoveCloseButton();

    int HeightWord() const { return height_; }
    const GuiTextHolder& Title() const { return title_; }
    void SetTitleText(const char* text) { title_.SetText(text); }
    GuiBitmapButton* SystemMenuButton() const { return systemButton_; }
    GuiBitmapButton* CloseButton() const { return closeButton_; }
    GuiBitmapButton* MaximizeButton() const { return maximizeButton_; }
    GuiBitmapButton* MinimizeButton() const { return minimizeButton_; }
    GuiMenu* SystemMenu() const;

private:
    // The frame of the parent inset like a menu bar's, as high as the bar.
    void PlaceInParent();
    void LayOutButtons();
    void CloseSystemMenu();
    uint16_t SendToParent(uint16_t type);
    GuiBitmapButton* AddButton(GuiBitmapButton* button);

    GuiTextHolder title_;
    int height_;
    GuiBitmapButton* systemButton_ = nullptr;
    GuiBitmapButton* closeButton_ = nullptr;
    GuiBitmapButton* maximizeButton_ = nullptr;
    GuiBitmapButton* minimizeButton_ = nullptr;
    // Owned; while shown it lies in the presentation manager's tree, which
    // may delete it first.
    std::unique_ptr<GuiWatch> menu_;
};

}  // namespace tl
