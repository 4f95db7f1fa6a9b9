#include "apps/program/prg_output_window.h"

#include <algorithm>

#include "apps/program/prg_tool_bar.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_application.h"
#include "os/os_keyboard.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

constexpr int kLineRows = kPrgPrintStep;
constexpr int kLocatedRows = 11;

// A placed text: a prompt of its own type, so that the window's own lines
// and the program's placed texts can be told apart.
class LocatedText : public GuiPrompt {
public:
    LocatedText(const GuiRect& rect, const char* text, std::uint16_t style)
        : GuiPrompt(rect, text, 0, style) {
        type_ = PrgOutputWindow::kLocatedTextType;
    }
};

int TextWidth(const char* text) {
    return GuiFontTextWidth(GuiGetFont(GuiPrompt::kDefaultFont), text);
}

std::int16_t Clamp16(int v) {
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

// Offsets a stored content may hold: the print area and the line above it.
bool Placeable(const PrgOutputItem& item) {
    return item.x >= 0 && item.x <= kPrgPrintArea && item.y >= kPrgEmptyPrintPosition &&
           item.y <= kPrgPrintArea;
}

}  // namespace

PrgOutputWindow::PrgOutputWindow(const GuiRect& rect, OsApplication* app)
    : OsAppView(rect, nullptr, nullptr, app) {
    type_ = kWindowType;
    SetScrollMode(GuiScrollMode::kAuto);
    const std::uint16_t style = GuiPromptStyle::kTextLeft | GuiPromptStyle::kOwnText;
    top_ = new GuiPrompt(GuiRect(0, 0, Clamp16(TextWidth(" ") + 1), kLineRows - 1), " ", 0, style);
    OsAddAtClientOffset(*this, top_, false);
    PrgOutputContent kept;
    if (PrgLoadWinWk(kept)) {
        printPosition_ = std::clamp(kept.printPosition, kPrgEmptyPrintPosition,
                                    kPrgPrintArea - kPrgEmptyPrintPosition);
        for (const PrgOutputItem& item : kept.items)
            if (Placeable(item)) AddItem(item);
    }
}

PrgOutputWindow::~PrgOutputWindow() {
    PrgOutputContent content = Content();
    content.clientHeight = static_cast<std::uint32_t>(std::max(0, Client().bottom - Client().top + 1));
    PrgStoreWinWk(content);
}

int PrgOutputWindow::OriginX() const {
    return top_->Frame().left;
}

int PrgOutputWindow::OriginY() const {
    return top_->Frame().top;
}

void PrgOutputWindow::AddItem(const PrgOutputItem& item) {
    const int width = std::min(TextWidth(item.text.c_str()) + 1, kPrgPrintArea);
    const int left = OriginX() + item.x;
    GuiPrompt* prompt = nullptr;
    const std::uint16_t style = static_cast<std::uint16_t>(item.style | GuiPromptStyle::kOwnText);
    if (item.printLine) {
        const int top = OriginY() + item.y;
        prompt = new GuiPrompt(GuiRect(Clamp16(left), Clamp16(top), Clamp16(left + width),
                                       Clamp16(top + kLineRows - 1)),
                               item.text.c_str(), 0, style);
    } else {
        const int top = OriginY() + item.y + 1;
        prompt = new LocatedText(GuiRect(Clamp16(left), Clamp16(top), Clamp16(left + width),
                                         Clamp16(top + kLocatedRows - 1)),
                                 item.text.c_str(), style);
    }
    GuiObject::Add(prompt, false);
    items_.push_back({item, prompt});
}

void PrgOutputWindow::RemoveItem(std::size_t index) {
    delete items_[index].prompt;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void PrgOutputWindow::Clear() {
    while (!items_.empty()) RemoveItem(items_.size() - 1);
    printPosition_ = kPrgEmptyPrintPosition;
}

void PrgOutputWindow::Print(const char* text) {
    if (printPosition_ + kPrgPrintStep > kPrgPrintArea) {
        // The lines move up by one; the top one goes.
        for (std::size_t i = items_.size(); i-- > 0;) {
            Item& it = items_[i];
            if (!it.item.printLine) continue;
            if (it.item.y <= 9) {
                RemoveItem(i);
                continue;
            }
            it.item.y -= kPrgPrintStep;
            GuiRect f = it.prompt->Frame();
            f.top = Clamp16(f.top - kPrgPrintStep);
            f.bottom = Clamp16(f.bottom - kPrgPrintStep);
            it.prompt->Resize(f);
        }
    } else {
        printPosition_ += kPrgPrintStep;
    }
    PrgOutputItem line;
    line.y = printPosition_;
    line.text = text ? text : "";
    AddItem(line);
    ScrollIntoView(items_.back().prompt->Frame());
}

int PrgOutputWindow::Locate(int x, int y, const char* text) {
    if (x > kPrgLocateLimit || y > kPrgLocateLimit) return 8;
    for (std::size_t i = items_.size(); i-- > 0;)
        if (!items_[i].item.printLine && items_[i].item.x == x && items_[i].item.y == y) RemoveItem(i);
    PrgOutputItem placed;
    placed.printLine = false;
    placed.x = x;
    placed.y = y;
    placed.text = text ? text : "";
    AddItem(placed);
    return 0;
}

PrgOutputContent PrgOutputWindow::Content() const {
    PrgOutputContent content;
    content.printPosition = printPosition_;
    for (const Item& it : items_) content.items.push_back(it.item);
    return content;
}

std::uint16_t PrgOutputWindow::Message(GuiMessage& message) {
    switch (message.type) {
        case kPrgOutputVarManagerMessage:
            if (const auto& make = OsWindows().variableManager)
                if (GuiWindow* manager = make()) manager->RunModal();
            break;
        case kPrgOutputClearMessage:
            Clear();
            break;
        default:
            return OsAppView::Message(message);
    }
    InvalidateClient();
    Draw();
    return 1;
}

PrgOutputWindow* PrgFindOutputWindow() {
    OsApplication* app = OsCurrentApplication();
    if (!app) return nullptr;
    return static_cast<PrgOutputWindow*>(app->WindowOfType(PrgOutputWindow::kWindowType));
}

int PrgShowOutputWindow(int mode, const char* text, int x, int y) {
    OsKeyboardHide();
    OsApplication* app = OsCurrentApplication();
    if (!app) return 0;
    OsAppView* active = app->ActiveWindow();
    OsAppView* window = nullptr;
    if (active && active->TypeCode() == PrgOutputWindow::kWindowType) {
        window = active;
    } else if (OsAppView* partner = app->ActivePartner();
               partner && partner->TypeCode() == PrgOutputWindow::kWindowType) {
        app->SwapHalves();
        app->ActivateWindow(partner);
        window = partner;
    } else if (OsAppView* kept = app->WindowOfType(PrgOutputWindow::kWindowType)) {
        app->BringForward(kept, true);
        window = kept;
    } else {
        const GuiRect rect = active ? active->Frame() : app->UpperSlotRect();
        window = new PrgOutputWindow(rect, app);
        app->ReplaceWindow(active, window, true, true);
    }
    auto* out = static_cast<PrgOutputWindow*>(window);
    int rc = 0;
    switch (mode) {
        case kPrgOutputClear:
            out->Clear();
            break;
        case kPrgOutputPrint:
            out->Print(text);
            break;
        case kPrgOutputLocate:
            rc = out->Locate(x, y, text);
            break;
        default:
            break;
    }
    out->InvalidateClient();
    out->Draw();
    return rc;
}

int PrgOpenOutputWindow() {
    return PrgShowOutputWindow(kPrgOutputShow, nullptr, 0, 0);
}

int PrgOutputClear() {
    return PrgShowOutputWindow(kPrgOutputClear, nullptr, 0, 0);
}

int PrgOutputPrint(const char* text) {
    return PrgShowOutputWindow(kPrgOutputPrint, text, 0, 0);
}

int PrgOutputLocate(int x, int y, const char* text) {
    return PrgShowOutputWindow(kPrgOutputLocate, text, x, y);
}

void PrgOutputWindow::BarsBuilt() {
    PrgAddToolButtons(*this, kPrgVarManagerTool);
}

}  // namespace tl
