#include "apps/graphfamily/sequence_run_window.h"

#include <initializer_list>
#include <string>

#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/grf_window_commands.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graphfamily/seq_menus.h"
#include "apps/graphfamily/seq_run_parse.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_boxes.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"

namespace tl {

namespace {

constexpr std::uint16_t kFormulaStyle = 32;
constexpr int kFormulaMaxLength = 255;
constexpr std::uint16_t kClearAll = kGrfClearAll;
constexpr std::uint16_t kYes = 1002;
constexpr std::uint16_t kEditCommand = 1030;

const GuiMenuEntry kBar[] = {
    {SeqNameMenuTitle(), -1, 0, GuiMenuFlag::kEnabled, SeqRunNameMenu()},
    {nullptr, 0, 0, 0, nullptr},
};

}  // namespace

const GuiMenuEntry* SequenceRunWindow::MenuDescription() {
    return kBar;
}

void SequenceRunWindow::BarsBuilt() {
    MainWorkArea::BarsBuilt();
    OsAppToolPanel* panel = IconPanel();
    choice_ = SeqAddDerivedChoice(panel);
    for (std::uint16_t command :
         std::initializer_list<std::uint16_t>{210, OsSettingsCommand::kViewWindow, 3006})
        SeqAddToolButton(panel, command, GrfGraphToolIcon(command));
}

void SequenceRunWindow::MarkActive() {
    MainWorkArea::MarkActive();
    if (choice_) choice_->ClampIndex(GrfGetSequenceSetting4());
}

SequenceRunWindow::SequenceRunWindow(const GuiRect& rect, OsApplication* app)
    : MainWorkArea(rect, app, "system", "seq_hist") {
    type_ = std::uint8_t(kWindowType);
    formulaLine_ = new GuiFormulaLine(GuiRect(frame_.left, frame_.bottom - kFormulaLineHeight,
                                              frame_.right, frame_.bottom),
                                      "", kFormulaLineId, kFormulaStyle, kFormulaMaxLength);
    GuiObject::Add(formulaLine_, true);
    client_.bottom -= kFormulaLineHeight;
    Relayout();
}

bool SequenceRunWindow::EvaluateEntry(MthLineField& entry, MbString& result) {
    MthEditor* editor = entry.GetEditor();
    if (!editor) return false;
    const MbString line = MthEditGetText(*editor, false);
    std::string rewritten;
    if (!line.Text() || SeqParseDefinition(line.Text(), rewritten) != 0)
        return entry.Evaluate(result, false, false);
    // The rewritten text is evaluated; the entry keeps what was typed.
    editor->SetText(MbString(rewritten.c_str()), false);
    const bool done = entry.Evaluate(result, false, false);
    editor->SetText(line, false);
    return done;
}

std::uint16_t SequenceRunWindow::HandleMessage(GuiMessage& m) {
    if (m.type == MthEditorMsg::kFocusGained) {
        // The formula line shows what the focused entry holds.
        if (auto* editor = dynamic_cast<MthEditor*>(m.source)) {
            const MbString text = editor->GetInputText(false);
            formulaText_ = text.Text() ? text.Text() : "";
            formulaLine_->SetText(formulaText_.c_str());
            if (formulaLine_->IsShown()) GuiRepaint(formulaLine_);
        }
        return MainWorkArea::HandleMessage(m);
    }
    // Commands are signal 8 of their id; the type is taken unsigned, as the
    // ids here do not fit a signed one.
    if (m.type >= GuiMsg::kFirstSignal && (m.type & 0xF) == 8) {
        const int id = (m.type - GuiMsg::kFirstSignal) / 16;
        if (id >= SeqMenuCommand::kFirst && id <= SeqMenuCommand::kLast) {
            SeqTypeMenuItem(id, FocusChild());
            return 0;
        }
        GuiPresentationManager* pm = GuiGetPresentationManager();
        if (id == kEditCommand && pm && pm->KeyOwner() == formulaLine_) {
            formulaLine_->BeginEdit();
            return 0;
        }
        if (id >= 3104 && id <= 3108) {
            GrfSetSequenceSetting4(id - 3104);
            OsOpenWindowOfType(std::int16_t(id), 0, 1);
            return 0;
        }
        if (id == 210 || id == 3006) {
            OsOpenWindowOfType(std::int16_t(id), 0, 1);
            return 0;
        }
        if (id == kClearAll) {
            if (OsConfirmClearAll() == kYes) {
                formulaLine_->SetText("");
                ClearAll();
                FocusRow(0);
                GrfSetSequenceSetting4(0);
                if (choice_) choice_->ClampIndex(0);
            }
            return 0;
        }
    }
    return MainWorkArea::HandleMessage(m);
}

}  // namespace tl
