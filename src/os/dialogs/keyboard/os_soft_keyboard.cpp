#include "os/dialogs/keyboard/os_soft_keyboard.h"

#include <array>
#include <cstdint>

#include "base/gui_bitmap.h"
#include "gui/gui_picture_button.h"
#include "gui/gui_presentation_manager.h"
#include "os/dialogs/keyboard/os_kbd_abc_page.h"
#include "os/dialogs/keyboard/os_kbd_catalog_page.h"
#include "os/dialogs/keyboard/os_kbd_math_pages.h"
#include "os/dialogs/keyboard/os_kbd_page.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"

namespace tl {

namespace {

constexpr uint16_t kClipStyle = 0xA000;
constexpr uint16_t kClipIds[3] = {1026, 1027, 1028};  // cut, copy, paste
constexpr int kTabMessages[OsSoftKeyboard::kTabs] = {334, 318, 319, 320};

// Rows from the top, the leftmost pixel in the high bit.
constexpr std::uint8_t kCutRows[] = {0xC1, 0x66, 0x3C, 0x18, 0x3C, 0xE2};
constexpr std::uint8_t kCopyRows[] = {0x08, 0x1C, 0x3E, 0x08, 0x08, 0xF8};
constexpr std::uint8_t kPasteRows[] = {0xF8, 0x08, 0x08, 0x3E, 0x1C, 0x08};

const GuiBitmap* ClipPicture(int i) {
    static const std::array<GuiBitmap, 3> pictures = {GuiPictureOver(kCutRows, 8, 6, 255),
                                                      GuiPictureOver(kCopyRows, 7, 6, 255),
                                                      GuiPictureOver(kPasteRows, 7, 6, 255)};
    return &pictures[std::size_t(i)];
}

GuiObject* MakeKeyboardWindow(const GuiRect& rect) {
    return new OsSoftKeyboard(rect);
}

OsKeyboardFactory* MakeDefaultFactory() {
    return new OsDefaultKeyboardFactory;
}

}  // namespace

OsSoftKeyboard::OsSoftKeyboard(const GuiRect& rect)
    : GuiTabPanel(rect, kStyle, kTabs, kExtraTabWidth) {
    for (int i = 0; i < kTabs; ++i) SetTabText(i, OsGetMessage(kTabMessages[i]));
    RemoveStatus(0x2C0);
    AddStatus(GuiStatus::kTopmost | GuiStatus::kNonClient);
    LayoutTabs();
    const GuiRect area = PageArea();
    SetPage(kMath, new OsKbdMathPage(area));
    SetPage(kAbc, new OsKbdAbcPage(area));
    SetPage(kCatalog, new OsKbdCatalogPage(area));
    SetPage(k2D, new OsKbd2DPage(area));
    for (int i = 0; i < 3; ++i) {
        const int left = frame_.right - 52 + 18 * i;
        auto* button = new GuiPictureButton(GuiRect(int16_t(left), int16_t(frame_.top + 1),
                                                    int16_t(left + 16), int16_t(frame_.top + 11)),
                                            "", kClipIds[i], kClipStyle);
        button->SetPicture(ClipPicture(i));
        OsKbdMakeKeyboardChild(button);
        Add(button, false);
    }
}

OsSoftKeyboard::~OsSoftKeyboard() {
    OsKeyboardController* c = OsGlobals().keyboardController;
    if (c && c->Window() == this) OsKeyboardReleaseWrap();
}

uint16_t OsSoftKeyboard::Message(GuiMessage& m) {
    switch (m.type) {
        case kGuiCutSignal:
        case kGuiCopySignal:
        case kGuiPasteSignal: {
            // The focused field cuts, copies or pastes as if the command were chosen.
            GuiPresentationManager* pm = GuiGetPresentationManager();
            GuiObject* owner = pm ? pm->KeyOwner() : nullptr;
            if (!owner || owner == this) return 0;
            GuiMessage edit = m;
            edit.type = GuiTranslateEditSignal(m.type);
            edit.target = owner;
            return owner->Message(edit);
        }
        default:
            return GuiTabPanel::Message(m);
    }
}

// ---- controller and factory ----

OsDefaultKeyboardController::OsDefaultKeyboardController(const GuiRect& rect)
    : OsKeyboardController(new OsSoftKeyboard(rect)) {}

int OsDefaultKeyboardController::Tab() const {
    const auto* panel = dynamic_cast<const GuiTabPanel*>(Window());
    return panel ? panel->CurrentTab() : 0;
}

void OsDefaultKeyboardController::SelectTab(int tab) {
    if (auto* panel = dynamic_cast<GuiTabPanel*>(Window())) panel->SelectTab(tab);
}

OsKeyboardController* OsDefaultKeyboardFactory::MakeController() {
    return new OsDefaultKeyboardController(KeyboardRect());
}

GuiRect OsDefaultKeyboardFactory::KeyboardRect() const {
    GuiRect r = OsLowerHalfRect();
    r.Inflate(1);
    return r;
}

GuiRect OsDefaultKeyboardFactory::AppRect() const {
    return OsUpperHalfRect();
}

void OsSoftKeyboardRegister() {
    OsState& s = OsGlobals();
    s.defaultKeyboardFactory = MakeDefaultFactory;
    s.keyboardWindowMaker = MakeKeyboardWindow;
}

void OsSoftKeyboardReset() {
    OsState& s = OsGlobals();
    s.defaultKeyboardFactory = nullptr;
    s.keyboardWindowMaker = nullptr;
}

}  // namespace tl
