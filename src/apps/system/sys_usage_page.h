// The usage pages of the System view: a header, then one row per item with a
// check box, the name and the size, in a scrolling area. Rows are checked for
// deletion; the page carries the deletion out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "apps/system/sys_usage.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_window.h"

namespace tl {

class GuiPrompt;

class SysUsageRow : public GuiCheckBox {
public:
    static constexpr std::uint16_t kId = 2101;
    SysUsageRow(const GuiRect& frame, SysUsageItem* item);
    void DrawSelf(GuiScreen& screen) override;
    SysUsageItem* Item() const { return item_; }

protected:
    // A protected row stays unchecked; debug mode shows the exact size first.
    void Choose() override;

private:
    SysUsageItem* item_;
};

class SysUsagePage : public GuiWindow {
public:
    static constexpr int kRowHeight = 9;
    ~SysUsagePage() override;

    // One row per item (the old ones destroyed first with rebuild).
    void LayRows(bool rebuild);
    // Rewrites each row's size and redraws.
    void Refresh();
    // Deletes the checked rows, or every row with all.
    virtual void DeleteChecked(bool all) = 0;
    // The page's store's free bytes.
    std::uint32_t FreeBytes() const { return list_ ? list_->FreeBytes() : 0; }
    // Whether a row is checked.
    bool AnyChecked() const;
    int RowCount() const { return int(rows_.size()); }
    SysUsageRow* Row(int n) const { return rows_[std::size_t(n)]; }
    SysUsageList* List() const { return list_.get(); }
    GuiWindow* RowArea() const { return area_; }
    void Resize(const GuiRect& frame) override;

protected:
    SysUsagePage(const GuiRect& rect, std::unique_ptr<SysUsageList> list);
    // The busy box over the page while the work runs.
    template <typename Work>
    void WithBusyBox(Work work);
    std::unique_ptr<SysUsageList> list_;

private:
    void DestroyRows();
    GuiPrompt* header_ = nullptr;
    GuiWindow* area_ = nullptr;
    std::vector<SysUsageRow*> rows_;
};

class SysMemoryPage : public SysUsagePage {
public:
    explicit SysMemoryPage(const GuiRect& rect);
    void DeleteChecked(bool all) override;
    SysMemoryUsageList* Memory() const { return static_cast<SysMemoryUsageList*>(list_.get()); }
};

class SysAddInPage : public SysUsagePage {
public:
    explicit SysAddInPage(const GuiRect& rect);
    void DeleteChecked(bool all) override;
};

class SysNotefolioPage : public SysUsagePage {
public:
    explicit SysNotefolioPage(const GuiRect& rect);
    void DeleteChecked(bool all) override;
    // A fresh list without progress, and new rows.
    void Reload(int oldCount);
    // Documents deleted by the last DeleteChecked.
    int LastDeleted() const { return lastDeleted_; }

private:
    int lastDeleted_ = 0;
};

class SysLanguagePage : public SysUsagePage {
public:
    explicit SysLanguagePage(const GuiRect& rect);
    void DeleteChecked(bool all) override;
};

// The pages' dialogs: the delete question (1002 to go on), the busy box and,
// in debug mode, an item's exact size.
class SysDeleteConfirmDialog;
std::uint16_t SysConfirmDelete();
std::uint16_t SysShowSize(std::uint32_t bytes);

}  // namespace tl
