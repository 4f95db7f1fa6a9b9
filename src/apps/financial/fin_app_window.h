// The Financial application's window: one calculation page at a time above
// the collapsible Help and Format panel, the tool bar's history arrows, and
// the history of calculations kept in the window's data variable.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "apps/financial/fin_document.h"
#include "gui/gui_menu_table.h"
#include "os/os_app_view.h"

namespace tl {

struct GuiBitmap;
class FinPage;
class FinTabPanel;
class GuiBitmapButton;
class GuiTextBox;

namespace FinCommand {
constexpr std::uint16_t kCut = GuiEditCommand::kCut;
constexpr std::uint16_t kCopy = GuiEditCommand::kCopy;
constexpr std::uint16_t kPaste = GuiEditCommand::kPaste;
constexpr std::uint16_t kDelete = GuiEditCommand::kDelete;
constexpr std::uint16_t kClearAll = 1031;
constexpr std::uint16_t kClearPage = 1995;
constexpr std::uint16_t kDeletePage = 1996;
constexpr std::uint16_t kForward = 1997;
constexpr std::uint16_t kBack = 1998;
// The tool bar's window button; its data word is the window type.
constexpr std::uint16_t kWindowButton = 1999;
// The window types the window button's choices open.
constexpr std::uint16_t kWindowStatistics = 212;
constexpr std::uint16_t kWindowSpreadsheet = 228;
constexpr std::uint16_t kTopicBase = 2900;
}  // namespace FinCommand

class FinAppWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = kFinWindowType;
    static constexpr int kHelpTab = 0;
    static constexpr int kFormatTab = 1;

    // A null document makes the window's own; empty names take "system" and
    // "finance".
    FinAppWindow(const GuiRect& rect, OsAppView* host, FinDocument* document, OsApplication* app,
                 const char* folder = nullptr, const char* variable = nullptr);
    ~FinAppWindow() override;

    void ShowPage(std::int32_t page);
    // Reads the stored history once (also done by the first menu-bar build).
    void Load();
    // The stream's error, 0 on success; nothing once a close saved.
    std::int32_t Save(bool closing = false);
    void UpdateHistoryIcons();
    void ShowHelpText(const std::string& text, bool expand);
    void SetToolText(int index, const char* text);
    void ChooseTopic(std::int32_t page);

    FinDocument& Doc() const { return *document_; }
    FinPage* CurrentPage() const { return current_; }
    FinPage* Page(std::int32_t page) const { return pages_[std::size_t(page)]; }
    FinTabPanel* Panel() const { return panel_; }
    GuiTextBox* HelpBox() const { return help_; }
    GuiWindow* FormatHolder() const { return formatHolder_; }
    GuiWindow* PageHost() const { return host_; }
    GuiBitmapButton* BackIcon() const { return back_; }
    GuiBitmapButton* ForwardIcon() const { return forward_; }
    bool LoadPending() const { return loadPending_; }
    bool Closed() const { return closed_; }
    // A stored history that could not be read, kept until the user enters a
    // calculation.
    bool KeepsStoredData() const { return keepStored_; }
    const std::string& DataFolder() const { return folder_; }
    const std::string& DataVariable() const { return variable_; }

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    GuiObject* FocusTarget() override;
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar* bar) override;
    void BarsBuilt() override;
    // The history icons go with the tool bar.
    void ReleaseBars() override;
    const GuiMenuEntry* MenuDescription() override;

private:
    void FitPageHost();
    void FitPage();
    void ShowToolTexts();
    void ClearAll();
    void DeletePage();
    void ClearFocusedField();
    void Command(std::uint16_t command, GuiMessage& message);

    FinDocument* document_ = nullptr;
    GuiWindow* host_ = nullptr;
    std::array<FinPage*, kFinPageCount> pages_ = {};
    FinPage* current_ = nullptr;
    FinTabPanel* panel_ = nullptr;
    GuiTextBox* help_ = nullptr;
    GuiWindow* formatHolder_ = nullptr;
    GuiBitmapButton* back_ = nullptr;
    GuiBitmapButton* forward_ = nullptr;
    std::string folder_;
    std::string variable_;
    bool loadPending_ = true;
    bool closed_ = false;
    bool keepStored_ = false;
};

// The pictures of the tool bar (command 1998 back, 1997 forward, 1026-1028
// the edit commands; 212 and 228 the window button's entries); the back and
// forward arrows also have a grey form.
const GuiBitmap* FinToolPicture(std::uint16_t command, bool enabled = true);

}  // namespace tl
