// The statistics result window: the last calculation's result as a
// scrolling table of labelled values. Opened from a Spreadsheet it is in
// sheet mode and also offers an output panel that pastes the labels, the
// values and the residuals into cell ranges, and a Link option.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/statistics/stat_result_page.h"
#include "os/os_app_view.h"
#include "stats/stat_calc_setup.h"

namespace tl {

class GuiBitmapButton;
class GuiBottomBar;
class GuiCheckBox;
class GuiEditLine;
class GuiListBox;
class GuiTextButton;
class GuiWindow;
struct OsWindowArgs;

namespace StatResultId {
constexpr std::uint16_t kPaste = 501;
constexpr std::uint16_t kOutput = 502;
constexpr std::uint16_t kClose = 503;
constexpr std::uint16_t kLabels = 504;
constexpr std::uint16_t kResults = 505;
constexpr std::uint16_t kResiduals = 506;
constexpr std::uint16_t kBack = 507;
constexpr std::uint16_t kLink = 508;
constexpr std::uint16_t kForm = 509;
constexpr std::uint16_t kSheet = 2630;
}  // namespace StatResultId

class StatResultWindow : public OsAppView, public StatResultLineSink {
public:
    static constexpr std::uint8_t kWindowType = 241;
    // The factory's key for the requests 3208 (plain) and 3210 (sheet).
    static constexpr std::uint16_t kRequest = 3208;

    // Sheet mode only where a Spreadsheet link is registered.
    StatResultWindow(const GuiRect& rect, OsApplication* app, bool sheetMode);
    ~StatResultWindow() override;

    // Appends the result of the set-up to the table and the paste texts.
    void ShowResult(const StatCalcSetup& setup, bool closeOnCommand);
    // The Spreadsheet's link word: kept, and shown by the Link box.
    void SetViewMode(std::int32_t mode);
    // The Paste command: 0, or the code it stopped with (49 shown, or 1).
    int Paste();

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    // In sheet mode the status bar ends in the sheet button.
    void InitBottomBar(GuiBottomBar* bar) override;
    // The sheet button: back to the Spreadsheet the window was opened over.
    void OpenSheet();

    bool SheetMode() const { return sheet_; }
    int Kind() const { return kind_; }
    std::int32_t LinkFlag() const { return link_; }
    const std::string& LabelsText() const { return labels_; }
    const std::string& ResultsText() const { return results_; }
    // The table's rows as "label|sign|value", plain lines as their text.
    const std::vector<std::string>& Rows() const { return rows_; }
    GuiWindow* ResultView() const { return view_; }
    GuiWindow* OutputPanel() const { return panel_; }
    GuiListBox* FormList() const { return form_; }
    GuiCheckBox* Check(std::uint16_t id) const;
    GuiEditLine* RangeField(std::uint16_t id) const;
    GuiCheckBox* LinkBox() const { return linkBox_; }
    GuiBitmapButton* SheetButton() const { return sheetButton_; }
    // The sheet variable of the Spreadsheet shown when the window was made.
    static const std::string& SheetFolder();
    static const std::string& SheetName();
    bool OutputShown() const;
    bool Has(const GuiObject* child) const;

private:
    void BeginPage(const char* title, const char* formula) override;
    void AddLine(const char* label, int relation, const char* value) override;
    void AddPlainLine(const char* text);
    void ClearTable();
    void EndTable();
    void SwitchForm(std::uint16_t selectedId);
    void ShowOutput(bool show);
    void TakeOff(GuiObject* object);
    void PlaceSheetButton();
    void Signal(GuiObject* to, std::uint16_t type, std::uint16_t data);

    bool sheet_ = false;
    int kind_ = kStatKindLinear;
    std::int32_t link_ = 1;
    int row_ = 0;
    int tableTop_ = 0;
    bool flags_[3] = {true, true, false};
    GuiWindow* view_ = nullptr;
    GuiWindow* panel_ = nullptr;
    GuiListBox* form_ = nullptr;
    GuiCheckBox* checks_[3] = {};
    GuiEditLine* ranges_[3] = {};
    GuiTextButton* paste_ = nullptr;
    GuiTextButton* panelClose_ = nullptr;
    GuiTextButton* output_ = nullptr;
    GuiTextButton* close_ = nullptr;
    GuiTextButton* back_ = nullptr;
    GuiCheckBox* linkBox_ = nullptr;
    GuiBitmapButton* sheetButton_ = nullptr;
    std::unique_ptr<StatResultPage> page_;
    StatValueArea regression_;
    std::string labels_;
    std::string results_;
    std::vector<std::string> rows_;
};

OsAppView* StatMakeResultWindow(const GuiRect& rect, OsApplication* app, const OsWindowArgs& args);

}  // namespace tl
