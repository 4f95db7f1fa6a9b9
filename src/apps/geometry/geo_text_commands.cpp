// The Text command of the Geometry window: a math text typed in the Text
// dialog, placed in the first row at the top left of the view that no text
// covers.
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_text_commands.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_container.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_scroll_view.h"
#include "mathdisplay/mth_text_box.h"
#include "os/dialogs/kit/gui_settings_dialog.h"
#include "plot/views/graph_view.h"

namespace tl {

namespace {

constexpr int kMsgTextTitle = 1641;
// Not a button's number: a signal of the box must not close the dialog.
constexpr std::uint16_t kTextBoxId = 70;
constexpr int kBoxWidth = 150;
constexpr int kBoxHeight = 95;
// Rows start past the widest pin mark (6 pixels) five times over.
constexpr int kRowLeft = 32;
constexpr int kRowTop = 2;

bool ShowsText(const GeoFigure* f) {
    const int t = f->TypeCode();
    return t == GeoType::kExpression || t == GeoType::kMeasure || t == GeoType::kText ||
           t == GeoType::kMathText;
}

// The text without the blanks at its end.
bool HasText(const MbString& text) {
    const char* s = text.Text();
    if (s == nullptr) return false;
    for (const char* c = s; *c != '\0'; ++c)
        if (*c != ' ') return true;
    return false;
}

// The settings dialog whose math box takes the keys from the start.
class GeoTextDialog : public GuiSettingsDialog {
public:
    GeoTextDialog(const char* title, MthEditBox* box) : GuiSettingsDialog(0, 0, title, 0), box_(box) {
        KeepOpenOnEditorKeys();
    }
    std::uint16_t Message(GuiMessage& message) override {
        const std::uint16_t answer = GuiSettingsDialog::Message(message);
        if (message.type == GuiMsg::kShow && box_->GetEditor() != nullptr) GuiSetFocus(box_->GetEditor());
        return answer;
    }

private:
    MthEditBox* box_;
};

}  // namespace

std::uint16_t GeoTextCommands::TextDialog(RefHandle& box) {
    window_.SetDialogOpen(true);
    const MbString title = GeoMessage(kMsgTextTitle);
    auto* edit = new MthEditBox(GuiPoint{0, 0}, GuiPoint{kBoxWidth, kBoxHeight}, 0, kTextBoxId, 0, false, 0,
                                kMthFieldTextLimit, kMthFieldTextLimit);
    auto* dialog = new GeoTextDialog(title.Text() != nullptr ? title.Text() : "", edit);
    if (box.IsSet()) edit->SetExpression(box, false);
    dialog->Rows()->AddRow(nullptr, edit, 0);
    dialog->Rows()->AttachWithButtonsFocus();
    const std::uint16_t result = dialog->Execute(true, false);
    if (result == GuiButtonId::kOk && edit->GetEditor() != nullptr) box = edit->GetEditor()->GetContent();
    delete dialog;
    window_.SetDialogOpen(false);
    return result;
}

void GeoTextCommands::TextCommand() {
    window_.Runner().StopAnimation();
    RefHandle box(MthTextBox::FromString(MbString()));
    if (TextDialog(box) != GuiButtonId::kOk) {
        window_.Tools().RestoreTool();
        return;
    }
    const MthBox* typed = MthBoxOf(box);
    if (typed == nullptr || !HasText(typed->GetLinearText(nullptr))) {
        window_.Tools().RestoreTool();
        return;
    }
    if (window_.Doc().MakeMathTextFigure(FreeTextPosition(), box) == nullptr) return;
    window_.Files().NoteSheetChanged();
    window_.DeselectAll();
    window_.Measure().RefreshSelection();
    window_.Redraw();
    window_.TakeInputHandler();
}

BcdPoint GeoTextCommands::FreeTextPosition() const {
    int w = 0, h = 0;
    GuiMeasureText(MbString("X"), &w, &h, nullptr);
    const int rowHeight = h + 2;
    const GuiRect& client = window_.View()->Client();
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const auto at = [this](int x, int y) {
        return window_.Services().PixelToWorld(GuiPackPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)));
    };
    for (int top = kRowTop; top + rowHeight <= height; top += rowHeight) {
        ViewBox row;
        row.SetFromCorners(at(kRowLeft, top), at(width, top + rowHeight - 1));
        bool taken = false;
        for (GeoFigure* f : window_.Doc().Store().List1().Visible()) {
            if (ShowsText(f) && f->IsVisible() && f->IntersectsView(row, 0) != 0) {
                taken = true;
                break;
            }
        }
        if (!taken) return at(kRowLeft, top);
    }
    return at(kRowLeft, kRowTop);
}

}  // namespace tl
