// BmpEditorWindow: the bitmap (picture) editor, window type 232. It edits one
// one-bit picture with the drawing tools of its canvas, keeps it in a picture
// variable ("BMSave" of folder "system" when launched from the application
// table, or a Notefolio strip's own variable) and offers a tool bar, a menu
// and a floating tool palette.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "apps/system/bitmap/bmp_options.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_picture.h"
#include "gui/gui_popup_holder.h"
#include "os/os_app_view.h"

namespace tl {

class BmpCanvas;
class DataInStream;
class DataOutStream;
class GuiChoiceButton;
class GuiIconPicker;

// The file dialog's answer for Open and Save: the result and the chosen
// folder and name.
struct BmpFileChoice {
    std::uint16_t result = 1003;
    std::string folder;
    std::string name;
};
// Runs the handheld file dialog on the names for mode 0 (open), 1 (save) or
// 2 (none set: the handheld's file dialog); replaceable so that tests answer
// it.
using BmpFileDialogFn = BmpFileChoice (*)(const std::string& folder, const std::string& name, int mode);
BmpFileDialogFn& BmpFileDialogHook();

class BmpEditorWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 232;
    static constexpr std::uint8_t kScrollMode = 10;

    // Standalone when flag is non-zero (the launcher passes 1).
    BmpEditorWindow(const GuiRect& rect, OsApplication* app, int flag);
    // On a named variable: named-variable mode when flag is 0.
    BmpEditorWindow(const GuiRect& rect, OsApplication* app, const char* folder, const char* name,
                    int flag);
    ~BmpEditorWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    void BarsBuilt() override;
    void ReleaseBars() override;
    const GuiMenuEntry* MenuDescription() override;
    void MarkActive() override;
    void MarkInactive() override;

    // ---- storage ----
    std::int32_t Save();
    void Load();
    void ReadPicture(DataInStream& stream);
    void WritePicture(DataOutStream& stream);
    void FileCommand(int mode);
    void NewPicture();
    void ResizePicture();

    // ---- bars and refreshing ----
    void UpdateToolBar();
    void UpdateTitle();
    void UpdateMenuChecks();
    void RefreshAll();
    std::string TitleText() const;

    // ---- clipboard ----
    void Cut();
    void Copy();
    void Paste();

    BmpCanvas* Canvas() const { return canvas_; }
    GuiPicture& Picture() { return picture_; }
    BmpOptions& Options() { return *options_; }
    GuiIconPicker* Palette() const;
    bool PaletteShown() const { return palette_.Shown(); }
    bool NamedMode() const { return named_; }
    bool SavedOnClose() const { return savedOnClose_; }
    // A stored picture that could not be read, kept while the picture shown
    // stays blank.
    bool KeepsStoredPicture() const { return keepStored_; }
    const std::string& FolderName() const { return folder_; }
    const std::string& VariableName() const { return name_; }
    GuiIconButton* ToolButton() const { return toolButton_; }
    GuiIconButton* ShapeButton() const { return shapeButton_; }
    GuiIconButton* FillButton() const { return fillButton_; }
    GuiChoiceButton* WidthButton() const { return widthButton_; }
    GuiChoiceButton* ColourButton() const { return colourButton_; }

private:
    void Init(const GuiRect& rect);
    void ShowPalette(bool on);
    void PaletteByOption();
    void SetToolFromCommand(std::uint16_t command);
    void EnsureSelection();
    bool Modal() const;
    void Repaint();
    bool Command(std::uint16_t id, unsigned n, GuiMessage& message);
    void PictureLocation(std::string& folder, std::string& name) const;
    bool PictureIsBlank() const;

    std::unique_ptr<BmpOptions> options_;
    GuiPicture picture_;
    BmpCanvas* canvas_ = nullptr;
    GuiPopupHolder palette_;
    GuiIconButton* toolButton_ = nullptr;
    GuiIconButton* shapeButton_ = nullptr;
    GuiIconButton* fillButton_ = nullptr;
    GuiChoiceButton* widthButton_ = nullptr;
    GuiChoiceButton* colourButton_ = nullptr;
    std::string folder_;
    std::string name_;
    bool named_ = false;
    bool savedOnClose_ = false;
    bool keepStored_ = false;
};

void BmpRegisterServices();
void BmpResetState();

}  // namespace tl
