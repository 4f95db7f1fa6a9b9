#include "apps/geometry/geo_value_table_window.h"

#include <cstring>

#include "apps/geometry/geo_window.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_widget_paint.h"
#include "numbers/bcd_format.h"
#include "os/os_application.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};
constexpr GuiMenuEntry kSeparator{"", -1, 0, GuiMenuFlag::kSeparator, nullptr};
constexpr int kNameFont = 23;
constexpr int kValueFont = 24;
constexpr int kCellChars = 8;

// Menus list their entries bottom first.
const GuiMenuEntry kEditMenu[] = {
    {"Move to Front", GuiText::kMoveToFront, GeoTableCmd::kMoveToFront, kOn, nullptr},
    kSeparator,
    {"Select All", GuiText::kSelectAll, GeoTableCmd::kSelectAll, kOn, nullptr},
    kGuiMenuPaste,
    kGuiMenuCopy,
    kGuiMenuCut,
    kSeparator,
    {"Clear", GuiText::kClear, GeoTableCmd::kClear, kOn, nullptr},
    kGuiMenuDelete,
    kEnd,
};

const GuiMenuEntry kMenus[] = {
    {"Edit", GuiText::kEdit, 0, kOn, kEditMenu},
    kEnd,
};

}  // namespace

// --- the view ----------------------------------------------------------------------------------

GeoValueTableView::GeoValueTableView(const GuiRect& rect, GeoValueTable* table)
    : GuiToolView(rect, 0), table_(table) {
    SetTool(new GeoTableTool(this));
}

std::uint16_t GeoValueTableView::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kDraggedClip) {
        auto* slot = GuiDraggedClipSlot(m);
        if (slot != nullptr && GuiIsPointerOwner(this) != 0)
            if (std::unique_ptr<GeoValueTableClip> clip = table_->MakeClip())
                *slot = std::move(clip);
        return 0;
    }
    return GuiToolView::Message(m);
}

GuiPoint GeoValueTableView::ContentSize() const {
    return GuiPoint{static_cast<std::int16_t>(kColumnWidth * table_->ColumnCount()),
                    static_cast<std::int16_t>(GuiClamp16(table_->MaxRows() * kRowHeight + 10))};
}

std::int32_t GeoValueTableView::ColumnAt(int x) const {
    if (x < 0) return -1;
    const int column = x / kColumnWidth;
    return column < table_->ColumnCount() ? column : -1;
}

std::string GeoValueTableView::CellText(const BcdValue& value) {
    // What has no value reads "Undefined" here, where the number text would
    // say "indeterminate".
    if (value.BcdValIsNonNumber()) return "Undefined";
    char text[64] = {};
    BcdFormatByMode(value.Real(), text, kCellChars, kBcdModeNormal1, 0);
    if (std::strcmp(text, "indeterminate") == 0) return "Undefined";
    return text;
}

void GeoValueTableView::DrawSelf(GuiScreen& screen) {
    GuiPaintRect(screen, this, client_, 0, 0, 0);
    const GuiPoint size = ContentSize();
    const int height = size.y;
    const GuiFont* nameFont = GuiGetFont(kNameFont);
    const GuiFont* valueFont = GuiGetFont(kValueFont);
    for (std::int32_t k = 0; k < table_->ColumnCount(); ++k) {
        const GeoValueColumnRef& ref = table_->ColumnAt(k);
        const int x = kColumnWidth * k;
        DrawTextAt(GuiPoint{static_cast<std::int16_t>(x), 1}, ref.column->GetName(), nameFont);
        DrawLineBetween(GuiPoint{static_cast<std::int16_t>(x), kHeaderHeight},
                        GuiPoint{static_cast<std::int16_t>(x + kColumnWidth), kHeaderHeight});
        DrawLineBetween(GuiPoint{static_cast<std::int16_t>(x), 0},
                        GuiPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(height)});
        const std::int32_t count = ref.column->Count();
        for (std::int32_t i = 0; i < count; ++i) {
            const int y = kHeaderHeight + 1 + kRowHeight * i;
            if (y > client_.Height()) break;
            const std::string text = CellText(ref.column->Value(i));
            DrawTextAt(GuiPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}, MbString(text.c_str()),
                       valueFont);
        }
        if (ref.Selected())
            InvertBox(GuiRect(static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(x + kColumnWidth),
                              static_cast<std::int16_t>(height)),
                      true);
    }
}

// --- the tool ----------------------------------------------------------------------------------

void GeoTableTool::PenDown(const GuiEvent&) {
    GuiSetPointerOwner(view_);
    pressed_ = true;
}

void GeoTableTool::PenUp(const GuiEvent& event) {
    if (!pressed_) return;
    pressed_ = false;
    const std::int32_t column = view_->ColumnAt(event.X());
    if (column < 0) return;
    view_->Table().ToggleSelected(column);
    GuiRepaint(view_);
}

// --- the window --------------------------------------------------------------------------------

GeoValueTableWindow::GeoValueTableWindow(const GuiRect& rect, OsApplication* app, GeoValueTable* table)
    : OsAppView(rect, nullptr, table, app) {
    type_ = kWindowType;
    // New, Open and Clear All of the sheet close it.
    SetDependent(true);
    SetScrollMode(GuiScrollMode::kAuto);
    view_ = new GeoValueTableView(Client(), table);
    GuiObject::Add(view_, false);
    SetFocusChild(view_);
    Relayout();
}

GeoValueTable& GeoValueTableWindow::Table() const { return *static_cast<GeoValueTable*>(Document()); }

const GuiMenuEntry* GeoValueTableWindow::MenuDescription() { return kMenus; }

void GeoValueTableWindow::Relayout() {
    if (view_ == nullptr) return;
    const GuiPoint size = view_->ContentSize();
    const auto fit = [this](int width, int height) {
        const GuiRect& c = Client();
        view_->Resize(GuiRect(c.left, c.top, static_cast<std::int16_t>(c.left + (width > 1 ? width : 1) - 1),
                              static_cast<std::int16_t>(c.top + (height > 1 ? height : 1) - 1)));
        CheckScrollBars();
    };
    // The scroll bars go by the table alone; then the view fills what is
    // left of the client, so that it paints all of it.
    fit(size.x, size.y);
    const GuiRect& c = Client();
    fit(size.x > c.Width() ? size.x : c.Width(), size.y > c.Height() ? size.y : c.Height());
    InvalidateClient();
    if (IsShown()) Draw();
}

bool GeoValueTableWindow::Command(std::uint16_t command) {
    GeoValueTable& table = Table();
    OsApplication* app = App();
    switch (command) {
        case GeoTableCmd::kCut:
        case GeoTableCmd::kCopy: {
            std::unique_ptr<GeoValueTableClip> clip = table.MakeClip();
            if (clip == nullptr) return true;
            if (app != nullptr) app->SetClipboard(std::move(clip));
            if (command == GeoTableCmd::kCut) {
                table.DeleteSelected();
                Relayout();
            }
            return true;
        }
        case GeoTableCmd::kPaste:
            if (table.PasteFrom(app != nullptr ? app->GetClipboard() : nullptr)) Relayout();
            return true;
        case GeoTableCmd::kDelete:
            table.DeleteSelected();
            Relayout();
            return true;
        case GeoTableCmd::kSelectAll:
            table.SelectAll();
            break;
        case GeoTableCmd::kClear:
            table.Clear();
            Relayout();
            return true;
        case GeoTableCmd::kMoveToFront:
            table.MoveSelectedToFront();
            break;
        case GeoTableCmd::kViewWindow: {
            if (app == nullptr) return true;
            if (OsAppView* geometry = app->WindowOfType(GeoWindow::kWindowType)) {
                GuiMessage m;
                m.type = GuiSignalType(GeoTableCmd::kViewWindow, 8);
                m.target = geometry;
                geometry->Message(m);
            }
            return true;
        }
        default:
            return false;
    }
    GuiRepaint(view_);
    return true;
}

std::uint16_t GeoValueTableWindow::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kCut:
            Command(GeoTableCmd::kCut);
            return 0;
        case GuiMsg::kCopy:
            Command(GeoTableCmd::kCopy);
            return 0;
        case GuiMsg::kPaste:
            Command(GeoTableCmd::kPaste);
            return 0;
        default:
            break;
    }
    if (m.type == GuiMsg::kDraggedClip && view_ != nullptr) return view_->Message(m);
    std::uint16_t id = 0;
    std::uint16_t n = 0;
    if (GuiDecodeSignalUnsigned(m.type, &id, &n) && n == 8 && Command(id)) return 0;
    return OsAppView::Message(m);
}

}  // namespace tl
