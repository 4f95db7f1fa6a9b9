#include "apps/statistics/stat_sheet_output_panel.h"

#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_result_lines.h"
#include "apps/statistics/stat_wizard_results.h"
#include "base/gui_rect_of.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr std::uint16_t kPromptStyle = 0x6041;
constexpr int kOutputPrompt = 2247;
constexpr int kLabelsMessage = 227;
constexpr int kResultsMessage = 2245;
constexpr int kErrNothingChecked = 49;
constexpr int kFieldLeft = 82;
constexpr int kFieldWidth = 68;
constexpr int kFieldHeight = 10;
constexpr int kFirstRow = 23;
constexpr int kCellLength = 20;
constexpr unsigned kChecked = 9;
constexpr unsigned kUnchecked = 10;
// The rows are for the user to change: enabled boxes and editable fields.
constexpr std::uint16_t kBoxStyle = GuiButtonStyle::kEnabled;
constexpr std::uint16_t kCellFieldStyle = GuiButtonStyle::kEnabled | GuiEditLine::kEditable;

std::string FieldText(const GuiEditLine* field) {
    return field && field->Text() ? field->Text() : "";
}

}  // namespace

StatSheetOutputPanel::StatSheetOutputPanel(const GuiRect& rect, StatInputPage* input,
                                           StatWizardResultPage* result, bool noLabels)
    : StatWizardPage(rect), input_(input), result_(result), noLabels_(noLabels) {
    const GuiRect c = Client();
    const int left = c.left;
    Add(GuiPrompt::GuiPromptAt(left + 5, c.top + 5, OsMessageText(kOutputPrompt), 0, kPromptStyle,
                               nullptr),
        false);
    int column = 0;
    int y = c.top + kFirstRow;
    // The row of a check box and the cell field beside it, proposing the
    // next column that holds no data.
    const auto row = [&](std::uint16_t id, int caption, GuiCheckBox*& box, GuiEditLine*& field) {
        box = GuiCheckBox::GuiCheckBoxAt(left + 5, y, OsMessageText(caption), id, kBoxStyle);
        box->SetChecked(true);
        const std::string cell = StatNextFreeColumn(column);
        field = new GuiEditLine(
            GuiRectOf(left + kFieldLeft, y, left + kFieldLeft + kFieldWidth - 1, y + kFieldHeight - 1),
            cell.c_str(), 0, kCellFieldStyle, kCellLength, false);
        Add(box, false);
        Add(field, false);
        y = field->Frame().bottom + 1 + 3;
    };
    if (!noLabels_) row(StatOutputPanelId::kLabels, kLabelsMessage, labelsBox_, labelsField_);
    row(StatOutputPanelId::kResults, kResultsMessage, resultsBox_, resultsField_);
}

std::uint16_t StatSheetOutputPanel::Message(GuiMessage& message) {
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignal(message.type, &id, &n) && (n == kChecked || n == kUnchecked)) {
        if (id == StatOutputPanelId::kLabels) {
            labels_ = n == kChecked;
            return 0;
        }
        if (id == StatOutputPanelId::kResults) {
            results_ = n == kChecked;
            return 0;
        }
    }
    return StatWizardPage::Message(message);
}

int StatSheetOutputPanel::RunCount() const {
    if (!input_) return 1;
    const int command = input_->Command();
    if (command == StatCmd::kLinRegTTest || command == StatCmd::kChiGofTest) return 1;
    return input_->DataSetCount() < 1 ? 1 : input_->DataSetCount();
}

int StatSheetOutputPanel::Paste() {
    return noLabels_ ? PasteCellCalculation() : PasteLabelsAndValues();
}

int StatSheetOutputPanel::PasteCellCalculation() {
    if (!results_) {
        OsErrorBox(kErrNothingChecked, false);
        return kErrNothingChecked;
    }
    StatSheetColumnWriter writer(FieldText(resultsField_));
    if (writer.Failed() || !input_ || input_->CommandTexts().empty()) return -1;
    const std::vector<std::string>& lines = input_->CommandTexts();
    // A quote inside a formula would end its item in the list text.
    if (lines.front().find('"') != std::string::npos) writer.SetRaw(true);
    if (writer.AddItem("=" + lines.front()) != 0 || writer.Flush() != 0) return -1;
    const int runs = std::min<int>(RunCount(), int(lines.size()));
    for (int k = 1; k < runs; ++k)
        if (writer.AddItem("=" + lines[std::size_t(k)]) != 0) return -1;
    return writer.Flush() == 0 ? 0 : -1;
}

int StatSheetOutputPanel::PasteLabelsAndValues() {
    if (!labels_ && !results_) {
        OsErrorBox(kErrNothingChecked, false);
        return kErrNothingChecked;
    }
    if (!result_) return -1;
    const int runs = RunCount();
    if (labels_ && result_->PasteHeader(FieldText(labelsField_), runs) != 0) return -1;
    if (results_ && result_->PasteRows(FieldText(resultsField_), runs) != 0) return -1;
    return 0;
}

}  // namespace tl
