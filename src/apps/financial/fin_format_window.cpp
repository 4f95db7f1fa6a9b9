#include "apps/financial/fin_format_window.h"

#include "gui/gui_item_group.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message.h"
#include "gui/gui_prompt.h"
#include "os/dialogs/setup/os_setup_dialog.h"
#include "os/os_fin_settings.h"

namespace tl {

namespace {

constexpr std::uint16_t kShownStatus = 64;
constexpr std::uint16_t kPromptStyle = 8321;
constexpr int kListHeight = 40;

int ChoiceCount(const FinSettingSpec& s) {
    int n = 0;
    while (s.choices != nullptr && s.choices[n] != nullptr) ++n;
    return n;
}

}  // namespace

FinFormatWindow::FinFormatWindow(const GuiRect& rect, FinPageData* record)
    : GuiWindow(rect, std::uint16_t{0}), record_(record), cursor_(rect.top + 2) {
    RemoveStatus(kShownStatus);
}

void FinFormatWindow::AddRow(const FinSettingSpec& setting) {
    const GuiRect f = Frame();
    auto* prompt = GuiPrompt::GuiPromptAt(f.left + 10, cursor_, setting.label,
                                          std::uint16_t(kPromptBase + setting.position),
                                          kPromptStyle, nullptr);
    GuiObject::Add(prompt, false);
    cursor_ = prompt->Frame().bottom + 4;
    GuiListBox* list = OsSetupList(*this, f.left + 10, cursor_, f.right - 10,
                                   std::uint16_t(kListBase + setting.position), kListHeight + 1);
    for (int i = 0; i < ChoiceCount(setting); ++i)
        OsSetupListAdd(*list, setting.choices[i], std::uint16_t(i + 1));
    const int stored = record_ != nullptr ? record_->Setting(setting.position) : 0;
    OsSetupListSelect(list, FinSettingToChoice(setting.position, stored));
    lists_.emplace_back(setting.position, list);
    cursor_ += 17;
    GuiRect grown = Frame();
    grown.bottom = std::int16_t(list->Frame().bottom + 2);
    GuiWindow::Resize(grown);
}

GuiListBox* FinFormatWindow::List(int position) const {
    for (const auto& entry : lists_)
        if (entry.first == position) return entry.second;
    return nullptr;
}

std::uint16_t FinFormatWindow::Message(GuiMessage& m) {
    for (const auto& entry : lists_) {
        const int p = entry.first;
        if (p > 6 || m.type != GuiSignalType(std::uint16_t(kListBase + p),
                                              GuiItemGroup::kChangedSignal))
            continue;
        const int choice = OsSetupListPosition(entry.second);
        if (choice < 0 || record_ == nullptr) return 0;
        record_->SetSetting(p, FinChoiceToSetting(p, choice));
        if (changed_) changed_(p);
        return 0;
    }
    if (m.type == GuiMsg::kParentResized && Parent() != nullptr) {
        GuiRect r = Frame();
        r.bottom = std::int16_t(r.top + (Parent()->Frame().bottom - Parent()->Frame().top) - 1);
        Resize(r);
        return 0;
    }
    if (m.type == kFinShowSetting) {
        GuiListBox* list = List(m.data);
        if (list != nullptr && record_ != nullptr) {
            OsSetupListSelect(list, FinSettingToChoice(m.data, record_->Setting(m.data)));
            list->Draw();
        }
        return 0;
    }
    return GuiWindow::Message(m);
}

void FinFormatWindow::Resize(const GuiRect& frame) {
    GuiWindow::Resize(frame);
    for (const auto& entry : lists_) {
        GuiRect r = entry.second->Frame();
        r.right = std::int16_t(frame.right - 10);
        entry.second->Resize(r);
    }
}

std::vector<std::string> FinSetupBarTexts(const FinPageData& record, const FinSettingSpec* table) {
    std::vector<std::string> texts;
    for (const FinSettingSpec* s = table; s != nullptr && s->position != -1; ++s) {
        const int choice = FinSettingToChoice(s->position, record.Setting(s->position));
        int n = 0;
        while (s->shortLabels != nullptr && s->shortLabels[n] != nullptr) ++n;
        texts.push_back(choice >= 0 && choice < n ? s->shortLabels[choice] : "");
    }
    return texts;
}

}  // namespace tl
