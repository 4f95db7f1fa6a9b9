// The 3D graph editor (window type 209): five named sheets of 20 surface
// rows, z = f(x, y) or parametric x, y, z of s and t, one row of a sheet
// selected for drawing; a tool bar that draws the graph, chooses the type
// of new rows, opens the 3D View Window and types the parameters s and t.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "apps/graph/shared/editor/grf_editor_window_base.h"
#include "apps/graph/shared/editor/grf_sheet_panel.h"
#include "apps/graph/shared/editor/grf_editor_row.h"

namespace tl {

class GraphStatusBar;
class GuiIconButton;
class GuiWindow;
class MthLineField;
class Graph3DFunctionRow;

using Graph3DRowOwner = GrfRowOwner<Graph3DFunctionRow>;

class Graph3DFunctionRow : public GrfEditorRow {
public:
    static constexpr std::uint16_t kTypeCode = 14;
    static constexpr std::uint16_t kMainId = kFirstBoxId;
    static constexpr std::uint16_t kYstId = kFirstBoxId + 1;
    static constexpr std::uint16_t kZstId = kFirstBoxId + 2;

    // Texts in display form (main, Yst, Zst); type and selection from the word.
    Graph3DFunctionRow(const GuiRect& rect, const std::string texts[3], int number,
                       std::uint32_t word, Graph3DRowOwner owner);
    ~Graph3DFunctionRow() override;

    void DrawSelf(GuiScreen& screen) override;

    // Empty rows take the type.
    void SetType(int code);
    void SetSelected(bool on);
    // Stores the boxes ("Zst", "Yst", "Xst" or the single "z"): 0, or 1 when
    // a store failed (with the report flag its error was shown and the
    // cursor placed in the failing box).
    int Commit(bool report);
    void Layout();

    MthLineField* Box(int index) const { return boxes_[index]; }
    MthLineField* FirstBox() const { return boxes_[0]; }
    MthLineField* FocusBoxFrom(bool fromAbove) const;
    int Type() const { return type_; }
    int Number() const { return number_; }
    bool Selected() const { return selected_; }
    bool Parametric() const { return type_ == 3124; }
    bool HasText(int index) const { return hasText_[index]; }
    std::string Label(int index) const { return labels_[index]; }
    // The selection mark tapped: 1 when taken.
    int TapAt(int x, int y);

    void BoxChanged(MthLineField* box) override;
    void BoxExe(MthLineField* box) override;
    void BoxKey(MthLineField* box, std::uint16_t key) override;
    void BoxResized() override;

protected:
    void Tapped(int x, int y) override { TapAt(x, y); }

private:
    int IndexOf(const MthLineField* box) const;
    std::string BoxText(int index) const;
    std::string VarName(int index) const;
    int CommitBox(int index, bool report);
    void UpdateLabels();
    void ShowExtraBoxes(bool on);

    int type_;
    int number_;
    bool selected_;
    bool hasText_[3] = {};
    MthLineField* boxes_[3] = {};
    bool extraAdded_ = false;
    std::string labels_[3];
    Graph3DRowOwner owner_;
};

class Graph3DSheetPanel : public GrfNamedSheetsT<Graph3DFunctionRow> {
public:
    explicit Graph3DSheetPanel(const GuiRect& rect);

    void FillSheet() override;
    void TabChanged();
    void ClearAll() override;
    void ClearSheet() override;
    void Command(int command);
};

class Graph3DEditorWindow : public GrfEditorWindowBase {
public:
    static constexpr std::uint8_t kWindowType = 209;

    Graph3DEditorWindow(const GuiRect& rect, OsApplication* app);
    ~Graph3DEditorWindow() override;

    void MarkActive() override;
    void BarsBuilt() override;
    const GuiMenuEntry* MenuDescription() override;

    // A menu or tool-bar command: 0, or 1 when it was not carried out.
    int RunCommand(int command) override;
    Graph3DSheetPanel* Panel() const { return panel_; }
    GuiIconButton* TypeChooser() const { return typeChooser_; }

private:
    void ShowTypeChoice();
    // Types the two-byte character into the focused math editor.
    void TypeParameter(std::uint16_t character);

    Graph3DSheetPanel* panel_ = nullptr;
    GuiIconButton* typeChooser_ = nullptr;
};

}  // namespace tl
