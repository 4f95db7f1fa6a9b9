#include "os/dialogs/keyboard/os_kbd_abc_page.h"

#include <vector>

#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/dialogs/keyboard/os_kbd_chars.h"
#include "os/dialogs/keyboard/os_kbd_key_row.h"
#include "os/dialogs/keyboard/os_kbd_keys.h"
#include "os/os_messages.h"
#include "os/os_settings.h"

namespace tl {

namespace {

// Layout strings: 11 + 11 + 11 + 10 keys, row after row, by state (normal,
// shift, caps, caps and shift; null: none).
struct Layout {
    const char* states[4];
};

constexpr Layout kQwerty = {{
    "1234567890-qwertyuiop\\asdfghjkl;'zxcvbnm,./",
    "!@#$%{EE59}&*()_QWERTYUIOP|ASDFGHJKL:\"ZXCVBNM<>?",
    nullptr,
    nullptr,
}};

constexpr Layout kAzerty = {{
    "&{ED0A}\"'(-{ED09}_{ED08}{ED01})azertyuiop\\qsdfghjklm{ED19}wxcvbn,;:!",
    "1234567890{EE06}AZERTYUIOP|QSDFGHJKLM%WXCVBN?./{EE70}",
    "1234567890)AZERTYUIOP\\QSDFGHJKLM{ED19}WXCVBN,;:!",
    "&{ED0A}\"'(-{ED09}_{ED08}{ED01})azertyuiop|qsdfghjklm%wxcvbn?./{EE70}",
}};

constexpr Layout kQwertz = {{
    "1234567890{EC1F}qwertzuiop{ED1C}asdfghjkl{ED17}{ED05}yxcvbnm,.'",
    "!\"{EE70}$%&/()\\?QWERTZUIOP{EC1C}ASDFGHJKL{EC17}{EC05}YXCVBNM;:|",
    "1234567890{EC1F}QWERTZUIOP{EC1C}ASDFGHJKL{EC17}{EC05}YXCVBNM,.'",
    "!\"{EE70}$%&/()\\?qwertzuiop{ED1C}asdfghjkl{ED17}{ED05}yxcvbnm;:|",
}};

using SymbolPage = const char* const[OsKbdAbcPage::kRowsPerPage];

constexpr SymbolPage kGreekPages[] = {
    {"{ED67-72}", "{ED73-7E}", "{ED01-0C}", "{ED0D-18}", "{ED19-20}"},
    {"{ED21-2C}", "{ED2D-38}", "{ED39-44}", "{ED45-50}", "{ED51-5C}"},
    {"{ED5D-66}", "{ED7F-8A}", "{ED8B-96}", "{ED97-A0}", ""},
};

constexpr SymbolPage kMathPages[] = {
    {"+-{EE10}/^{EE15}={EE11}<>{EE12}{EE13}",
     "{EE14}{EE40}{EE16}{EE41}{EE17}{EE18}{EE01}{EE02}{EE03}{EE04}{EE05}{EC69}",
     "{EE50-56}{EDE4}{EDE5}{EDFC}{EDFD}{EDFE}", "{EDF0-FB}", "{ECF0-FB}"},
    {"{ECE0-EB}", "{ECFC}{EDE8}{EDE9}{EDEA}{ECFD}{ECFE}{EDE6}{EDE7}{EEA9}{EEAA}{EEAB}{EEAC}",
     "{EE0C}{EE0D}{EEA8}{EE0E}{EE5F}{EE91}{EE0B}{EE06}{EE07}{EE08}{EE0A}{EE19}",
     "{EE1A-20}{EE44}{EE47}{EE46}{EE49}{EE45}", "{EE48}{EC18}{EE42}{EE43}{EE21-24}{EEA2-A5}"},
    {"{EE25}{EE26}{EE4E}{EE4D}~{EE4C}{EE4B}{EE4F}{EE74}{EEA6}{EEA7}{EE27}",
     "{EE28}{EE29}{EE7D}{EE84}{EE89}{EE2A}{EE2B}{EDE1}{EDE2}{EDE3}", "", "", ""},
};

constexpr SymbolPage kSignPages[] = {
    {"!\"#$%&'()*,.", ";:?@[\\]_`{|}", "~{EE0F}{EE2A-2F}{EE57-5A}", "{EE5B-66}", "{EE67-72}"},
    {"{EE73-7E}", "{EE7F-8A}", "{EE8B-96}",
     "{EE97}{EE9C}{EE9D}\t{EE9E}\t{EE9F}\t{EEA0}{EEA1}{EEAD}", ""},
};

constexpr int kRowStart[4] = {0, 11, 22, 33};
constexpr int kRowKeys[4] = {11, 11, 11, 10};

// 9 x 18: two arrow heads, one over the other; dotted where the arrow
// cannot move.
struct ArrowPictures {
    std::array<std::uint8_t, 36> rows[4] = {};
    GuiBitmap bitmaps[4];

    ArrowPictures() {
        static constexpr std::uint16_t kHead[5] = {0x0800, 0x1C00, 0x3E00, 0x7F00, 0xFF80};
        for (int k = 0; k < 4; ++k) {
            const bool down = k >= 2;
            const bool dotted = (k & 1) != 0;
            for (int y = 0; y < 18; ++y) {
                const int inHead = y % 9;
                std::uint16_t bits = 0;
                if (inHead < 5) bits = kHead[down ? 4 - inHead : inHead];
                if (dotted) bits &= (y % 2) ? 0x5500 : 0xAA80;
                rows[k][std::size_t(2 * y)] = std::uint8_t(bits >> 8);
                rows[k][std::size_t(2 * y + 1)] = std::uint8_t(bits);
            }
            GuiBitmap& b = bitmaps[k];
            b.flags = GuiBitmap::kNotOwned;
            b.width = 9;
            b.height = 18;
            b.colorKey = 255;
            b.data = rows[k].data();
        }
    }
};

const GuiBitmap* Arrow(bool down, bool active) {
    static ArrowPictures pictures;
    return &pictures.bitmaps[(down ? 2 : 0) + (active ? 0 : 1)];
}

std::string Part(const std::string& chars, int first, int count) {
    // Whole characters from the first on.
    std::string out;
    int index = 0;
    for (std::size_t i = 0; i < chars.size() && index < first + count;) {
        const auto c = static_cast<unsigned char>(chars[i]);
        const std::size_t n = (c >= 0xEC && c <= 0xEE && i + 1 < chars.size()) ? 2 : 1;
        if (index >= first) out.append(chars, i, n);
        i += n;
        ++index;
    }
    return out;
}

}  // namespace

OsKbdAbcPage::OsKbdAbcPage(const GuiRect& rect) : OsKbdPage(rect) {
    const int x0 = client_.left, y0 = client_.top, x1 = client_.right;
    const OsKbdRowKey keys[] = {{OsGetMessage(335), kGreek},
                                {OsGetMessage(322), kMath},
                                {OsGetMessage(326), OsKbdKeyRow::kSpace},
                                {OsGetMessage(327), kSigns},
                                {OsGetMessage(95), OsKbdKeyRow::kExe}};
    row_ = new OsKbdKeyRow(
        this, GuiRect(int16_t(x0 + 1), int16_t(y0 + 67), int16_t(x1 - 1), int16_t(y0 + 81)), keys,
        5);
    const std::uint16_t sets[] = {kGreek, kMath, kSigns};
    row_->SameWidth(sets, 3);
    row_->FillWith(OsKbdKeyRow::kSpace);
    AddToEnd(row_, false);
    BuildSymbols();
    BuildLetters();
    letterView_->Show(true);
}

void OsKbdAbcPage::BuildLetters() {
    const int x0 = client_.left, y0 = client_.top;
    letterView_ = MakePanel();
    const std::int32_t setting = OsGetKeyboardLayout();
    const Layout& layout = setting == 2 ? kAzerty : setting == 3 ? kQwertz : kQwerty;
    const int left[4] = {x0 + 1, x0 + 5, x0 + 15, x0 + 21};
    for (int r = 0; r < 4; ++r) {
        auto* grid = new OsKbdKeyGrid(this, left[r], y0 + 16 * r, kRowKeys[r], 1, 13, 16);
        for (int state = 0; state < 4; ++state) {
            if (!layout.states[state]) continue;
            const std::string chars = OsKbdChars(layout.states[state]);
            grid->SetTable(state,
                           new OsKbdCharTable(Part(chars, kRowStart[r], kRowKeys[r]).c_str()));
        }
        letters_[std::size_t(r)] = grid;
        letterView_->Add(grid);
    }
    const int delLeft = x0 + 1 + 11 * 13;
    letterView_->Add(new OsKbdKey(
        GuiRect(int16_t(delLeft), int16_t(y0), int16_t(delLeft + 13), int16_t(y0 + 16)), "\xEE\xA1",
        "\x08", kKeyId));
    letterView_->Add(new OsKbdCapsKey(
        this, GuiRect(int16_t(x0 + 1), int16_t(y0 + 32), int16_t(x0 + 15), int16_t(y0 + 48)),
        kKeyId));
    letterView_->Add(new OsKbdShiftKey(
        this, GuiRect(int16_t(x0 + 1), int16_t(y0 + 48), int16_t(x0 + 21), int16_t(y0 + 64)),
        kKeyId));
}

void OsKbdAbcPage::BuildSymbols() {
    const int x0 = client_.left, y0 = client_.top;
    symbolView_ = MakePanel();
    for (int r = 0; r < kRowsPerPage; ++r) {
        auto* grid = new OsKbdKeyGrid(this, x0 + 1, y0 + 13 * r, 0, 1, 12, 13);
        symbols_[std::size_t(r)] = grid;
        symbolView_->Add(grid);
    }
    up_ = new OsKbdButton(
        GuiRect(int16_t(x0 + 146), int16_t(y0), int16_t(x0 + 157), int16_t(y0 + 20)), nullptr,
        kKeyId);
    down_ = new OsKbdButton(
        GuiRect(int16_t(x0 + 146), int16_t(y0 + 23), int16_t(x0 + 157), int16_t(y0 + 43)), nullptr,
        kKeyId);
    for (OsKbdButton* arrow : {up_, down_}) {
        arrow->SetSendToKeyOwner(false);
        symbolView_->Add(arrow);
    }
    symbolCaps_ = new OsKbdCapsKey(
        this, GuiRect(int16_t(x0 + 146), int16_t(y0 + 49), int16_t(x0 + 157), int16_t(y0 + 65)),
        kKeyId);
    OsKbdMakeKeyboardChild(symbolCaps_);
}

OsKbdAbcPage::~OsKbdAbcPage() {
    // The symbol view's Caps key is shown with the first set only.
    if (!symbolCaps_->Parent()) delete symbolCaps_;
}

void OsKbdAbcPage::FillSymbolRows() {
    for (int r = 0; r < kRowsPerPage; ++r) {
        OsKbdKeyGrid* grid = symbols_[std::size_t(r)];
        const std::string chars = set_ ? OsKbdChars(set_[pageIndex_][r]) : std::string();
        auto* table = new OsKbdCharTable(chars.c_str());
        grid->SetSize(1, table->Count());
        grid->SetTable(OsKbdKeyGrid::kNormal, table);
    }
}

void OsKbdAbcPage::UpdateArrows() {
    up_->SetPicture(Arrow(false, pageIndex_ > 0));
    down_->SetPicture(Arrow(true, pageIndex_ < pageCount_ - 1));
}

void OsKbdAbcPage::SelectionChanged(std::uint16_t, std::uint16_t newId) {
    GuiScreen* s = IsShown() ? GuiGetScreen() : nullptr;
    if (s) s->BeginDraw(this);
    const bool symbols = newId == kGreek || newId == kMath || newId == kSigns;
    if (symbols) {
        if (newId == kGreek) {
            set_ = kGreekPages;
            pageCount_ = int(std::size(kGreekPages));
        } else if (newId == kMath) {
            set_ = kMathPages;
            pageCount_ = int(std::size(kMathPages));
        } else {
            set_ = kSignPages;
            pageCount_ = int(std::size(kSignPages));
        }
        pageIndex_ = 0;
        FillSymbolRows();
        UpdateArrows();
    }
    SetShift(false);
    SetCaps(false);
    if (symbols) {
        letterView_->Hide();
        symbolView_->Show(true);
        // The Caps key belongs to the Greek and accented letters only.
        if (newId != kGreek && symbolCaps_->Parent()) Remove(symbolCaps_, false);
        if (newId == kGreek && !symbolCaps_->Parent()) Add(symbolCaps_, false);
    } else {
        symbolView_->Hide();
        if (symbolCaps_->Parent()) Remove(symbolCaps_, false);
        letterView_->Show(true);
    }
    Redraw();
    if (s) s->EndDraw();
}

void OsKbdAbcPage::KeyPressed() {
    if (!Shift()) return;
    SetShift(false);
    Redraw();
}

uint16_t OsKbdAbcPage::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kKeyId, 8) && (m.source == up_ || m.source == down_)) {
        const int next = m.source == up_ ? pageIndex_ - 1 : pageIndex_ + 1;
        if (next >= 0 && next < pageCount_) {
            pageIndex_ = next;
            FillSymbolRows();
            UpdateArrows();
            Redraw();
        }
        return 0;
    }
    return OsKbdPage::Message(m);
}

}  // namespace tl
