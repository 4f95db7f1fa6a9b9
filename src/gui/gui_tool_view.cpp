#include "gui/gui_tool_view.h"

#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

GuiToolView::~GuiToolView() {
    pending_.Drop();
    current_.Drop();
}

void GuiToolView::SetTool(GuiTool* tool) {
    current_.Assign(tool);
    if (tool) tool->SetOwner(this);
    pending_.Drop();
}

void GuiToolView::SetPendingTool(GuiTool* tool) {
    pending_.Assign(tool);
    if (tool) tool->SetOwner(this);
}

void GuiToolView::CommitPending() {
    if (!pending_) return;
    current_.Assign(pending_.Get());
    pending_.Drop();
}

void GuiToolView::GetTool(GuiToolRef& out) {
    CommitPending();
    out.Attach(current_.Get());
}

void GuiToolView::PeekTool(GuiToolRef& out) const {
    out.Attach(current_.Get());
}

uint16_t GuiToolView::HandleEvent(const GuiEvent& event) {
    CommitPending();
    return GuiContainer::HandleEvent(event);
}

void GuiToolView::OnPenDown(const GuiEvent& event) {
    const GuiToolRef tool(current_.Get());
    if (tool) tool->PenDown(event);
}

void GuiToolView::OnPenUp(const GuiEvent& event) {
    const GuiToolRef tool(current_.Get());
    if (tool) tool->PenUp(event);
}

void GuiToolView::OnPenMove(const GuiEvent& event) {
    const GuiToolRef tool(current_.Get());
    if (tool) tool->PenMove(event);
}

uint16_t GuiToolView::OnChar(const GuiEvent& event) {
    const GuiToolRef tool(current_.Get());
    return tool ? tool->Char(event) : 0;
}

uint16_t GuiToolView::KeyToTool(const GuiEvent& event) {
    const GuiToolRef tool(current_.Get());
    return tool ? tool->Key(event) : 0;
}

void GuiToolView::PenDownToTool(uintptr_t argument) {
    const GuiToolRef tool(current_.Get());
    if (tool) tool->PenDownDirect(argument);
}

void GuiToolView::PenUpToTool(uintptr_t argument) {
    const GuiToolRef tool(current_.Get());
    if (tool) tool->PenUpDirect(argument);
}

void GuiToolView::EndTool() {
    const GuiToolRef tool(current_.Get());
    if (tool) tool->End();
}

void GuiToolView::DrawWithTool() {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    s->BeginDraw(this);
    Draw();
    const GuiToolRef tool(current_.Get());
    if (tool) tool->DrawOverlay();
    s->EndDraw();
}

}  // namespace tl
