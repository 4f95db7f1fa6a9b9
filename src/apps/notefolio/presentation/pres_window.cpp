#include "apps/notefolio/presentation/pres_window.h"

#include <cstdio>
#include <cstring>

#include "apps/notefolio/presentation/pres_import.h"
#include "apps/notefolio/presentation/pres_player.h"
#include "apps/notefolio/presentation/pres_state.h"
#include "apps/notefolio/presentation/pres_storage.h"
#include "base/gui_rect_of.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_pen.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_toggle_button.h"
#include "os/dialogs/kit/gui_row_picture.h"
#include "os/dialogs/setup/os_setup_graph.h"
#include "os/os_app_view.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_tool_panel.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};

// Menus list their entries bottom first.
constexpr GuiMenuEntry kSystemItems[] = {
    {"Close", GuiText::kClose, OsMsg::kCloseWindow, kOn, nullptr},
    {"Keyboard", GuiText::kKeyboard, 46, kOn, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kSystemMenu[] = {
    {nullptr, GuiText::kSettingsTitle, OsCommand::kSettings, kOn, kSystemItems},
    kEnd,
};

constexpr GuiMenuEntry kPageMenu[] = {
    {"Add", -1, PresCommand::kAdd, kOn, nullptr},
    {"White Screen", -1, PresCommand::kWhiteScreen, kOn, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kPlayMenu[] = {
    {"ManualPlay", -1, PresCommand::kManualPlay, kOn, nullptr},
    {"AutoPlay", -1, PresCommand::kAutoPlay, kOn, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kEditMenu[] = {
    {"Delete All", GuiText::kDeleteAll, PresCommand::kDeleteAll, kOn, nullptr},
    {"Delete", GuiText::kDelete, PresCommand::kDelete, kOn, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kMenus[] = {
    {"Edit", GuiText::kEdit, kGuiMenuDeferredCommand, kOn, kEditMenu},
    {"Tools", -1, PresCommand::kTools, kOn, nullptr},
    {"Play", -1, kGuiMenuDeferredCommand, kOn, kPlayMenu},
    {"\xEE\x83", -1, kGuiMenuDeferredCommand, kOn, kPageMenu},
    kEnd,
};

constexpr int kStatusFieldWidth = 130;
constexpr std::uint16_t kStatusFieldId = 1;
constexpr int kPageFlag = 45;
constexpr std::uint16_t kPlayerTimer = 300;
constexpr std::uint16_t kTitleFont = 18;

const char* Text(int id, const char* fallback) {
    const char* text = OsGetMessage(id);
    return text && text[0] ? text : fallback;
}

// The three tool-bar icons: a triangle (play), a triangle with a bar (step)
// and a pencil (tools), 15 x 9 pixels.
struct ToolIcon {
    std::uint16_t command;
    const char* rows[9];
};
constexpr ToolIcon kToolIcons[] = {
    {PresCommand::kAutoPlay,
     {"....#..........", "....##.........", "....###........", "....####.......", "....#####......",
      "....####.......", "....###........", "....##.........", "....#.........."}},
    {PresCommand::kManualPlay,
     {"...#.....#.....", "...##....#.....", "...###...#.....", "...####..#.....", "...#####.#.....",
      "...####..#.....", "...###...#.....", "...##....#.....", "...#.....#....."}},
    {PresCommand::kTools,
     {"...........##..", "..........#..#.", ".........#..#..", "........#..#...", ".......#..#....",
      "......#..#.....", ".....####......", ".....###.......", ".....##........"}},
};

const GuiBitmap* ToolPicture(std::uint16_t command) {
    struct Made {
        std::uint8_t data[2 * 9] = {};
        GuiBitmap bitmap;
    };
    static Made made[3];
    static bool built = false;
    if (!built) {
        for (int i = 0; i < 3; ++i) {
            GuiInkRows(kToolIcons[i].rows, 15, 9, made[i].data);
            made[i].bitmap = GuiPictureOver(made[i].data, 15, 9);
        }
        built = true;
    }
    for (int i = 0; i < 3; ++i)
        if (kToolIcons[i].command == command) return &made[i].bitmap;
    return nullptr;
}

// The buttons keep their texts' addresses.
constexpr const char* kSlotLabels[20] = {"P1:",  "P2:",  "P3:",  "P4:",  "P5:",  "P6:",  "P7:",
                                         "P8:",  "P9:",  "P10:", "P11:", "P12:", "P13:", "P14:",
                                         "P15:", "P16:", "P17:", "P18:", "P19:", "P20:"};

void Redraw(GuiObject* object) {
    if (object) GuiPostRedraw(object);
}

}  // namespace

// ---- the application ----

PresApplication::PresApplication(const GuiRect& frame) : OsApplication(frame, 0) {}

// The full and the reduced application table give the application the same
// two entries, so one menu serves both.
const GuiMenuEntry* PresApplication::MenuDescription() {
    return kSystemMenu;
}

// ---- the name line ----

PresNameLine::PresNameLine(const GuiRect& frame, std::uint16_t id)
    : GuiEditLine(frame, "", id, GuiEditLine::kEditable, 8, true) {}

void PresNameLine::DrawSelf(GuiScreen& screen) {
    GuiEditLine::DrawSelf(screen);
    const char* text = Text();
    if (text && text[0]) return;
    // An empty line shows a small box where the caret stands, clipped to
    // what the scrolled page shows of the line.
    const GuiRect& f = Frame();
    GuiPen pen;
    pen.outline = 1;
    screen.DrawRectangle(this, GuiRectOf(f.left + 2, f.top + 2, f.left + 6, f.bottom - 2), pen, 1,
                         kGuiModeCopy);
}

// ---- the rows page ----

PresRowsPage::PresRowsPage(const GuiRect& rect, PresMainView* view)
    : GuiWindow(rect, std::uint16_t{0}), view_(view) {}

std::uint16_t PresRowsPage::Message(GuiMessage& message) {
    const std::uint16_t type = message.type;
    const bool radio = type >= GuiSignalType(PresId::kDisabled, 0) &&
                       type <= GuiSignalType(PresId::kFirstRadio + kPresSlots - 1, 15);
    const bool name = type >= GuiSignalType(PresId::kFirstName, 0) &&
                      type <= GuiSignalType(PresId::kFirstName + kPresSlots - 1, 15);
    if ((radio || name) && view_) return view_->PresMainHandler(message);
    return GuiWindow::Message(message);
}

// ---- the main view ----

PresMainView::PresMainView(const GuiRect& rect)
    : GuiTabPanel(rect, GuiTabPanelStyle::kTextTabs, 1, 0) {
    char title[32];
    std::snprintf(title, sizeof title, "%ss", Text(10, "Presentation"));
    SetTabText(0, title);
    SetTabFont(kTitleFont);
    LayoutTabs();
    page_ = new PresRowsPage(PageArea(), this);
    page_->SetScrollMode(GuiScrollMode::kAutoVertical);
    LayOutRows();
    SetPage(0, page_);
    PresAdoptFolders();
    PresRefreshRows();
    PresShowCurrent();
}

void PresMainView::LayOutRows() {
    const GuiRect a = page_->Frame();
    const int right = a.right - GuiWindow::kScrollBarWidth;
    disabled_ = GuiRadioButton::GuiRadioButtonAt(a.left + 2, a.top + 2, "Disabled",
                                                  PresId::kDisabled, GuiButtonStyle::kEnabled);
    page_->Add(disabled_, false);
    const GuiFont* font = GuiGetFont(kTitleFont);
    for (int i = 0; i < kPresSlots; ++i) {
        const int top = a.top + 2 + kRowPitch * (i + 1);
        radios_[std::size_t(i)] = GuiRadioButton::GuiRadioButtonAt(
            a.left + 2, top, kSlotLabels[i], std::uint16_t(PresId::kFirstRadio + i), GuiButtonStyle::kEnabled);
        page_->Add(radios_[std::size_t(i)], false);
        names_[std::size_t(i)] =
            new PresNameLine(GuiRectOf(a.left + 35, top, right - 35, top + kRowPitch - 2),
                             std::uint16_t(PresId::kFirstName + i));
        page_->Add(names_[std::size_t(i)], false);
        counts_[std::size_t(i)] =
            new GuiPrompt(GuiRectOf(right - 30, top, right - 1, top + kRowPitch - 3), "", 0,
                          GuiPromptStyle::kTextRight | GuiPromptStyle::kOwnText);
        if (font) counts_[std::size_t(i)]->SetFont(font);
        page_->Add(counts_[std::size_t(i)], false);
    }
}

void PresMainView::Resize(const GuiRect& frame) {
    GuiTabPanel::Resize(frame);
    if (!page_) return;
    // The counts keep to the right edge.
    const int right = page_->Frame().right - GuiWindow::kScrollBarWidth;
    for (GuiPrompt* count : counts_) {
        if (!count) continue;
        const GuiRect f = count->Frame();
        count->Resize(GuiRectOf(right - 30, f.top, right - 1, f.bottom));
    }
}

std::uint16_t PresMainView::Message(GuiMessage& message) {
    return PresMainHandler(message);
}

bool PresMainView::FocusInView() const {
    const GuiPresentationManager* pm = GuiGetPresentationManager();
    const GuiObject* focus = pm ? pm->KeyOwner() : nullptr;
    return focus != nullptr && (focus == this || Contains(focus));
}

void PresMainView::FocusView() {
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(page_);
}

std::uint16_t PresMainView::PresMainHandler(GuiMessage& message) {
    const std::uint16_t type = message.type;
    for (int i = 0; i < kPresSlots; ++i) {
        if (type == GuiSignalType(std::uint16_t(PresId::kFirstRadio + i), 11)) {
            RadioChosen(i);
            return 0;
        }
        PresNameLine* line = names_[std::size_t(i)];
        if (type == GuiSignalType(std::uint16_t(PresId::kFirstName + i), 13)) {
            if (PresSetFileName(line->Text(), i) == 0) {
                PresRefreshRows();
                PresShowCurrent();
                FocusView();
                Redraw(this);
            }
            return 0;
        }
        if (type == GuiSignalType(std::uint16_t(PresId::kFirstName + i), 10)) {
            // Only a move within the list drops the typed name; a box or a
            // menu taking the focus leaves it.
            if (FocusInView() && !PresSlotInUse(i)) {
                line->SetText("");
                Redraw(line);
            }
            return 0;
        }
    }
    switch (type) {
        case 23:
            if (parent_) Resize(parent_->Client());
            return 0;
        case PresMsg::kRefresh:
            PresRefreshRows();
            PresShowCurrent();
            Redraw(this);
            return 0;
        case PresMsg::kDelete:
            DeleteCurrent();
            return 0;
        case PresMsg::kDeleteAll:
            DeleteAll();
            return 0;
        case PresMsg::kWhiteScreen:
        case PresMsg::kAdd:
            PresRefreshRows();
            Redraw(this);
            return 0;
        case PresMsg::kDisabledChosen:
            PresWritePreFilNo(kOsNoPresentationFile);
            FocusView();
            return 0;
        default:
            return GuiTabPanel::Message(message);
    }
}

void PresMainView::RadioChosen(int slot) {
    PresNameLine* line = names_[std::size_t(slot)];
    if (PresSlotInUse(slot)) {
        PresWritePreFilNo(std::uint8_t(slot));
        FocusView();
        return;
    }
    const char* text = line->Text();
    if (!text || !text[0]) {
        PresWritePreFilNo(kOsNoPresentationFile);
        PresShowCurrent();
        if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(line);
        return;
    }
    if (PresSetFileName(text, slot) == 0) PresWritePreFilNo(std::uint8_t(slot));
    PresRefreshRows();
    PresShowCurrent();
    FocusView();
}

void PresMainView::DeleteCurrent() {
    std::uint8_t slot = kOsNoPresentationFile;
    OsReadPreFilNo(&slot);
    if (slot == kOsNoPresentationFile) {
        PresErrorBox(PresBox::kNotSelected);
        return;
    }
    if (PresConfirm(Text(884, "Files"), Text(123, "Delete")) != GuiButtonId::kOk) return;
    if (PresDeleteFile(slot) != 0) PresErrorBox(PresBox::kInsufficientMemory);
    PresShowCurrent();
    FocusView();
    PresRefreshRows();
    Redraw(this);
}

void PresMainView::DeleteAll() {
    if (PresConfirm(Text(884, "Files"), Text(889, "Delete All")) != GuiButtonId::kOk) return;
    bool failed = false;
    for (int i = 0; i < kPresSlots; ++i) failed |= PresDeleteFile(i) != 0;
    if (failed) PresErrorBox(PresBox::kInsufficientMemory);
    PresShowCurrent();
    FocusView();
    PresRefreshRows();
    Redraw(this);
}

void PresMainView::PresRefreshRows() {
    std::uint8_t current = kOsNoPresentationFile;
    OsReadPreFilNo(&current);
    for (int i = 0; i < kPresSlots; ++i) {
        char name[9] = {}, count[8] = {};
        PresReadSlotRow(i, name, count);
        if (name[0] && !OsIsFileFolder(name)) {
            OsWritePreFile(i, "\0\0\0\0\0\0\0");
            name[0] = 0;
            std::strcpy(count, "0");
            if (current == i) PresWritePreFilNo(kOsNoPresentationFile);
        }
        names_[std::size_t(i)]->SetText(name);
        counts_[std::size_t(i)]->SetText(name[0] ? count : "");
    }
}

void PresMainView::PresShowCurrent() {
    std::uint8_t slot = kOsNoPresentationFile;
    OsReadPreFilNo(&slot);
    char name[9] = {};
    if (PresCheckStorage() != 0 || slot >= kPresSlots || !OsReadPreFile(slot, name) ||
        !PresFolderNameParses(name))
        PresWritePreFilNo(kOsNoPresentationFile);
    GuiRadioButton* chosen = slot < kPresSlots ? radios_[slot] : disabled_;
    // Selecting here reports nothing of its own: the storage already says it.
    const std::uint16_t mask = chosen->SignalMask();
    chosen->SetSignalMask(0);
    chosen->Select(true);
    chosen->SetSignalMask(mask);
}

void PresMainView::PresFocusFreeSlot() {
    std::uint8_t first = kOsNoPresentationFile;
    PresForEachFile(&first, PresMarkFolder);
    PresUnmarkAll();
    if (first >= kPresSlots) return;
    PresNameLine* line = names_[first];
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(line);
}

// ---- the window ----

PresWindow::PresWindow(const GuiRect& rect, OsApplication* app)
    : OsAppView(rect, nullptr, nullptr, app) {
    type_ = kPresWindowType;
    PresInitStorage();
    view_ = new PresMainView(Client());
    GuiObject::Add(view_, true);
    // The view is not shown yet: the free slot takes the focus when the
    // window first gets it.
    focusPending_ = true;
}

const GuiMenuEntry* PresWindow::MenuDescription() {
    return kMenus;
}

GuiBottomBar* PresWindow::CreateBottomBar() {
    return new GuiBottomBar();
}

void PresWindow::InitBottomBar(GuiBottomBar* bar) {
    if (bar) bar->AddField(kStatusFieldWidth, kStatusFieldId, "");
}

void PresWindow::BarsBuilt() {
    OsAppToolPanel* panel = IconPanel();
    if (!panel) return;
    for (const std::uint16_t command :
         {PresCommand::kAutoPlay, PresCommand::kManualPlay, PresCommand::kTools})
        panel->AppendAtRight(new GuiBitmapButton(OsDefaultIconSize(), ToolPicture(command), command,
                                                 GuiButtonStyle::kEnabled, GuiType::kToolBarButton,
                                                 true),
                             false);
}

void PresWindow::Draw() {
    if (GuiBottomBar* bar = BottomBar()) bar->SetFieldText(kStatusFieldId, "");
    OsAppView::Draw();
}

std::uint16_t PresWindow::Message(GuiMessage& message) {
    switch (message.type) {
        case GuiMsg::kGainFocus: {
            const std::uint16_t answer = OsAppView::Message(message);
            if (focusPending_ && view_ && view_->IsShown()) {
                focusPending_ = false;
                view_->PresFocusFreeSlot();
            }
            return answer;
        }
        case PresMsg::kAutoPlay:
            PresOpenPlayer(this, kPresAutoPlay);
            return 0;
        case PresMsg::kManualPlay:
            PresOpenPlayer(this, kPresManualPlay);
            return 0;
        case PresMsg::kTools:
            PresOpenPlayer(this, kPresTools);
            return 0;
        case PresMsg::kWhiteScreen: {
            char folder[8], page[8];
            PresCaptureScreen(folder, page, 1);
            if (view_) view_->Message(message);
            return 0;
        }
        case PresMsg::kAdd:
            Import();
            return 0;
        case PresMsg::kRefresh:
        case PresMsg::kDelete:
        case PresMsg::kDeleteAll:
            if (view_) view_->Message(message);
            return 0;
        default:
            return OsAppView::Message(message);
    }
}

void PresWindow::Import() {
    std::uint8_t folder[kOsSetupVarBytes] = {};
    std::uint8_t name[kOsSetupVarBytes] = {};
    OsWindowHolder holder(new OsSelectDataDialog(OsSelectDataDialog::kPictures, folder, name));
    if (holder.Execute() != GuiButtonId::kOk) return;
    holder.DestroyWindow();
    char f[9] = {}, n[9] = {};
    std::memcpy(f, folder, 8);
    std::memcpy(n, name, 8);
    if (PresImportPicture(f, n) == 0) {
        GuiMessage m = {};
        m.type = PresMsg::kAdd;
        if (view_) view_->Message(m);
    }
}

void PresStatusText(int index, int elements, bool show, char out[32]) {
    out[0] = 0;
    const int pages = elements - 1;
    if (pages < index + 1)
        std::snprintf(out, 32, "%s", Text(885, "End of Files"));
    else if (OsGetSetupFlag(kPageFlag) != 0 && show)
        std::snprintf(out, 32, "%s %d/%d", Text(888, "Page"), index + 1, pages);
}

void PresShowStatus(GuiBottomBar* bar, int index, int elements, bool show) {
    char text[32];
    PresStatusText(index, elements, show, text);
    if (bar) bar->SetFieldText(kStatusFieldId, text);
}

int PresSlotInUse(int slot) {
    char name[9] = {};
    return PresCheckStorage() == 0 && OsReadPreFile(slot, name) && name[0];
}

void PresReadSlotRow(int slot, char name[9], char count[8]) {
    std::memset(name, 0, 9);
    std::strcpy(count, "0");
    if (!OsReadPreFile(slot, name)) return;
    if (!PresFolderNameParses(name)) {
        OsWritePreFile(slot, "\0\0\0\0\0\0\0");
        std::memset(name, 0, 9);
        return;
    }
    std::uint16_t pages = 0;
    if (OsGetFileCount(name, &pages) && pages < 10000) std::snprintf(count, 8, "%u", unsigned(pages));
}

void PresOpenPlayer(GuiWindow* window, int mode) {
    std::uint8_t slot = kOsNoPresentationFile;
    if (PresCheckStorage() != 0 || OsReadPreFilNo(&slot) != 0) {
        PresErrorBox(PresBox::kNotFound);
        return;
    }
    const std::uint8_t before = slot;
    if (slot == kOsNoPresentationFile) {
        const int chosen = PresChooseFile(window);
        if (chosen < 0) return;
        slot = std::uint8_t(chosen);
        PresWritePreFilNo(slot);
    }
    const auto restore = [before, slot] {
        if (before != slot) PresWritePreFilNo(before);
    };
    char name[9] = {};
    OsReadPreFile(slot, name);
    std::uint16_t pages = 0;
    char first[9] = {};
    if (!OsIsFileFolder(name)) {
        PresErrorBox(PresBox::kNotFound);
    } else if (mode == kPresTools && OsIsFileFolderLocked(name)) {
        PresErrorBox(PresBox::kLocked);
    } else if (!OsGetFileCount(name, &pages) || pages == 0 || !OsReadFileEntry(name, 0, first) ||
               !OsIsPictureVar(name, first)) {
        PresErrorBox(PresBox::kNotSelected);
    } else {
        auto* player = new PresPlayer(mode);
        OsWindowHolder holder(player);
        holder.Execute();
    }
    restore();
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
        queue->KillTimer(window, kPlayerTimer);
        GuiMessage m = {};
        m.type = PresMsg::kRefresh;
        m.data = 1000;
        m.target = window;
        queue->Push(m);
    }
}

}  // namespace tl
