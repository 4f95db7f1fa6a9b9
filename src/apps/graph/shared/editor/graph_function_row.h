// GraphFunctionRow: one line of a graph editor sheet. A check box that
// selects the function for drawing, the label (the variable name and the
// relation, or ":" while empty), a math edit box for the function and, for a
// parametric row, a second label and box for the "yt" part, and the line
// style's icon. The row stores its boxes as the row variables of "system".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "apps/graph/shared/editor/grf_editor_pictures.h"
#include "apps/graph/shared/editor/grf_editor_row.h"

namespace tl {

class MthLineField;
class GraphFunctionRow;

using GraphRowOwner = GrfRowOwner<GraphFunctionRow>;

class GraphFunctionRow : public GrfEditorRow {
public:
    static constexpr std::uint16_t kMainId = kFirstBoxId;
    static constexpr std::uint16_t kYtId = kFirstBoxId + 1;
    static constexpr int kCheckWidth = 8;
    static constexpr int kCheckHeight = kMarkSize;
    static constexpr int kStyleWidth = 31;
    static constexpr int kStyleHeight = 9;

    // Texts in display form; type, style and selection from the word.
    GraphFunctionRow(const GuiRect& rect, const std::string& text, const std::string& ytText,
                     int number, std::uint32_t word, GraphRowOwner owner);
    ~GraphFunctionRow() override;

    void DrawSelf(GuiScreen& screen) override;

    // Empty rows (both parts empty for a parametric row) take the code.
    void SetType(int code);
    // Selecting needs text; the flag goes into the graph word.
    virtual void SetSelected(bool on);
    virtual bool IsSelected() const { return selected_; }
    // Stores the boxes ("yt" first): 0, or 1 when a store failed (with the
    // report flag its error was shown and the cursor placed).
    int Commit(bool report);
    void SetLineStyle(int style);
    // Lays the boxes out over the row's width; the row's height follows.
    void Layout();
    // The box that takes the focus arriving from above or below.
    MthLineField* MainBox() const { return main_; }
    MthLineField* FirstBox() const { return main_; }
    MthLineField* YtBox() const { return yt_; }
    MthLineField* FocusBoxFrom(bool fromAbove) const;

    int Type() const { return type_; }
    int Number() const { return number_; }
    int LineStyle() const { return style_; }
    bool HasText() const { return hasText_; }
    bool YtHasText() const { return ytHasText_; }
    bool Parametric() const;
    std::string Label() const { return label_; }
    std::string YtLabel() const { return ytLabel_; }

    // From the boxes.
    void BoxChanged(MthLineField* box) override;
    void BoxExe(MthLineField* box) override;
    void BoxKey(MthLineField* box, std::uint16_t key) override;
    void BoxResized() override;

    // Tapped columns, for the pen and for tests: 1 when the tap was taken.
    int TapAt(int x, int y);

protected:
    void Tapped(int x, int y) override { TapAt(x, y); }

private:
    std::string BoxText(const MthLineField* box) const;
    int CommitBox(MthLineField* box, bool report);
    void UpdateLabels();
    void WriteWord(int byteIndex, int value);
    bool ShowsIcon() const;
    int LabelWidth(const std::string& text) const;

    int type_;
    int style_;
    int number_;
    bool selected_;
    bool hasText_ = false;
    bool ytHasText_ = false;
    MthLineField* main_ = nullptr;
    MthLineField* yt_ = nullptr;  // owned while not shown
    bool ytAdded_ = false;
    std::string label_;
    std::string ytLabel_;
    GraphRowOwner owner_;
};

}  // namespace tl
