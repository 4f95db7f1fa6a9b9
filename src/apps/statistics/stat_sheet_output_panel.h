// The calculation wizard's output panel over a Spreadsheet: it asks for the
// cells the results go to and, on Paste, writes them there. Tests and
// intervals paste their captions and values; distributions paste their
// command lines as cell formulas, one a run, so that the sheet recalculates
// them.
#pragma once

#include <cstdint>
#include <string>

#include "apps/statistics/stat_input_page.h"

namespace tl {

class GuiCheckBox;
class GuiEditLine;
class StatWizardResultPage;

namespace StatOutputPanelId {
constexpr std::uint16_t kLabels = 504;
constexpr std::uint16_t kResults = 505;
}  // namespace StatOutputPanelId

class StatSheetOutputPanel : public StatWizardPage {
public:
    // `noLabels` for a command that is neither a test nor an interval.
    StatSheetOutputPanel(const GuiRect& rect, StatInputPage* input, StatWizardResultPage* result,
                         bool noLabels);

    std::uint16_t Message(GuiMessage& message) override;

    // The wizard's Paste: the command lines, or the captions and values.
    int Paste();
    // The command line of every run as "=" formulas into the Results cells:
    // 0, or 49 (nothing checked) or -1 (a bad cell or a failed paste).
    int PasteCellCalculation();
    // The captions at the Labels cell and the values at the Results cell:
    // 0, 49 or -1.
    int PasteLabelsAndValues();

    bool NoLabels() const { return noLabels_; }
    bool LabelsFlag() const { return labels_; }
    bool ResultsFlag() const { return results_; }
    GuiCheckBox* LabelsBox() const { return labelsBox_; }
    GuiCheckBox* ResultsBox() const { return resultsBox_; }
    GuiEditLine* LabelsField() const { return labelsField_; }
    GuiEditLine* ResultsField() const { return resultsField_; }

private:
    // The number of runs that are pasted.
    int RunCount() const;

    StatInputPage* input_;
    StatWizardResultPage* result_;
    GuiCheckBox* labelsBox_ = nullptr;
    GuiEditLine* labelsField_ = nullptr;
    GuiCheckBox* resultsBox_ = nullptr;
    GuiEditLine* resultsField_ = nullptr;
    bool noLabels_;
    bool labels_ = true;
    bool results_ = true;
};

}  // namespace tl
