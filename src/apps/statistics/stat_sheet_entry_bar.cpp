#include "apps/statistics/stat_sheet_entry_bar.h"

#include "apps/statistics/stat_app_commands.h"
#include "apps/statistics/stat_wizard_window.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_state.h"
#include "os/os_tool_panel.h"

namespace tl {

namespace {

constexpr std::uint16_t kEntryStyle = GuiEditLine::kEditable;

}  // namespace

SheetEntryBar::SheetEntryBar() {
    entry_ = new GuiEditLine(frame_, "", kEntryLineId, kEntryStyle, GuiEditLine::kNoMaximum, true);
}

SheetEntryBar::~SheetEntryBar() {
    // What is not in the bar has no parent to delete it.
    if (entry_ && entry_->Parent() != this) delete entry_;
    for (GuiObject* field : hidden_) delete field;
}

void SheetEntryBar::Place() {
    GuiBottomBar::Place();
    if (open_) GuiSendResize(entry_, frame_);
}

void SheetEntryBar::Open() {
    if (open_) return;
    savedFrame_ = frame_;
    savedFont_ = Font();
    // The fields leave while the line is up; the bar keeps them.
    while (GuiObject* c = FirstChild()) {
        Remove(c, false);
        hidden_.push_back(c);
    }
    open_ = true;
    GuiSendResize(entry_, frame_);
    GuiObject::Add(entry_, false);
    if (IsShown()) Draw();
}

void SheetEntryBar::Close() {
    if (!open_) return;
    Remove(entry_, false);
    open_ = false;
    for (GuiObject* field : hidden_) AddToEnd(field, false);
    hidden_.clear();
    if (savedFont_ && savedFont_ != Font()) SetFont(savedFont_);
    GuiSendResize(this, savedFrame_);
    if (IsShown()) Draw();
}

GuiBitmapButton* SheetEntryBar::FindButton(const OsToolPanel* panel, std::uint16_t id) {
    if (!panel) return nullptr;
    for (const OsToolPage* page : {panel->Page1(), panel->Page2()}) {
        if (!page) continue;
        for (GuiObject* c = page->FirstChild(); c; c = c->NextSibling())
            if (c->Id() == id) return dynamic_cast<GuiBitmapButton*>(c);
    }
    return nullptr;
}

void SheetEntryBar::RebuildButtons(OsToolPanel* panel, bool graph, bool link) {
    if (!panel) return;
    for (std::uint16_t id : {StatWizardId::kGraph, StatWizardId::kLink})
        while (GuiBitmapButton* old = FindButton(panel, id)) {
            old->Parent()->Remove(old, false);
            delete old;
        }
    const GuiRect frame(0, 0, kButtonWidth - 1, kButtonHeight - 1);
    for (std::uint16_t id : {StatWizardId::kGraph, StatWizardId::kLink}) {
        if (!(id == StatWizardId::kGraph ? graph : link)) continue;
        panel->AppendAtRight(new GuiBitmapButton(frame, StatToolPicture(id), id, GuiButtonStyle::kEnabled,
                                                 GuiType::kToolBarButton, true),
                             false);
    }
    if (panel->IsShown()) {
        panel->InvalidateClient();
        panel->Draw();
    }
}

}  // namespace tl
