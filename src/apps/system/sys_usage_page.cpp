#include "apps/system/sys_usage_page.h"

#include <string>

#include "apps/system/sys_dialog_parts.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_pen.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_text_box.h"
#include "gui/gui_toggle_button.h"
#include "os/os_dialog.h"
#include "os/os_fit_label.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_status.h"

namespace tl {

namespace {

constexpr int kHeaderWidth = 150;
constexpr std::uint16_t kHeaderStyle = 0x6081;
constexpr std::uint16_t kRowStyle = 0x8000;

int HeaderHeight() {
    return GuiFontTextHeight(GuiDefaultSmallFont(), "A");
}

class SysBusyBox : public OsDialog {
public:
    SysBusyBox() : OsDialog(0, 1, OsMessageText(123), 0, GuiBorder::kThin, OsKeyboardMode::kLeave) {
        SysAddTextBox(*this, SysAt(*this, 2, 5, -2, 30), OsMessageText(139));
    }
};

class SysSizeDialog : public OsDialog {
public:
    explicit SysSizeDialog(std::uint32_t bytes)
        : OsDialog(1, 1, "Size", 0, GuiBorder::kThin, OsKeyboardMode::kLeave),
          text_(std::to_string(bytes) + " byte") {
        auto* box = new GuiTextBox(SysAt(*this, 2, 20, -2, 90), 0, 0x2441, text_.c_str(), 1000);
        Add(box, false);
        SysAddOkCancel(*this, 98, GuiButtonId::kCancel);
    }

private:
    std::string text_;
};

}  // namespace

class SysDeleteConfirmDialog : public OsDialog {
public:
    SysDeleteConfirmDialog()
        : OsDialog(0, 1, OsMessageText(123), 0, GuiBorder::kThin, OsKeyboardMode::kLeave) {
        SysAddTextBox(*this, SysAt(*this, 2, 5, -2, 30), OsMessageText(1356));
        SysAddOkCancel(*this);
    }
};

std::uint16_t SysConfirmDelete() {
    return SysRunModal(new SysDeleteConfirmDialog);
}

std::uint16_t SysShowSize(std::uint32_t bytes) {
    return SysRunModal(new SysSizeDialog(bytes));
}

// ---- rows ----

SysUsageRow::SysUsageRow(const GuiRect& frame, SysUsageItem* item)
    : GuiCheckBox(frame, nullptr, kId, kRowStyle), item_(item) {}

void SysUsageRow::Choose() {
    if (OsIsDebugMode() && item_) SysShowSize(item_->size);
    if (item_ && item_->isProtected) {
        SetChecked(false);
        Draw();
        return;
    }
    SetChecked(!IsChecked());
}

void SysUsageRow::DrawSelf(GuiScreen& s) {
    GuiCheckBox::DrawSelf(s);
    if (!item_) return;
    const GuiFont* font = GuiDefaultSmallFont();
    const GuiPen pen{colors_[2], colors_[0], GuiPen::kFilled};
    const int x = frame_.left;
    const int y = frame_.top;
    const int w = OsLcdWidth();
    OsFitLabel name(item_->DisplayName().c_str(), font);
    s.DrawText(this, x + 9, y, name.OsFitText(w - 57, font), pen, font);
    std::string number, unit;
    SysFormatItemSize(*item_, number, unit);
    const int numberRight = x + w - 27;
    s.DrawText(this, numberRight - GuiFontTextWidth(font, number.c_str()), y, number.c_str(), pen, font);
    s.DrawText(this, x + w - 27 + 1, y, unit.c_str(), pen, font);
}

// ---- pages ----

SysUsagePage::SysUsagePage(const GuiRect& rect, std::unique_ptr<SysUsageList> list)
    : GuiWindow(rect, 1), list_(std::move(list)) {
    header_ = new GuiPrompt(GuiRect(rect.left, rect.top, std::int16_t(rect.left + kHeaderWidth - 1),
                                    std::int16_t(rect.top + HeaderHeight())),
                            OsMessageText(981), 0, kHeaderStyle);
    header_->SetFont(GuiDefaultSmallFont());
    Add(header_, false);
    const int h = HeaderHeight();
    area_ = new GuiWindow(GuiRect(rect.left, std::int16_t(rect.top + h + 2), rect.right,
                                  std::int16_t(rect.bottom - 16)),
                          2);
    area_->SetScrollMode(GuiScrollMode::kAutoVertical | GuiScrollMode::kLive);
    Add(area_, false);
    LayRows(false);
}

SysUsagePage::~SysUsagePage() = default;

void SysUsagePage::DestroyRows() {
    for (SysUsageRow* row : rows_) {
        area_->Remove(row, false);
        delete row;
    }
    rows_.clear();
}

void SysUsagePage::LayRows(bool rebuild) {
    if (rebuild || !rows_.empty()) DestroyRows();
    if (!list_) return;
    const GuiRect a = area_->Client();
    for (int i = 0; i < list_->Count(); ++i) {
        const int top = a.top + 1 + kRowHeight * i;
        auto* row = new SysUsageRow(GuiRect(std::int16_t(a.left + 2), std::int16_t(top),
                                            std::int16_t(a.right - 1), std::int16_t(top + kRowHeight - 1)),
                                    &list_->Items()[std::size_t(i)]);
        area_->Add(row, false);
        rows_.push_back(row);
    }
}

void SysUsagePage::Resize(const GuiRect& frame) {
    GuiWindow::Resize(frame);
    const int h = HeaderHeight();
    if (header_)
        header_->Resize(GuiRect(frame.left, frame.top, std::int16_t(frame.left + kHeaderWidth - 1),
                                std::int16_t(frame.top + h)));
    if (area_)
        area_->Resize(GuiRect(frame.left, std::int16_t(frame.top + h + 2), frame.right,
                              std::int16_t(frame.bottom - 16)));
    LayRows(true);
}

void SysUsagePage::Refresh() {
    InvalidateClient();
    Draw();
}

bool SysUsagePage::AnyChecked() const {
    for (const SysUsageRow* row : rows_)
        if (row->IsChecked()) return true;
    return false;
}

template <typename Work>
void SysUsagePage::WithBusyBox(Work work) {
    auto* box = new SysBusyBox;
    if (IsShown()) {
        Add(box, false);
        box->Draw();
    }
    work();
    if (box->Parent()) Remove(box, false);
    delete box;
}

SysMemoryPage::SysMemoryPage(const GuiRect& rect)
    : SysUsagePage(rect, std::make_unique<SysMemoryUsageList>(true)) {}

void SysMemoryPage::DeleteChecked(bool all) {
    WithBusyBox([&] {
        for (int i = 0; i < RowCount(); ++i)
            if (all || Row(i)->IsChecked()) Memory()->DeleteKind(i);
    });
    for (int i = 0; i < RowCount(); ++i) Row(i)->SetChecked(false);
    LayRows(true);
    Refresh();
}

SysAddInPage::SysAddInPage(const GuiRect& rect) : SysUsagePage(rect, std::make_unique<SysAddInList>(true)) {}

void SysAddInPage::DeleteChecked(bool all) {
    (void)all;
    // The virtual handheld deletes no add-in, so nothing is rebuilt.
    LayRows(true);
    Refresh();
}

SysNotefolioPage::SysNotefolioPage(const GuiRect& rect)
    : SysUsagePage(rect, std::make_unique<SysNotefolioList>(true)) {}

void SysNotefolioPage::DeleteChecked(bool all) {
    lastDeleted_ = 0;
    auto* list = static_cast<SysNotefolioList*>(list_.get());
    std::vector<bool> checked;
    for (int i = 0; i < RowCount(); ++i) checked.push_back(all || Row(i)->IsChecked());
    WithBusyBox([&] {
        for (int i = int(checked.size()) - 1; i >= 0; --i)
            if (checked[std::size_t(i)] && list->DeleteDoc(i)) ++lastDeleted_;
    });
    if (lastDeleted_) Reload(RowCount());
    else LayRows(true);
    Refresh();
}

void SysNotefolioPage::Reload(int oldCount) {
    (void)oldCount;
    list_ = std::make_unique<SysNotefolioList>(false);
    LayRows(true);
}

SysLanguagePage::SysLanguagePage(const GuiRect& rect)
    : SysUsagePage(rect, std::make_unique<SysLanguageUsageList>(true)) {}

void SysLanguagePage::DeleteChecked(bool all) {
    (void)all;
    // Built-in languages are protected, and the virtual handheld refuses to
    // remove any other.
    LayRows(true);
    Refresh();
}

}  // namespace tl
