// GuiToolView: a container whose pen and key events go to its current tool.
// A pending tool takes over at the next event, so that a tool may replace
// itself while it handles one.
#pragma once

#include <cstdint>

#include "gui/gui_tool.h"

namespace tl {

class GuiToolView : public GuiContainer {
public:
    using GuiContainer::GuiContainer;
    // Drops the pending, then the current tool.
    ~GuiToolView() override;

    // The tool becomes current and this view its owner; a pending tool is dropped.
    void SetTool(GuiTool* tool);
    // The tool takes over at the next event or GetTool; this view owns it.
    void SetPendingTool(GuiTool* tool);
    // Commits a pending tool; out then holds the current one.
    void GetTool(GuiToolRef& out);
    // out holds the current tool; a pending one stays pending.
    void PeekTool(GuiToolRef& out) const;
    GuiTool* PendingTool() const { return pending_.Get(); }

    uint16_t HandleEvent(const GuiEvent& event) override;
    // Each forwarder holds its own reference to the current tool for the
    // call, so a tool that replaces itself lives until it returns. Without a
    // tool they do nothing and answer 0.
    void OnPenDown(const GuiEvent& event) override;
    void OnPenUp(const GuiEvent& event) override;
    void OnPenMove(const GuiEvent& event) override;
    uint16_t OnChar(const GuiEvent& event) override;
    uint16_t OnKey(const GuiEvent& event) override { return KeyToTool(event); }
    uint16_t KeyToTool(const GuiEvent& event);
    void PenDownToTool(uintptr_t argument);
    void PenUpToTool(uintptr_t argument);
    void EndTool();
    // Draws the view as a canvas and the tool's overlay over it, in one sequence.
    void DrawWithTool();

private:
    void CommitPending();

    GuiToolRef current_;
    GuiToolRef pending_;
};

}  // namespace tl
