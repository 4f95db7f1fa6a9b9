// DeqFunctionDialog: the "Function" dialog that makes or edits one function
// graph (f(x), polar or parametric). A type row, the figure's row of fields
// and OK and Cancel; OK hands the figure out when every field has an entry.
// Geometry makes and edits its function figures with it too.
#pragma once

#include <cstdint>

#include "os/dialogs/kit/gui_row_fields.h"
#include "os/dialogs/kit/gui_settings_dialog.h"

namespace tl {

class DeqEditorPage;
class DeqEditorRow;
class GeoFigure;
class GuiListBox;

namespace DeqFunctionId {
constexpr std::uint16_t kType = 2290;
constexpr std::uint16_t kRebuild = 2291;
}  // namespace DeqFunctionId

class DeqFunctionDialog : public GuiSettingsDialog {
public:
    // Takes the figure over (a new empty f(x) figure for none); with
    // changeable the type is a list, else a prompt.
    DeqFunctionDialog(GeoFigure* figure, bool changeable);
    ~DeqFunctionDialog() override;

    std::uint16_t Message(GuiMessage& message) override;
    // The figure becomes one of the type, its texts converted.
    void SetType(int type);
    // Every field's text set into the figure.
    void CollectFields();
    // The figure, which the dialog no longer deletes.
    GeoFigure* TakeFigure();
    GeoFigure* Figure() const { return figure_; }
    DeqEditorRow* Row() const { return row_; }
    GuiListBox* TypeList() const { return typeList_; }

private:
    class Checker : public GuiRowValidator {
    public:
        explicit Checker(DeqFunctionDialog* dialog) : dialog_(dialog) {}
        std::uint16_t ValidateRows() override;

    private:
        DeqFunctionDialog* dialog_;
    };

    // The figure's row made anew in the page.
    void RebuildRow();
    void Replace(GeoFigure* figure);

    GeoFigure* figure_;
    GuiListBox* typeList_ = nullptr;
    DeqEditorPage* page_ = nullptr;
    DeqEditorRow* row_ = nullptr;
    Checker checker_;
};

// Runs the dialog for a new figure of the type; the figure, or none.
GeoFigure* DeqNewFunction(int type, bool changeable);
// Runs the dialog on a copy of the figure; the new figure, or none.
GeoFigure* DeqEditFunction(const GeoFigure* figure, bool changeable);

}  // namespace tl
