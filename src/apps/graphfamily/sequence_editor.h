// The Sequence editor (window type 210): a "Recursive" and an "Explicit"
// tab listing, for a, b and c, the definition row of the current type with
// its selection mark and the rows of its initial values. It writes the
// definitions of main memory and opens the table, graph and run windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/editor/grf_editor_window_base.h"
#include "apps/graph/shared/editor/grf_sheet_panel.h"
#include "apps/graph/shared/editor/grf_editor_row.h"

namespace tl {

class GuiIconButton;
class MthLineField;
class SequenceRow;

using SequenceRowOwner = GrfRowOwner<SequenceRow>;

class SequenceRow : public GrfEditorRow {
public:
    static constexpr std::uint16_t kDefinitionId = kFirstBoxId;
    static constexpr std::uint16_t kInitialId = kFirstBoxId + 1;
    static constexpr int kBoxLimit = 500;

    // initial 0: the definition row of the sequence for the type; 1-3: the
    // row of that initial value. The text is in display form.
    SequenceRow(const GuiRect& rect, int sequence, int type, int initial, const std::string& text,
                bool selected, SequenceRowOwner owner);

    void DrawSelf(GuiScreen& screen) override;
    void Layout();

    // Stores the row: 0, or 1 after a failure (shown with report).
    int Commit(bool report);
    void SetSelected(bool on);
    // The initial-value row shows 0 (a definition was emptied).
    void ShowZero();

    MthLineField* Box() const { return box_; }
    MthLineField* FirstBox() const { return box_; }
    MthLineField* FocusBoxFrom(bool) const { return box_; }
    int Sequence() const { return sequence_; }
    int Initial() const { return initial_; }
    bool Selected() const { return selected_; }
    std::string Label() const { return label_; }
    std::string Text() const;

    void BoxChanged(MthLineField* box) override;
    void BoxExe(MthLineField* box) override;
    void BoxKey(MthLineField* box, std::uint16_t key) override;
    void BoxResized() override;

protected:
    // The mark selects; the rest of the row gives its field the keys.
    void Tapped(int x, int y) override;

private:
    void UpdateLabel();

    int sequence_;
    int type_;
    int initial_;
    bool selected_;
    bool hasText_;
    MthLineField* box_ = nullptr;
    std::string label_;
    SequenceRowOwner owner_;
};

class SequenceTabPanel : public GrfSheetPanelT<SequenceRow> {
public:
    explicit SequenceTabPanel(const GuiRect& rect);

    void FillSheet() override;
    bool StoreAllRows(bool report) override;
    // The type of the recursive tab (3136-3139) or the tab change.
    void ChooseType(int type);
    void TabChanged();
    // Deletes the definitions of every type (initial values 0) and goes back
    // to 3136 and the "Recursive" tab.
    void ClearAll();
    // Deletes the current type's definitions.
    void ClearSheet();

    int Type() const { return type_; }
    bool ExplicitMode() const { return explicit_; }

private:
    int type_ = 3136;
    bool explicit_ = false;
};

class SequenceEditorWindow : public GrfEditorWindowBase {
public:
    static constexpr std::uint8_t kWindowType = GrfWindowType::kSequenceEditor;
    static constexpr std::uint16_t kDelete = 1029;

    SequenceEditorWindow(const GuiRect& rect, OsApplication* app);

    void MarkActive() override;
    void BarsBuilt() override;
    const GuiMenuEntry* MenuDescription() override;

    // A menu or tool-bar command: 0, or 1 when it was not one of the editor's.
    int RunCommand(int command) override;
    // The Type items by mode with the recursion type checked; the name items
    // that the current type can use.
    void UpdateMenu();
    // The tool bar's icons for the current mode.
    void FillToolBar();
    SequenceTabPanel* Panel() const { return panel_; }

private:
    SequenceTabPanel* panel_ = nullptr;
    GuiIconButton* choice_ = nullptr;      // in the tool bar
    GuiIconButton* typeChoice_ = nullptr;  // in the tool bar, recursive mode
};

// After a reported commit: a sequence graph on show is drawn again.
void SeqNotifyGraph();

// The meter's value at the end of the last silent store-all (-1 when none
// was shown).
int SeqEditorLastStoreMeter();

}  // namespace tl
