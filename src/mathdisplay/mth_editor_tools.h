// The math editor's pen and key tools. Each forwards to its owner editor;
// which one is current follows the editor's state.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_tool.h"

namespace tl {

class MthEditor;
class OsClipData;

// The editor's tools: which one is current follows the editor's state
// (focus, a shown selection, a drag). Each holds its owner editor.
class MthEditorTool : public GuiTool {
public:
    using GuiTool::GuiTool;
    MthEditor* Editor() const;
    // A drag from another editor passes over (4) or leaves (5) this one.
    virtual void DragOver(const GuiEvent&) {}
    virtual void DragEnd(const GuiEvent&) {}
    // Hands the dragged content over into the slot (GuiMsg::kDraggedClip).
    virtual void TakeDragged(std::unique_ptr<OsClipData>&) {}
    uint8_t penDown = 0;
    uint8_t dragging = 0;
};

// Focused, no selection shown: characters are typed, keys move the cursor.
class MthEditTool : public MthEditorTool {
public:
    static constexpr uint16_t kKind = 0;
    using MthEditorTool::MthEditorTool;
    uint16_t Kind() const override { return kKind; }
    uint16_t Char(const GuiEvent& event) override;
    uint16_t Key(const GuiEvent& event) override;
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void DragOver(const GuiEvent& event) override;
    void DragEnd(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new MthEditTool(*this); }
};

// A selection is shown: the arrow keys move the anchor.
class MthSelectTool : public MthEditTool {
public:
    static constexpr uint16_t kKind = 1;
    using MthEditTool::MthEditTool;
    uint16_t Kind() const override { return kKind; }
    uint16_t Char(const GuiEvent& event) override;
    uint16_t Key(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new MthSelectTool(*this); }
};

// The pen went down inside the shown selection: moving drags it, releasing
// outside it drops a copy there.
class MthDragTool : public MthEditorTool {
public:
    static constexpr uint16_t kKind = 2;
    using MthEditorTool::MthEditorTool;
    uint16_t Kind() const override { return kKind; }
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void TakeDragged(std::unique_ptr<OsClipData>& slot) override;
    GuiTool* Clone() const override { return new MthDragTool(*this); }
};

// The tool an unfocused editor holds: it takes pen drops and nothing else.
class MthDropTool : public MthEditorTool {
public:
    static constexpr uint16_t kKind = 3;
    using MthEditorTool::MthEditorTool;
    uint16_t Kind() const override { return kKind; }
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void DragOver(const GuiEvent& event) override;
    void DragEnd(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new MthDropTool(*this); }
};

}  // namespace tl
