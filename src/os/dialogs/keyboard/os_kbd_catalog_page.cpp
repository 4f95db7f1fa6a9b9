#include "os/dialogs/keyboard/os_kbd_catalog_page.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "gui/gui_font_table.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "os/dialogs/keyboard/os_kbd_keys.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr std::uint8_t kFunctionType = 72;
constexpr std::uint16_t kRebuild = 3841;
constexpr const char* kGroupTexts[OsKbdCatalogPage::kGroups] = {"ABCDEFGHIJK", "LMNOPQRSTUV",
                                                                "WXYZ*      "};

// Arrows, 4 x 7: active, and dimmed at the end of the letter groups.
constexpr std::uint8_t kLeftRows[] = {0x10, 0x30, 0x70, 0xF0, 0x70, 0x30, 0x10};
constexpr std::uint8_t kLeftEndRows[] = {0x10, 0x20, 0x50, 0xA0, 0x50, 0x20, 0x10};
constexpr std::uint8_t kRightRows[] = {0x80, 0xC0, 0xE0, 0xF0, 0xE0, 0xC0, 0x80};
constexpr std::uint8_t kRightEndRows[] = {0x80, 0x40, 0xA0, 0x50, 0xA0, 0x40, 0x80};

const GuiBitmap* Arrow(bool right, bool active) {
    static const GuiBitmap pictures[4] = {
        GuiPictureOver(kLeftRows, 4, 7, 255), GuiPictureOver(kLeftEndRows, 4, 7, 255),
        GuiPictureOver(kRightRows, 4, 7, 255), GuiPictureOver(kRightEndRows, 4, 7, 255)};
    return &pictures[(right ? 2 : 0) + (active ? 0 : 1)];
}

bool IsUserFolder(const std::string& name) {
    return !name.empty() && name[0] != '@' && name != kOsWellKnownNames[kOsNameLibrary] &&
           name != "system";
}

OsKbdCatalogSource* SourceOf(OsKbdCatalogList* list) {
    return list ? dynamic_cast<OsKbdCatalogSource*>(list->Model()) : nullptr;
}

}  // namespace

// ---- the names ----

char* OsKbdAllFunctionNames() {
    std::vector<std::string> rows;
    for (int i = 0; i < kMcsFolderCount; ++i) {
        McsAddr entry = 0;
        if (McsFolderByIndex(i, &entry) != kMcsOk) continue;
        const McsFolderEntry e = McsReadFolderEntry(entry);
        const std::string folder(e.name, strnlen(e.name, kMcsNameBytes));
        if (!IsUserFolder(folder) || OsCountVarsOfType(folder.c_str(), kFunctionType) <= 0)
            continue;
        std::vector<std::array<char, 9>> slots(kTxtCatalogMaxNames);
        const int listed = OsListVarsOfType(folder.c_str(), kFunctionType,
                                            reinterpret_cast<char(*)[9]>(slots.data()));
        for (int k = 0; k < listed && int(rows.size()) < kTxtCatalogMaxNames; ++k) {
            const char* name = slots[std::size_t(k)].data();
            rows.push_back(folder + "\\" + std::string(name, strnlen(name, 8)));
        }
    }
    auto* block = static_cast<char*>(std::calloc(rows.size() + 1, kTxtCatalogRowBytes));
    if (!block) return nullptr;
    for (std::size_t k = 0; k < rows.size(); ++k)
        std::memcpy(block + k * kTxtCatalogRowBytes, rows[k].data(),
                    std::min<std::size_t>(rows[k].size(), kTxtCatalogRowBytes - 1));
    return block;
}

OsKbdCatalogSource::OsKbdCatalogSource(int kind) : kind_(kind) {
    Fill(0, 'A');
}

OsKbdCatalogSource::OsKbdCatalogSource(const OsKbdCatalogSource& other) = default;

std::unique_ptr<OsKbdListModel> OsKbdCatalogSource::Clone() const {
    return std::make_unique<OsKbdCatalogSource>(*this);
}

void OsKbdCatalogSource::Fill(int position, std::uint16_t letter) {
    start_ = position;
    char* library = TxtCatalogUserNames();
    char* folders = kind_ == kTxtPageUser ? OsKbdAllFunctionNames() : nullptr;
    int at = position;
    count_ = TxtCatalogPage(buffer_.data(), library, folders, kind_, letter, &at);
    start_ = at;
    int held = 0;
    while (held < kEntries && buffer_[std::size_t(held * kEntryBytes)] != 0) ++held;
    end_ = start_ < 0 ? start_ : start_ + held;
    TxtCatalogFree(library);
    TxtCatalogFree(folders);
}

int OsKbdCatalogSource::Seek(std::uint16_t letter) {
    Fill(0, letter);
    return start_;
}

const char* OsKbdCatalogSource::ItemText(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    if (index < start_ || index >= end_) Fill(index, 0);
    if (index < start_ || index >= end_) return nullptr;
    return &buffer_[std::size_t((index - start_) * kEntryBytes)];
}

// ---- the page ----

int OsKbdCatalogPage::KindOf(int position) {
    static constexpr int kKinds[] = {kTxtPageAll, kTxtPageFunctions, kTxtPageCommands,
                                     kTxtPageSystemVars, kTxtPageUser};
    return position >= 0 && position < 5 ? kKinds[position] : -1;
}

OsKbdCatalogPage::OsKbdCatalogPage(const GuiRect& rect) : OsKbdPage(rect) {
    const int L = client_.left, T = client_.top, R = client_.right;
    const int g = (R - L - 154) / 2;
    static constexpr int kFilterIds[5] = {112, 330, 331, 332, 333};
    for (int i = 0; i < 5; ++i) filters_[i] = OsGetMessage(kFilterIds[i]);
    filters_[5] = nullptr;

    // Types the chosen name; never seen.
    sender_ = new OsKbdKey(GuiRect(), nullptr, nullptr, kKeyId);
    Add(sender_, false);
    sender_->SetStyle(uint16_t(style_ | GuiButtonStyle::kInvisible));

    auto arrow = [&](int left, int right) {
        auto* b = new OsKbdButton(
            GuiRect(int16_t(left), int16_t(T + 70), int16_t(right), int16_t(T + 81)), nullptr,
            kKeyId);
        b->SetSendToKeyOwner(false);
        return b;
    };
    left_ = arrow(L + 1 + g, L + 17 + g);
    AddToEnd(left_, false);
    letters_ = new OsKbdKeyGrid(nullptr, L + 17 + g, T + 70, 11, 1, 11, 11);
    letters_->SetSendToKeyOwner(false);
    AddToEnd(letters_, false);
    right_ = arrow(L + 138 + g, L + 154 + g);
    AddToEnd(right_, false);

    {
        GuiFontOverride font(OsKbdCatalogList::kFontId, 18);
        const OsKbdCatalogSource all(kTxtPageAll);
        list_ = new OsKbdCatalogList(
            GuiRect(int16_t(L + 1), int16_t(T + 2), int16_t(L + 115), int16_t(T + 67)), &all,
            kKeyId, 0x8042);
    }
    list_->SetTwoTap(true);
    Add(list_, false);

    caption_ = new GuiPrompt(GuiRect(int16_t(R - 42), int16_t(T), int16_t(R - 1), int16_t(T + 11)),
                             OsGetMessage(130), 0, 0x81);
    caption_->SetFont(GuiGetFont(18));
    Add(caption_, false);

    {
        const OsKbdStringListModel names(filters_);
        GuiFontOverride small(6, 18);
        GuiFontOverride rows(OsKbdCatalogList::kFontId, 18);
        dropDown_ = new OsKbdCatalogDropDown(
            GuiRect(int16_t(R - 42), int16_t(T + 12), int16_t(R - 1), int16_t(T + 70)), kKeyId,
            &names);
    }
    dropDown_->AddStatus(GuiStatus::kKeyCapture);
    Add(dropDown_, false);
    // A pen on it then borrows the keys for it (the capture stops here).
    dropDown_->AddStatus(GuiStatus::kCanFocus);

    input_ =
        new OsKbdButton(GuiRect(int16_t(R - 40), int16_t(T + 33), int16_t(R - 1), int16_t(T + 45)),
                        OsGetMessage(97), kKeyId);
    input_->SetSendToKeyOwner(false);
    Add(input_, false);
    exe_ = new OsKbdKey(GuiRect(int16_t(R - 40), int16_t(T + 56), int16_t(R - 1), int16_t(T + 68)),
                        OsGetMessage(95), "\r", kKeyId);
    Add(exe_, false);

    UpdateArrows();
    UpdateLetterRow();
    Refill();
}

void OsKbdCatalogPage::Refill() {
    const OsKbdCatalogSource source(kind_);
    list_->ScrollTo(0);
    list_->SetSelection(0);
    list_->SetModel(&source);
    list_->Redraw();
}

void OsKbdCatalogPage::UpdateLetterRow() {
    letters_->SetTable(OsKbdKeyGrid::kNormal, group_ >= 0 && group_ < kGroups
                                                  ? new OsKbdCharTable(kGroupTexts[group_])
                                                  : nullptr);
    GuiRepaint(letters_);
}

void OsKbdCatalogPage::UpdateArrows() {
    left_->SetPicture(Arrow(false, group_ > 0));
    right_->SetPicture(Arrow(true, group_ < kGroups - 1));
    GuiRepaint(left_);
    GuiRepaint(right_);
}

void OsKbdCatalogPage::DrawSelf(GuiScreen& s) {
    GuiWindow::DrawSelf(s);
    DrawSeparator(s);
}

void OsKbdCatalogPage::DrawSeparator(GuiScreen& s) {
    const int y = client_.top + 70;
    GuiPaintLine(s, this, client_.left, y, client_.right, y, 1);
}

void OsKbdCatalogPage::TypeSelected() {
    const char* name = list_->SelectedText();
    if (!name || !*name) return;
    sender_->SetTyped(name);
    sender_->Activate();
}

void OsKbdCatalogPage::Letter(std::uint16_t code) {
    OsKbdCatalogSource* source = SourceOf(list_);
    if (!source) return;
    const int position = source->Seek(code);
    const int row = position < 0 ? source->Count() - 1 : position;
    list_->ScrollTo(row);
    list_->SetSelection(row);
    list_->Redraw();
}

uint16_t OsKbdCatalogPage::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kShow) {
        if (OsKbdCatalogSource* source = SourceOf(list_)) source->Forget();
        return OsKbdPage::Message(m);
    }
    if (m.type == GuiMsg::kKey && m.source == letters_) {
        if ((m.data >= 'A' && m.data <= 'Z') || m.data == '*') Letter(m.data);
        return 0;
    }
    if (m.type == kRebuild) {
        if (dropDown_->List()->Selection() == 4) {
            kind_ = kTxtPageUser;
            Refill();
        }
        return 0;
    }
    if (m.type == GuiSignalType(kKeyId, 8)) {
        int group = group_;
        if (m.source == left_ && group_ > 0) --group;
        if (m.source == right_ && group_ < kGroups - 1) ++group;
        if (group != group_) {
            group_ = group;
            UpdateLetterRow();
            UpdateArrows();
            return 0;
        }
        if (m.source == dropDown_) {
            kind_ = KindOf(dropDown_->List()->Selection());
            Refill();
        } else if (m.source == input_ || m.source == list_) {
            TypeSelected();
        }
        return 0;
    }
    return OsKbdPage::Message(m);
}

}  // namespace tl
