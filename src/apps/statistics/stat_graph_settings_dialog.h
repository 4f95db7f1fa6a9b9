// "Set StatGraphs": the nine StatGraph settings of "STATSYS" edited in working
// copies on nine tabs and written back on "Set". One page shows the current
// tab's copy; its rows 4 to 6 follow the graph type.
#pragma once

#include <array>
#include <cstdint>

#include "gui/gui_list_box.h"
#include "gui/gui_window.h"
#include "os/os_dialog.h"
#include "stats/stat_sys_vars.h"

namespace tl {

class GuiCheckBox;
class GuiPrompt;
class GuiRadioButton;
class GuiTabPanel;
class StatListChoice;

// The mark picker: "square", "cross", "ldot", "dot"; selection = mark - 1.
class StatMarkChoice : public GuiListBox {
public:
    StatMarkChoice(const GuiRect& rect, std::uint16_t id, std::uint16_t style, int mark);
    int Mark() const { return int(SelectedIndex()) + 1; }
};

// The rows a graph type shows below XList, in order: 'Y' YList, 'F' Freq,
// 'M' Mark, 'O' Show Outliers. Null for a type outside 1 to 19.
const char* StatGraphRowsOf(int type);
// The position of a type in the type list, and the type at a position.
int StatGraphTypePosition(int type);
int StatGraphTypeAt(int position);

class StatGraphSettingsPage : public GuiWindow {
public:
    static constexpr std::uint16_t kOnId = 1000;
    static constexpr std::uint16_t kOffId = 1001;
    static constexpr std::uint16_t kTypeId = 100;
    static constexpr std::uint16_t kXListId = 101;
    static constexpr std::uint16_t kYListId = 102;
    static constexpr std::uint16_t kFreqId = 103;
    static constexpr std::uint16_t kMarkId = 104;
    static constexpr std::uint16_t kOutliersId = 105;

    explicit StatGraphSettingsPage(const GuiRect& frame);
    std::uint16_t Message(GuiMessage& message) override;

    // Shows the copy and edits it from now on.
    void Bind(StatGraphSetting* setting);
    void SetType(int type);
    // The captions of rows 4 to 6 as shown ("" for an empty row).
    const char* RowCaption(int row) const;
    StatListChoice* XList() const { return xList_; }
    StatListChoice* ListPicker(std::uint16_t id) const;
    GuiCheckBox* Outliers() const { return outliers_; }
    GuiListBox* TypeList() const { return typeList_; }

private:
    void BuildRows();
    void ClearRows();
    void ReadList(std::uint16_t id, char folder[9], char name[9]);

    StatGraphSetting* setting_ = nullptr;
    GuiRadioButton* on_ = nullptr;
    GuiRadioButton* off_ = nullptr;
    GuiListBox* typeList_ = nullptr;
    StatListChoice* xList_ = nullptr;
    std::array<GuiPrompt*, 3> captions_{};
    std::array<GuiObject*, 3> fields_{};
    GuiCheckBox* outliers_ = nullptr;
};

class StatGraphSettingsDialog : public OsDialog {
public:
    static constexpr std::uint16_t kTabsId = 100;
    StatGraphSettingsDialog();
    std::uint16_t Message(GuiMessage& message) override;

    void ShowTab(int index);
    StatGraphSetting& Copy(int index) { return copies_[std::size_t(index)]; }
    StatGraphSettingsPage* Page() const { return page_; }
    GuiTabPanel* Tabs() const { return tabs_; }
    // Writes the nine copies into records 1 to 9.
    void WriteCopies() const;

private:
    std::array<StatGraphSetting, 9> copies_{};
    GuiTabPanel* tabs_ = nullptr;
    StatGraphSettingsPage* page_ = nullptr;
};

// Runs the dialog; "STATSYS" is written on "Set".
std::uint16_t StatRunGraphSettings();

}  // namespace tl
