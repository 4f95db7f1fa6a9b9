// MthScrollView: the scrolling view an MthEditor lives in. It clips the
// editor, follows its size and scrolls its caret, a point or a rectangle into
// view; the edit boxes and fields build on it.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "base/ref_counted.h"
#include "gui/gui_scroll_container.h"

namespace tl {

class MthEditor;

// What the views and fields made here give their editor as size limits.
inline constexpr int kMthFieldBoxLimit = 15360;
inline constexpr int kMthFieldTextLimit = 15360;
inline constexpr uint8_t kMthScrollViewType = 'R';

struct MthScrollViewRecord {
    GuiPoint topLeft;
    GuiPoint bottomRight;
    uint16_t id = 0;
    uint16_t style = 0;
    bool readOnly = false;
    int wrapMode = 0;
    int boxLimit = kMthFieldBoxLimit;
    int textLimit = kMthFieldTextLimit;
};

class MthScrollView : public GuiScrollContainer {
public:
    explicit MthScrollView(const MthScrollViewRecord& record);
    ~MthScrollView() override;

    uint16_t HandleMessage(GuiMessage& message) override;
    // After the container's resize, an editor in wrap mode wraps at the
    // client width.
    void Resize(const GuiRect& frame) override;

    virtual int ClientWidth() const { return client_.right - client_.left - 1; }
    virtual MthEditor* GetEditor() const { return editor_; }
    // The old editor is removed and deleted, the new one added.
    virtual void SetEditor(MthEditor* editor);
    // This view's editor takes the other editor's state, frame and read-only bit.
    virtual void CopyStateFrom(MthEditor& other);

    // Scroll the caret (a point, a rectangle: screen coordinates) into view
    // when it lies outside the client area; flag: to the edge rather than
    // centred. True when it was outside.
    bool ShowCaret(bool edge);
    bool ShowPoint(GuiPoint point, bool edge);
    bool ShowRect(const GuiRect& rect, bool edge);
    // MthEditor::SetExpression on the editor; false for an empty handle.
    bool SetExpression(const RefHandle& box, bool raise);

protected:
    // The view without an editor of its own (the end field hosts a field).
    MthScrollView(const MthScrollViewRecord& record, bool makeEditor);
    // The focus handling both views share; true when the view has the focus.
    // It delivers what is queued, which may delete the view: false then, and
    // the caller touches the view no more.
    bool TakeFocus(GuiMessage& message);
    void Redraw();
    bool WrapMode() const;
    // CopyStateFrom; without the tree, the editor keeps its own (see
    // MthEditorHistory::TakeToolOf).
    void CopyViewState(const MthEditor& other, bool withTree);

    MthEditor* editor_ = nullptr;
};

// The frame a creation record gives: at least 2 pixels wide and high.
GuiRect MthScrollViewFrame(const MthScrollViewRecord& record);

}  // namespace tl
