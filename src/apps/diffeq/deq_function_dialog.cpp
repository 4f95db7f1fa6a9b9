#include "apps/diffeq/deq_function_dialog.h"

#include <string>

#include "apps/diffeq/deq_editor_rows.h"
#include "apps/diffeq/deq_function_texts.h"
#include "apps/diffeq/deq_graph_figures.h"
#include "apps/geometry/figures/geo_figure.h"
#include "base/setup_flags.h"
#include "gui/gui_list_box.h"
#include "gui/gui_prompt.h"
#include "os/dialogs/kit/gui_dialog_rows.h"
#include "os/os_application.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kTitle = 904;
constexpr int kTypePrompt = 719;
constexpr int kEnterValue = 1455;
constexpr int kPageWidth = 150;
constexpr int kPageHeight = 60;
constexpr int kListWidth = 80;
constexpr int kListHeight = 30;
constexpr std::uint16_t kItemStyle = 0xA041;   // selectable, own copy, left
constexpr std::uint16_t kPromptStyle = 0x2041;  // own copy, left
constexpr int kTypes[3] = {kDeqGraphFunction, kDeqGraphPolar, kDeqGraphParametric};

int IndexOfType(int type) {
    for (int i = 0; i < 3; ++i)
        if (kTypes[i] == type) return i;
    return 0;
}

}  // namespace

DeqFunctionDialog::DeqFunctionDialog(GeoFigure* figure, bool changeable)
    : GuiSettingsDialog(0, 0, OsMessageText(kTitle), 0),
      figure_(figure ? figure : DeqFigureFromTexts(kDeqGraphFunction, DeqFigureTexts{})),
      checker_(this) {
    KeepOpenOnEditorKeys();
    const int type = figure_->TypeCode();
    if (changeable) {
        typeList_ = new GuiDialogList(kListWidth - 1, kListHeight - 1, DeqFunctionId::kType, GuiBorder::kThin);
        for (int i = 0; i < 3; ++i)
            typeList_->AddToEnd(GuiPrompt::GuiPromptAt(0, 0, OsMessageText(DeqFigureTitle(kTypes[i])),
                                                       std::uint16_t(i + 1), kItemStyle, nullptr),
                                false);
        typeList_->SelectByIndex(IndexOfType(type));
        Rows()->AddRowById(kTypePrompt, typeList_, 0);
    } else {
        Rows()->AddRowById(kTypePrompt,
                           GuiPrompt::GuiPromptAt(0, 0, OsMessageText(DeqFigureTitle(type)), 0,
                                                  kPromptStyle, nullptr),
                           0);
    }
    page_ = new DeqEditorPage(GuiRect(0, 0, kPageWidth - 1, kPageHeight - 1));
    Rows()->AddRow(nullptr, page_, GuiDialogRows::kFixedControl);
    RebuildRow();
    Rows()->Attach();
    Rows()->FitToContent(true);
    Rows()->AddOkCancelWide();
    Rows()->FitParentInside(GuiRect(0, 0, 159, 239));
    checker_.SetOwner(Rows());
    Rows()->Validator().SetChained(&checker_);
}

DeqFunctionDialog::~DeqFunctionDialog() {
    delete figure_;
}

GeoFigure* DeqFunctionDialog::TakeFigure() {
    GeoFigure* figure = figure_;
    figure_ = nullptr;
    return figure;
}

void DeqFunctionDialog::Replace(GeoFigure* figure) {
    // A figure that cannot be made leaves the one there.
    if (!figure) return;
    delete figure_;
    figure_ = figure;
}

void DeqFunctionDialog::RebuildRow() {
    if (!page_ || !figure_) return;
    if (row_) {
        page_->DeleteRow(row_);
        row_ = nullptr;
    }
    const int type = figure_->TypeCode();
    row_ = new DeqEditorRow(page_->Client(), OsMessageText(DeqFigureTitle(type)), 1);
    row_->SetCheckBox(false);
    const DeqFigureTexts texts = DeqFigureTextsOf(figure_);
    for (int f = 0; f < DeqFigureFieldCount(type); ++f) {
        const DeqFigureField field = DeqFigureFieldAt(type, f);
        row_->AddField(f, field.label.c_str(), "", texts[std::size_t(field.text)].c_str(), true, false);
    }
    page_->AddRow(row_);
}

void DeqFunctionDialog::SetType(int type) {
    if (!figure_ || figure_->TypeCode() == type) return;
    Replace(DeqFigureFromTexts(type, DeqConvertTexts(type, DeqFigureTextsOf(figure_))));
    RebuildRow();
    if (IsShown()) {
        if (row_ && row_->Field(0)) DeqFocusField(row_->Field(0));
        InvalidateClient();
        Draw();
    }
}

void DeqFunctionDialog::CollectFields() {
    if (!figure_ || !row_) return;
    const int type = figure_->TypeCode();
    DeqFigureTexts texts = DeqFigureTextsOf(figure_);
    for (int f = 0; f < row_->FieldCount() && f < DeqFigureFieldCount(type); ++f)
        texts[std::size_t(DeqFigureFieldAt(type, f).text)] = row_->Field(f)->Text();
    Replace(DeqFigureFromTexts(type, texts));
}

std::uint16_t DeqFunctionDialog::Checker::ValidateRows() {
    DeqEditorRow* row = dialog_->row_;
    if (!row) return 0;
    for (int f = 0; f < row->FieldCount(); ++f) {
        DeqEditorField* field = row->Field(f);
        if (field && field->IsEmpty()) {
            GuiRowErrorBox(OsMessageText(kEnterValue));
            DeqFocusField(field);
            return GuiRowCheck::kShown;
        }
    }
    return row->ValidateFields();
}

std::uint16_t DeqFunctionDialog::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kLoseFocus) OsDrainQueue();
    if (m.type == GuiSignalType(DeqFunctionId::kType, GuiItemGroup::kChangedSignal) && typeList_ && IsShown()) {
        const int index = typeList_->GetSelectedIndex() - 1;
        if (index >= 0 && index < 3) SetType(kTypes[index]);
        return 0;
    }
    if (m.type == DeqEditorMsg::kCommitted && IsShown()) {
        CollectFields();
        return 0;
    }
    return GuiSettingsDialog::Message(m);
}

namespace {

GeoFigure* Run(DeqFunctionDialog* dialog) {
    // The texts are read in the function angle unit.
    const int saved = OsGetSetupFlag(kFlagAngleUnit);
    OsSetSetupFlag(kFlagAngleUnit, static_cast<std::uint8_t>(OsGetFlag39Mode()));
    GeoFigure* figure = nullptr;
    if (dialog->Execute(true, false) == GuiButtonId::kOk) {
        dialog->CollectFields();
        figure = dialog->TakeFigure();
    }
    OsSetSetupFlag(kFlagAngleUnit, static_cast<std::uint8_t>(saved));
    delete dialog;
    OsDrainQueue();
    return figure;
}

}  // namespace

GeoFigure* DeqNewFunction(int type, bool changeable) {
    auto* dialog = new DeqFunctionDialog(nullptr, changeable);
    dialog->SetType(type);
    return Run(dialog);
}

GeoFigure* DeqEditFunction(const GeoFigure* figure, bool changeable) {
    const int type = figure ? figure->TypeCode() : kDeqGraphFunction;
    return Run(new DeqFunctionDialog(DeqFigureFromTexts(type, DeqFigureTextsOf(figure)), changeable));
}

}  // namespace tl
