#include "apps/main/var_pick_dialog.h"

#include <algorithm>

#include "base/gui_bitmap.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_picture.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_scroll_container.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kFullScreenSize = 3;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 13;
constexpr int kMargin = 2;
using GuiEditKeys::Key::kDown;
using GuiEditKeys::Key::kUp;

}  // namespace

VarPictureView::VarPictureView(const GuiRect& frame, const GuiBitmap& bitmap)
    : GuiObject(frame, 0, 0) {
    // A borrowed record around the caller's rows, cloned so that the caller
    // may free its bitmap while the dialog is open.
    auto* borrowed = new GuiBitmap(bitmap);
    borrowed->flags |= GuiBitmap::kNotOwned;
    const GuiPicture view(borrowed);
    picture_ = std::make_unique<GuiPicture>(view);
}

VarPictureView::~VarPictureView() = default;

const GuiBitmap* VarPictureView::Bitmap() const {
    return picture_->Bitmap();
}

void VarPictureView::DrawSelf(GuiScreen& screen) {
    if (const GuiBitmap* b = picture_->Bitmap())
        screen.DrawBitmap(this, frame_.left, frame_.top, b, 0, kGuiModeCopy);
}

VarPickDialog::VarPickDialog(const char* title, GuiObject* content)
    : OsDialog(kFullScreenSize, 0, title, 0, GuiBorder::kThin, 0) {
    const GuiRect c = Client();
    const int buttonTop = c.bottom - kMargin - (kButtonHeight - 1);
    area_ = new GuiScrollContainer(
        GuiRect(c.left, c.top, c.right, std::int16_t(buttonTop - kMargin - 1)), 0);
    area_->SetId(kScrollId);
    Add(area_, false);
    if (content) {
        const GuiRect a = area_->Client();
        const GuiRect f = content->Frame();
        content->Resize(GuiRect(a.left, a.top, std::int16_t(a.left + f.Width() - 1),
                                std::int16_t(a.top + f.Height() - 1)));
        area_->AddChild(content, false);
        content_ = content;
    }
    VarAddCentredOk(*this, c, buttonTop);
}

namespace {

bool ScrollKey(const GuiMessage& m) {
    return m.type == GuiMsg::kKey && (m.data == kUp || m.data == kDown);
}

}  // namespace

std::uint16_t VarPickDialog::Message(GuiMessage& m) {
    if (!ScrollKey(m)) return OsDialog::Message(m);
    Scroll(m.data == kDown ? kScrollStep : -kScrollStep);
    return 0;
}

std::uint16_t VarPickDialog::ModalDispatch(GuiMessage& m) {
    if (!ScrollKey(m)) return OsDialog::ModalDispatch(m);
    Scroll(m.data == kDown ? kScrollStep : -kScrollStep);
    return 0;
}

void VarPickDialog::Scroll(int dy) {
    if (!content_ || dy == 0) return;
    const GuiRect a = area_->Client();
    const GuiRect f = content_->Frame();
    // One row of the content that should come into view, kept inside it.
    const int y =
        dy > 0 ? std::min<int>(f.bottom, a.bottom + dy) : std::max<int>(f.top, a.top + dy);
    if (!area_->ScrollIntoView(GuiRect(a.left, std::int16_t(y), a.left, std::int16_t(y)))) return;
    if (IsShown()) area_->Draw();
}

VarPickDialog* VarMakePictureView(const GuiBitmap& bitmap, const char* title) {
    const GuiRect size(0, 0, std::int16_t(bitmap.width - 1), std::int16_t(bitmap.height - 1));
    return new VarPickDialog(title, new VarPictureView(size, bitmap));
}

void VarAddCentredOk(OsDialog& dialog, const GuiRect& client, int top) {
    const int left = (client.left + client.right) / 2 - kButtonWidth / 2;
    dialog.Add(
        new GuiTextButton(
            GuiRect(std::int16_t(left), std::int16_t(top), std::int16_t(left + kButtonWidth - 1),
                    std::int16_t(top + kButtonHeight - 1)),
            OsMessageText(VarPickDialog::kOkText), GuiButtonId::kOk, GuiButtonStyle::kDialog),
        false);
}

}  // namespace tl
