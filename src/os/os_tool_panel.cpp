#include "os/os_tool_panel.h"

#include <vector>

#include "base/gui_bitmap.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_app_view.h"
#include "os/os_object_access.h"
#include "os/os_screen_halves.h"

namespace tl {

namespace {

constexpr int kButtonWidth = 12;
constexpr int kButtonHeight = 16;
constexpr int kStripWidth = 5;
constexpr uint16_t kPanelStyle = 0x600;

// The page button's pictures: the way to page 2, the way back to page 1, and
// the button with nowhere to go. Rows from the top, leftmost pixel in bit 7.
constexpr uint8_t kToSecondRows[] = {0x20, 0x30, 0x38, 0x3C, 0x38, 0x30, 0x20};
constexpr uint8_t kToFirstRows[] = {0x08, 0x18, 0x38, 0x78, 0x38, 0x18, 0x08};
constexpr uint8_t kNoPageRows[] = {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00};

constexpr GuiBitmap kPictures[] = {GuiPictureOver(kToSecondRows, 7, 7),
                                   GuiPictureOver(kToFirstRows, 7, 7),
                                   GuiPictureOver(kNoPageRows, 7, 7)};

bool HasChildren(const GuiObject* o) {
    return o && o->FirstChild();
}

// The icons of a page, oldest first (the newest child is in front).
std::vector<GuiObject*> IconsInOrder(const GuiObject* page) {
    std::vector<GuiObject*> icons;
    if (page)
        for (GuiObject* c = page->LastChild(); c; c = c->PrevSibling()) icons.push_back(c);
    return icons;
}

}  // namespace

void OsMakeToolIcon(GuiObject* object) {
    if (!object) return;
    if (object->TypeCode() == GuiType::kBitmapButton)
        OsObjectAccess::SetTypeCode(*object, GuiType::kToolBarButton);
    if (object->TypeCode() != GuiType::kToolBarButton) return;
    object->RemoveStatus(GuiStatus::kCanFocus);
    object->Resize(OsDefaultIconSize());
}

// ---- pages ----

OsToolPage::OsToolPage(const GuiRect& rect, uint16_t style) : GuiWindow(rect, style) {
    type_ = GuiType::kToolPage;
}

OsToolPage::OsToolPage(uint16_t style) : GuiWindow(style) {
    type_ = GuiType::kToolPage;
}

uint16_t OsToolPage::Message(GuiMessage& message) {
    return OsWindowCommand(*this, message);
}

void OsToolPage::AppendAtRight(GuiObject* object, bool focus) {
    OsAppendAtRight(*this, object, focus);
}

void OsToolPage::ClampChoices() {
    OsClampChoices(*this);
}

// ---- the panel ----

OsToolPanel::OsToolPanel(const GuiRect& rect) : GuiWindow(rect, 1) {
    type_ = GuiType::kToolPanelBuilding;
    client_.right = int16_t(client_.right - 16);
    const GuiRect b(client_.right, client_.top, int16_t(client_.right + kButtonWidth - 1),
                    int16_t(client_.top + kButtonHeight - 1));
    button_ = new GuiBitmapButton(b, &kPictures[0], kPageButtonId, kButtonEnabled,
                                  GuiType::kToolBarButton, true);
    button_->AddStatus(GuiStatus::kNonClient);
    button_->RemoveStatus(GuiStatus::kCanFocus);
    GuiWindow::Add(button_, false);
    MakePages();
    GuiWindow::Add(page1_, false);
    current_ = 0;
    type_ = GuiType::kWindow;
    style_ = kPanelStyle;
    // A tap on a tool leaves the keys with the field being typed into.
    RemoveStatus(GuiStatus::kCanFocus);
}

OsToolPanel::~OsToolPanel() {
    // The page not shown is no child; the shown one goes with the children.
    for (OsToolPage* page : {page1_, page2_})
        if (page && page->Parent() != this) delete page;
}

void OsToolPanel::MakePages() {
    page1_ = new OsToolPage(client_, 0);
    page2_ = new OsToolPage(client_, 0);
    for (OsToolPage* page : {page1_, page2_}) page->RemoveStatus(GuiStatus::kCanFocus);
}

void OsToolPanel::Add(GuiObject* child, bool redraw) {
    if (child == button_ || child == page1_ || child == page2_)
        GuiWindow::Add(child, redraw);
    else if (page1_)
        page1_->Add(child, redraw);
}

GuiObject* OsToolPanel::Remove(GuiObject* child, bool redraw) {
    if (child && child->Parent() == this) return GuiWindow::Remove(child, redraw);
    return page1_ ? page1_->Remove(child, redraw) : nullptr;
}

void OsToolPanel::SetButtonPicture(int index, bool enabled) {
    button_->SetBitmap(&kPictures[index]);
    const uint16_t style = button_->GetStyle();
    button_->SetStyle(enabled ? uint16_t(style | kButtonEnabled)
                              : uint16_t(style & ~kButtonEnabled));
}

void OsToolPanel::SelectFirst() {
    if (!HasChildren(page1_) || current_ == 0) return;
    SetButtonPicture(0, true);
    if (page2_->Parent() == this) GuiWindow::Remove(page2_, false);
    GuiWindow::Add(page1_, false);
    current_ = 0;
    SendSignal(10);
}

void OsToolPanel::SelectSecond() {
    if (!HasChildren(page2_) || current_ == 1) return;
    SetButtonPicture(1, true);
    if (page1_->Parent() == this) GuiWindow::Remove(page1_, false);
    GuiWindow::Add(page2_, false);
    current_ = 1;
    SendSignal(9);
}

void OsToolPanel::Toggle() {
    if (current_ == 1)
        SelectFirst();
    else
        SelectSecond();
}

void OsToolPanel::ClampPages() {
    for (OsToolPage* page : {page1_, page2_})
        if (page) page->ClampChoices();
}

void OsToolPanel::HidePages() {
    for (OsToolPage* page : {page1_, page2_})
        if (page->Parent() == this) GuiWindow::Remove(page, false);
    current_ = -1;
    SetButtonPicture(2, false);
}

void OsToolPanel::EnableToggle() {
    SetButtonPicture(current_ == 1 ? 1 : 0, true);
}

void OsToolPanel::DisableToggle() {
    SetButtonPicture(2, false);
}

uint16_t OsToolPanel::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kShow && !HasChildren(page2_)) DisableToggle();
    if (m.type == kToggleSignal) {
        Toggle();
        InvalidateClient();
        if (GuiScreen* screen = GuiGetScreen()) screen->Invalidate(Frame());
        Draw();
        return 0;
    }
    return OsWindowCommand(*this, m);
}

void OsToolPanel::Draw() {
    GuiScreen* screen = GuiGetScreen();
    if (!screen || !IsShown()) return;
    screen->BeginDraw(this);
    DrawFrame(true);
    // The strip right of the panel is cleared: a narrower panel leaves old icons there.
    const GuiRect strip(int16_t(frame_.right + 1), frame_.top, int16_t(frame_.right + kStripWidth),
                        frame_.bottom);
    screen->Invalidate(strip);
    GuiPen paper = GuiGetDefaultPen();
    paper.outline = paper.fill;
    if (GuiObject* parent = Parent()) screen->DrawRectangle(parent, strip, paper, 1, 0);
    DrawChildren();
    screen->EndDraw();
}

OsToolPage* OsToolPanel::FittingPage(int width) const {
    const GuiRect content = OsContentRect(*page1_);
    const int used = HasChildren(page1_) ? content.right - page1_->Frame().left + 1 : 0;
    return page1_->Frame().left + used + width - 1 >= button_->Frame().left ? page2_ : page1_;
}

void OsToolPanel::AppendAtRight(GuiObject* object, bool focus) {
    if (!object) return;
    if (object->TypeCode() == GuiType::kToolBarButton) object->Resize(OsDefaultIconSize());
    FittingPage(object->Frame().Width())->AppendAtRight(object, focus);
}

template <typename AddIcon>
void OsToolPanel::RebuildPages(AddIcon add) {
    OsToolPage* old1 = page1_;
    OsToolPage* old2 = page2_;
    std::vector<GuiObject*> icons = IconsInOrder(old1);
    for (GuiObject* icon : IconsInOrder(old2)) icons.push_back(icon);
    for (OsToolPage* page : {old1, old2})
        if (page->Parent() == this) GuiWindow::Remove(page, false);
    MakePages();
    for (GuiObject* icon : icons) {
        icon->Parent()->Remove(icon, false);
        add(icon);
    }
    delete old1;
    delete old2;
}

// ---- the application's panels ----

void OsAppToolPanel::AddToolIcon(GuiObject* object, bool focus, int page) {
    if (!object) return;
    OsMakeToolIcon(object);
    if (page1_) {
        FittingPage(object->Frame().Width())->AppendAtRight(object, focus);
        return;
    }
    if (page == 1 && page2_)
        page2_->AppendAtRight(object, focus);
    else
        OsAppendAtRight(*this, object, focus);
}

uint16_t OsAppToolPanel::Message(GuiMessage& m) {
    if (m.type != GuiMsg::kResize) return OsToolPanel::Message(m);
    const uint16_t answer = OsToolPanel::Message(m);
    client_ = frame_;
    client_.right = int16_t(client_.right - 16);
    const GuiRect b(client_.right, client_.top, int16_t(client_.right + kButtonWidth - 1),
                    int16_t(client_.top + kButtonHeight - 1));
    button_->Resize(b);
    const int16_t wanted = current_;
    RebuildPages([this](GuiObject* icon) { AddToolIcon(icon, false, 0); });
    if (HasChildren(page2_)) {
        current_ = -1;
        if (wanted == 1)
            SelectSecond();
        else
            SelectFirst();
        EnableToggle();
    } else {
        GuiWindow::Add(page1_, false);
        current_ = 0;
        DisableToggle();
    }
    return answer;
}

void OsAppToolPanelFitted::AddToolIcon(GuiObject* object, bool focus, int page) {
    if (!object) return;
    OsMakeToolIcon(object);
    OsToolPage* target = page == 0 ? page1_ : page == 1 ? page2_ : nullptr;
    if (target)
        target->AppendAtRight(object, focus);
    else
        OsAppendAtRight(*this, object, focus);
}

uint16_t OsAppToolPanelFitted::Message(GuiMessage& m) {
    if (m.type != GuiMsg::kResize && m.type != GuiMsg::kShow) return OsAppToolPanel::Message(m);
    uint16_t answer = 0;
    if (m.type == GuiMsg::kResize) {
        answer = OsToolPanel::Message(m);
        client_ = frame_;
        client_.right = int16_t(client_.right - 16);
        button_->Resize(GuiRect(client_.right, client_.top,
                                int16_t(client_.right + kButtonWidth - 1),
                                int16_t(client_.top + kButtonHeight - 1)));
        int index = 0;
        const size_t firstCount = IconsInOrder(page1_).size();
        RebuildPages([this, &index, firstCount](GuiObject* icon) {
            AddToolIcon(icon, false, size_t(index++) < firstCount ? 0 : 1);
        });
    } else {
        answer = OsToolPanel::Message(m);
    }
    LayOutPages();
    return answer;
}

void OsAppToolPanelFitted::LayOutPages() {
    const GuiRect c1 = OsContentRect(*page1_);
    const GuiRect c2 = OsContentRect(*page2_);
    const int w1 = HasChildren(page1_) ? c1.right - page1_->Frame().left + 1 : 0;
    const int w2 = HasChildren(page2_) ? c2.right - page2_->Frame().left + 1 : 0;
    if (w1 + w2 <= client_.Width()) {
        page1_->Resize(client_);
        page2_->Resize(
            GuiRect(int16_t(client_.left + w1), client_.top, client_.right, client_.bottom));
        GuiWindow::Add(page1_, false);
        GuiWindow::Add(page2_, false);
        DisableToggle();
        return;
    }
    page1_->Resize(client_);
    page2_->Resize(client_);
    const int16_t wanted = current_;
    if (page1_->Parent() == this) GuiWindow::Remove(page1_, false);
    if (page2_->Parent() == this) GuiWindow::Remove(page2_, false);
    current_ = -1;
    if (wanted == 1 && HasChildren(page2_)) {
        SelectSecond();
    } else if (HasChildren(page1_)) {
        SelectFirst();
    } else {
        GuiWindow::Add(page1_, false);
        current_ = 0;
    }
    EnableToggle();
}

}  // namespace tl
