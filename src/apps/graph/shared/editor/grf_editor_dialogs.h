// The graph editor's dialogs: the line style and the relation of a row, the
// built-in function templates, Dynamic Graph's two coefficients with their
// ranges, and the two the graph window opens: Draw Shade and the Dynamic
// step.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/bcd_types.h"
#include "os/os_dialog.h"

namespace tl {

class GrfEditLine;
class GuiIconButton;
class GuiRadioButton;

class GraphPlotTypeDialog : public OsDialog {
public:
    static constexpr std::uint16_t kFirstId = 1280;
    explicit GraphPlotTypeDialog(std::uint8_t* style);
    std::uint16_t Message(GuiMessage& message) override;
    GuiRadioButton* Radio(int style) const { return radios_[style]; }

private:
    std::uint8_t* style_;
    GuiRadioButton* radios_[6] = {};
};

class GraphTypeDialog : public OsDialog {
public:
    // The y family holds ShadeType as well.
    static bool YFamily(int code);
    explicit GraphTypeDialog(std::uint16_t* code);
    std::uint16_t Message(GuiMessage& message) override;
    int RadioCount() const { return count_; }
    GuiRadioButton* Radio(int i) const { return radios_[i]; }

private:
    std::uint16_t* code_;
    GuiRadioButton* radios_[6] = {};
    int codes_[6] = {};
    int count_ = 0;
};

// The template of command 3143 + index, and its coefficient count.
const char* GrfBuiltInTemplate(int index);
int GrfBuiltInCoefficients(int index);

class BuiltInFunctionDialog : public OsDialog {
public:
    static constexpr std::uint16_t kFirstId = 3000;
    BuiltInFunctionDialog(int index, std::string* result);
    std::uint16_t Message(GuiMessage& message) override;
    GrfEditLine* Field(int i) const { return fields_[i]; }
    int Count() const { return count_; }
    // The template with its coefficients: 0 and the evaluated text, or the
    // code of the failing step (the focus on the field for a field's).
    int Build(std::string& out);

private:
    int index_;
    int count_;
    std::string* result_;
    GrfEditLine* fields_[4] = {};
};

class DynamicGraphDialog : public OsDialog {
public:
    static constexpr std::uint16_t kAutoId = 2500;
    static constexpr std::uint16_t kManualId = 2501;
    static constexpr std::uint16_t kNumberId = 3000;
    static constexpr std::uint16_t kNameId = 3001;
    DynamicGraphDialog();
    std::uint16_t Message(GuiMessage& message) override;
    // Fields 0 to 7 from the top: name, Start, End, Step, name, Start, End, Step.
    GrfEditLine* Field(int row) const { return fields_[row]; }
    GuiRadioButton* AutoButton() const { return auto_; }
    // OK's checks and writes: 0, or the code shown (nothing written).
    int Accept();

private:
    void Restore(int row);
    GrfEditLine* fields_[8] = {};
    BcdReal values_[6] = {};
    GuiRadioButton* auto_ = nullptr;
    GuiRadioButton* manual_ = nullptr;
};

class DrawShadeDialog : public OsDialog {
public:
    static constexpr std::uint16_t kFirstId = 800;
    DrawShadeDialog(const char* lower, const char* upper, const char* xMin, const char* xMax);
    std::uint16_t Message(GuiMessage& message) override;
    // The shade text; the pattern and the four texts as entered.
    std::string GetShadeText(int* pattern = nullptr, std::string* texts = nullptr) const;
    GrfEditLine* Field(int i) const { return fields_[i]; }
    // The pattern chooser: 69 x 13 pixels, the six line styles as entries
    // 500 to 505; choosing one makes the pattern its value less 500.
    static constexpr std::uint16_t kPatternBase = 500;
    static constexpr int kPatternWidth = 69;
    static constexpr int kPatternHeight = 13;
    GuiIconButton* PatternChooser() const { return chooser_; }

private:
    GrfEditLine* fields_[4] = {};
    GuiIconButton* chooser_ = nullptr;
    std::uint8_t pattern_ = 0;
};

class DynamicStepDialog : public OsDialog {
public:
    static constexpr std::uint16_t kFieldId = 3000;
    DynamicStepDialog();
    std::uint16_t Message(GuiMessage& message) override;
    GrfEditLine* Field() const { return field_; }
    // OK's evaluation and write: 0, or the code shown.
    int Accept();

private:
    GrfEditLine* field_ = nullptr;
    BcdReal step_{};
};

// Runs the Dynamic Graph dialog: its button (1002 after OK).
std::uint16_t GrfRunDynamicGraphDialog();
// Runs the Modify bar that Modify shows before it starts (the Dynamic step
// dialog: the step of its left and right keys): its button.
std::uint16_t GrfRunModifyBar();

}  // namespace tl
