// Geometry Format (the Geometry application's number format, angle units,
// axes and grid, packed into setup flags 38 and 39, with a live sample) and
// Financial Format (the nine settings of the Financial application, kept in
// its own settings record).
#pragma once

#include <cstdint>
#include <string>

#include "os/dialogs/setup/os_setup_dialog.h"

namespace tl {

class GuiPictureList;
class GuiTabPanel;

class OsSetupGeometryFormatDialog : public OsSetupDialog {
public:
    static constexpr std::uint16_t kNumberId = 1084;
    static constexpr std::uint16_t kMeasureId = 1083;
    // The function-angle list has an id of its own, so that its signals are
    // not taken for the number format's.
    static constexpr std::uint16_t kFunctionId = 1087;
    static constexpr std::uint16_t kAxesId = 1085;
    static constexpr std::uint16_t kGridId = 1086;

    OsSetupGeometryFormatDialog();

    std::uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    // The right angle in the chosen unit, in the chosen number format.
    void UpdateSample();
    const std::string& Sample() const { return sample_; }
    GuiListBox* List(std::uint16_t id) const;
    GuiCheckBox* GridBox() const { return grid_; }
    // The sample box on the screen.
    GuiRect SampleRect() const;

protected:
    void StoreControls() override;
    void DefaultControls() override;

private:
    void Redraw();

    GuiListBox* number_ = nullptr;
    GuiListBox* measure_ = nullptr;
    GuiPictureList* function_ = nullptr;
    GuiPictureList* axes_ = nullptr;
    GuiCheckBox* grid_ = nullptr;
    std::string sample_;
    GuiRect sampleBox_;  // relative to the number-format list's top-left
};

// The sample text: the right angle in the unit of a measure-angle position
// (0 radian, 1 degree, 2 grad) in a number-format item (1-22; others the
// standard form).
std::string OsGeometrySampleText(int anglePosition, int formatItem);

class OsSetupFinancialFormatDialog : public OsSetupDialog {
public:
    static constexpr std::uint16_t kPanelId = 1282;
    static constexpr std::uint16_t kCopyId = 1090;

    OsSetupFinancialFormatDialog();

    // The list of a settings index (0-7).
    GuiListBox* ListOfSetting(int index) const;
    GuiCheckBox* CopyBox() const { return copy_; }
    GuiTabPanel* Panel() const { return panel_; }

protected:
    void StoreControls() override;
    void DefaultControls() override;

private:
    // The controls from choices by settings index.
    void Show(const int choices[9]);

    GuiTabPanel* panel_ = nullptr;
    GuiListBox* lists_[8] = {};
    GuiCheckBox* copy_ = nullptr;
};

}  // namespace tl
