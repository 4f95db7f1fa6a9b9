// The Conics application's editor (window type 211): one equation of a
// conic in a one-line math editor under the prompt "Conics Equation:". The
// equation lives in the system variable ConicsEq, so that the graph window
// (conics_graph_window.h) can draw it. The Form menu puts one of ten
// standard forms into the editor, Fit rewrites the equation into one of them
// through the algebra's conicsForm, and Draw stores the equation and brings
// up the graph window.
#pragma once

#include <cstdint>
#include <string>

#include "apps/graph/shared/editor/grf_editor_window_base.h"
#include "os/os_dialog.h"

namespace tl {

class GuiRadioButton;
class MthLineField;

// The ten standard forms, and the conicsForm code of each.
inline constexpr int kConicsFormCount = 10;
extern const char* const ConicsForms[kConicsFormCount];
extern const int kConicsFormCodes[kConicsFormCount];

// ConicsEq of "system" (type 5): its token text, false when missing.
bool ConicsReadEquation(std::string& tokens);
// Stores the token text in ConicsEq (replacing it in place, so that a
// failure keeps the old one); an empty text deletes it. 0 or the memory's
// code.
int ConicsStoreEquation(const std::string& tokens);
// True when ConicsEq holds exactly this text (type, size and bytes).
bool ConicsEquationIs(const std::string& tokens);

// Rewrites the token text into form `index` (0 to 9): 0 with the text
// replaced, 72 when conicsForm has no such form for it.
int ConicsFitToForm(std::string& tokens, int index);

class ConicsSelectFormDialog : public OsDialog {
public:
    static constexpr std::uint16_t kFirstRadioId = 1280;
    static constexpr int kPictureWidth = 142;
    static constexpr int kPictureHeight = 159;

    explicit ConicsSelectFormDialog(int* index);
    std::uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    GuiRadioButton* Radio(int k) const { return radios_[k]; }

private:
    int* index_;
    GuiRadioButton* radios_[kConicsFormCount] = {};
};

class ConicsEditorWindow : public GrfEditorWindowBase {
public:
    static constexpr std::uint8_t kWindowType = 211;
    static constexpr std::uint16_t kEditorId = 2500;
    // Fit into Conics Form: the equation put into its conic's form.
    static constexpr std::uint16_t kFitCommand = 3100;

    ConicsEditorWindow(const GuiRect& rect, OsApplication* app);
    ~ConicsEditorWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    void MarkActive() override;
    void MarkInactive() override;
    void BarsBuilt() override;
    const GuiMenuEntry* MenuDescription() override;

    // A menu or tool-bar command: 0 when handled, -1 for one it does not serve.
    int RunCommand(int command) override;
    // The editor's token text.
    std::string Text() const;
    // The text shown in the editor, the cursor at its end.
    void Show(const std::string& tokens);
    MthLineField* Editor() const { return editor_; }

private:
    // Stores the editor's text: false after the memory error was shown (the
    // editor emptied).
    bool Store();
    void ShowStored();

    std::int32_t saveOnLeave_ = 1;
    MthLineField* editor_ = nullptr;
};

}  // namespace tl
