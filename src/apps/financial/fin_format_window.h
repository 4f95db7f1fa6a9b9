// The content of the "Format" tab: one choice list for each setting of the
// current page, editing the calculation record's settings (which also go to
// the stored financial settings at once).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apps/financial/fin_page_data.h"
#include "gui/gui_window.h"

namespace tl {

class GuiListBox;

// Message that tells the active window a setting changed (the position in data).
inline constexpr std::uint16_t kFinSettingChanged = 0x4000;
// Message that makes the Format tab show a setting again (the position in data).
inline constexpr std::uint16_t kFinShowSetting = 16385;

class FinFormatWindow : public GuiWindow {
public:
    static constexpr std::uint16_t kPromptBase = 2000;
    static constexpr std::uint16_t kListBase = 2100;

    FinFormatWindow(const GuiRect& rect, FinPageData* record);

    void AddRow(const FinSettingSpec& setting);
    GuiListBox* List(int position) const;

    // Stands for the post to the application's active window, whose page
    // then updates its Setup-bar text.
    void SetOnChanged(std::function<void(int position)> changed) { changed_ = std::move(changed); }

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;

private:
    FinPageData* record_;
    int cursor_;
    std::vector<std::pair<int, GuiListBox*>> lists_;
    std::function<void(int)> changed_;
};

// The Setup-bar texts 2201, 2202 and 2203: the short label of the record's
// current choice of each setting of the table, in table order.
std::vector<std::string> FinSetupBarTexts(const FinPageData& record, const FinSettingSpec* table);

}  // namespace tl
