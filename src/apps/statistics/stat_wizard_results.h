// The calculation wizard's result pages: one labelled field per output row
// of the command that ran, showing either the value of the single run or a
// list with one entry per run (selecting a run in one list selects it in
// all). ChiTest, ChiGOFTest, InvNormCD and the discrete inverse
// distributions have pages of their own. The pages also write their
// captions and values into the shown Spreadsheet.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "apps/statistics/stat_input_page.h"

namespace tl {

struct StatWizardResultArgs;

class StatWizardResultPage : public StatWizardPage {
public:
    static constexpr int kSlots = 20;
    // The variant of the ordinary pages.
    static constexpr int kPlainVariant = 3;

    // `setups` holds one set-up per run (`runs` of them); `flag` shows the
    // optional rows; `source` is the input page whose fields and command
    // lines the page reads back.
    StatWizardResultPage(const GuiRect& rect, int command, int form, const StatSetups* setups,
                         int runs, int flag, StatInputPage* source, int variant);
    ~StatWizardResultPage() override;

    std::uint16_t Message(GuiMessage& message) override;
    std::string HelpText() const override;
    void FocusCurrent() override;
    StatWizardField* FieldAt(int slot) const override;

    // The captions into the sheet at the cell: 0, or -1 after error 2.
    virtual int PasteHeader(const std::string& cellText, int runs);
    // The values of the runs, one column a run from the cell: 0 or -1.
    virtual int PasteRows(const std::string& cellText, int runs);
    // Shows the run in every field that has one entry per run.
    virtual void SelectRun(int run);

    int Command() const { return command_; }
    int Runs() const { return runs_; }
    int SelectedRun() const override { return selected_; }
    int FocusedField() const { return focused_; }
    int Variant() const { return variant_; }
    StatInputPage* Source() const { return source_; }
    // The field's text of the run (the one text of a single-value row).
    std::string ValueText(int slot, int run) const;
    // The caption and the value of run k at a shown position (ANOVA order);
    // empty out of range.
    std::string OutputCaption(int position) const;
    std::string OutputValue(int position, int run) const;
    int OutputCount() const;
    // The "prob" input's text of the selected run.
    std::string ProbText() const;

protected:
    void AddOutputRow(int row, const std::uint8_t* values, int slot);
    void AddMultiRunRow(int slot, int runs, const StatSetups& setups, int offset);
    StatWizardField* AddFieldWidget(int row, const std::uint8_t* values, int slot);
    // Shows or hides the field of a slot.
    void ShowSlot(int slot, bool show);
    // The slot of the output row named so; -1 for none.
    int SlotOfName(const std::string& name, std::size_t length = std::string::npos) const;
    // The command line of the run.
    std::string RunCommand(int run) const;
    // Draws the distribution graph for the selected run when a Graph window
    // is shown.
    void RedrawGraph();
    // Moves the next row down by the field's height plus 3.
    void Advance(StatWizardField* field);

    int command_;
    int form_;
    int focused_ = 0;
    int selected_ = 0;
    int variant_;
    int runs_;
    int highest_ = -1;
    std::array<StatWizardField*, kSlots> fields_{};
    std::array<std::vector<std::string>, kSlots> texts_{};
    // The captions the fields show: their prompts point into these.
    std::array<std::string, kSlots> captions_{};
    // 1 where the slot's field has one entry per run.
    std::array<std::uint8_t, kSlots> listed_{};
    StatInputPage* source_;
};

// ChiTest: the Observed and Expected matrices as math fields.
class StatChiMatrixPage : public StatWizardResultPage {
public:
    StatChiMatrixPage(const GuiRect& rect, int form, const StatSetups* setups, int runs,
                      StatInputPage* source);
    int PasteHeader(const std::string& cellText, int runs) override;
    int PasteRows(const std::string& cellText, int runs) override;
    void Relayout() override;
    const std::string& ObservedText() const { return observed_; }
    const std::string& ExpectedText() const { return expected_; }

private:
    std::string observed_;
    std::string expected_;
};

// ChiGOFTest: the Contrib list.
class StatChiContribPage : public StatWizardResultPage {
public:
    StatChiContribPage(const GuiRect& rect, int form, const StatSetups* setups, int runs,
                       StatInputPage* source);
    int PasteHeader(const std::string& cellText, int runs) override;
    int PasteRows(const std::string& cellText, int runs) override;
    void Relayout() override;
    const std::string& ContribText() const { return contrib_; }

private:
    std::string contrib_;
};

// InvBinomialCD, InvPoissonCD, InvGeoCD and invHypergeoCD: the check whether
// a probability one step lower gives another xInv.
class StatInvDiscretePage : public StatWizardResultPage {
public:
    StatInvDiscretePage(const GuiRect& rect, int command, int form, const StatSetups* setups,
                        int runs, StatInputPage* source);
    std::uint16_t Message(GuiMessage& message) override;
    // Runs the command line with the "prob" text and one step below it and
    // shows "----------", "prob-" and "*xInv" when they differ; `xInv` keeps
    // its value.
    void CheckInverse(const std::string& commandText);
    bool ExtraShown() const { return extraShown_; }

private:
    BcdReal probability_{};
    bool extraShown_ = false;
};

// InvNormCD: the help text by tail.
class StatInvNormPage : public StatWizardResultPage {
public:
    StatInvNormPage(const GuiRect& rect, int form, const StatSetups* setups, int runs, int flag,
                    StatInputPage* source, int variant);
    std::string HelpText() const override;
};

// The page of a command (the table above); null when none can be made.
StatWizardResultPage* StatCreateWizardResultPage(const GuiRect& rect,
                                                 const StatWizardResultArgs& args);
// The number of "[" in the text.
int StatCountOpenBrackets(const std::string& text);
// The display text of approx(text) evaluated; empty when it fails.
std::string StatApproxDisplayText(const std::string& text);

}  // namespace tl
