#include "os/dialogs/keyboard/os_kbd_math_pages.h"

#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/dialogs/keyboard/os_kbd_key_row.h"
#include "os/dialogs/keyboard/os_kbd_keys.h"
#include "os/dialogs/keyboard/os_kbd_template_font.h"
#include "os/os_messages.h"

namespace tl {

namespace {

const std::vector<OsKbdTextKey> kDefaultSet = {
    {"log", "log("},
    {"ln", "ln("},
    {"\xEE\x50", "\xEE\x50("},
    {"x\xED\xF2", "^2"},
    {"\xEE\x02\xED\xFD", "\xEE\x02^("},
    {"x\xED\xFC", "^(-1)"},
    {"{", "{"},
    {"}", "}"},
    {"|x|", "abs("},
    {"[", "["},
    {"]", "]"},
    {"(-)", "\xEE\x32"},  // the negative sign
};

const std::vector<OsKbdTextKey> kCalcSet = {
    {"\xEE\x51", "\xEE\x51("}, {"\xEE\x52", "\xEE\x52("}, {"lim", "lim("},     {"diff", "diff("},
    {"\xEE\x53", "\xEE\x53("}, {"int", "int("},           {"!", "!"},          {"nPr", "nPr("},
    {"nCr", "nCr("},           {"solv", "solve("},        {"dSlv", "dSolve("}, {"'", "'"},
};

const std::vector<OsKbdTextKey> kTrigSet = {
    {"sin", "sin("}, {"sin\xED\xFC", "sin\xED\xFC("},
    {"cos", "cos("}, {"cos\xED\xFC", "cos\xED\xFC("},
    {"tan", "tan("}, {"tan\xED\xFC", "tan\xED\xFC("},
};

const std::vector<OsKbdTextKey> kHyperbolicSet = {
    {"sinh", "sinh("}, {"sinh\xED\xFC", "sinh\xED\xFC("},
    {"cosh", "cosh("}, {"cosh\xED\xFC", "cosh\xED\xFC("},
    {"tanh", "tanh("}, {"tanh\xED\xFC", "tanh\xED\xFC("},
};

const std::vector<OsKbdTextKey> kOptionSigns = {
    {"\xEE\x11", nullptr},     {"<", nullptr},        {">", nullptr},
    {"\xEE\x12", nullptr},     {"\xEE\x13", nullptr}, {"\xED\xFA", nullptr},
    {"\"", nullptr},           {"#", nullptr},        {"|", nullptr},
    {"\xEE\x0B", "\xEE\x0B("}, {"n", nullptr},        {"\xED\xFB", nullptr},
};

const std::vector<OsKbdTextKey> kSequenceSet = {
    {"a\xEC\xFE", nullptr},        {"b\xEC\xFE", nullptr},        {"c\xEC\xFE", nullptr},
    {"\xEC\xFA\xEC\xF1", nullptr}, {"\xEC\xFA\xEC\xF2", nullptr}, {"rSlv", "rSolve("},
};

// Consecutive two-byte codes lead:first..lead:last.
std::string Range(unsigned lead, unsigned first, unsigned last) {
    std::string s;
    for (unsigned c = first; c <= last; ++c) {
        s += char(lead);
        s += char(c);
    }
    return s;
}

OsKbdKeyGrid* Grid(OsKbdPage* page, int x, int y, int columns, int rows, int w, int h,
                   OsKbdKeyTable* table) {
    auto* grid = new OsKbdKeyGrid(page, x, y, columns, rows, w, h);
    grid->SetTable(OsKbdKeyGrid::kNormal, table);
    return grid;
}

OsKbdKeyGrid* CommandGrid(int x, int y, int columns, int rows, int w, int h,
                          std::vector<OsKbdCommandKey> keys) {
    return Grid(nullptr, x, y, columns, rows, w, h,
                new OsKbdCommandTable(std::move(keys), OsKbdTemplateFont()));
}

}  // namespace

// ---- the common frame ----

OsKbdKeyPage::OsKbdKeyPage(const GuiRect& rect) : OsKbdPage(rect) {}

void OsKbdKeyPage::BuildCommon() {
    const int x0 = X0(), y0 = Y0(), x1 = X1();
    fullTop_ = MakePanel();
    shortTop_ = MakePanel();
    default_ = MakePanel();
    optn_ = MakePanel();
    var_ = MakePanel();

    fullTop_->Add(Grid(nullptr, x0 + 1, y0, 12, 1, 12, 13,
                       new OsKbdCharTable("\xEE\x04\xED\x6E\xEE\x01\xEE\x05(),\xEE\x0F"
                                          "\xED\xB8\xED\xB9\xED\xBA\xED\xB4")));
    shortTop_->Add(Grid(nullptr, x0 + 97, y0, 4, 1, 12, 13, new OsKbdCharTable("(),\xEE\x0F")));

    // The number area is always there.
    AddToEnd(
        new OsKbdKey(GuiRect(int16_t(x0 + 145), int16_t(y0), int16_t(x1 - 1), int16_t(y0 + 13)),
                     "\xEE\xA1", "\x08", kKeyId),
        false);
    AddToEnd(Grid(nullptr, x1 - 25, y0 + 15, 2, 3, 12, 13,
                  new OsKbdCharPairTable("^=\xEE\x10\xEE\x15+-", "^=\xEE\x10/+-")),
             false);
    AddToEnd(
        new OsKbdKey(GuiRect(int16_t(x1 - 25), int16_t(y0 + 54), int16_t(x1 - 1), int16_t(y0 + 67)),
                     "ans", "ans", kKeyId),
        false);
    AddToEnd(
        Grid(nullptr, x1 - 70, y0 + 15, 3, 4, 14, 13, new OsKbdCharTable("7894561230.\xEE\x03")),
        false);

    optn_->Add(Grid(nullptr, x0 + 1, y0 + 15, 6, 2, 14, 13, new OsKbdTextTable(kOptionSigns)));
    optn_->Add(Grid(nullptr, x0 + 1, y0 + 41, 3, 2, 27, 13, new OsKbdTextTable(kSequenceSet)));

    var_->Add(Grid(this, x0 + 1, y0 + 1, 5, 4, 16, 11,
                   new OsKbdCharTable(Range(0xED, 0xA1, 0xB4).c_str())));
    var_->Add(Grid(this, x0 + 33, y0 + 45, 3, 2, 16, 11,
                   new OsKbdCharTable(Range(0xED, 0xB5, 0xBA).c_str())));
    var_->Add(new OsKbdCapsKey(
        this, GuiRect(int16_t(x0 + 1), int16_t(y0 + 51), int16_t(x0 + 31), int16_t(y0 + 65)),
        kKeyId));
}

void OsKbdKeyPage::BuildRow(const OsKbdRowKey* keys) {
    const int x0 = X0(), y0 = Y0(), x1 = X1();
    row_ = new OsKbdKeyRow(
        this, GuiRect(int16_t(x0 + 1), int16_t(y0 + 67), int16_t(x1 - 1), int16_t(y0 + 81)), keys,
        5);
    row_->Spread(OsKbdKeyRow::kExe);
    AddToEnd(row_, false);
    fullTop_->Show(false);
    default_->Show(true);
}

void OsKbdKeyPage::SelectionChanged(std::uint16_t oldId, std::uint16_t newId) {
    if (oldId == newId) return;
    GuiScreen* s = IsShown() ? GuiGetScreen() : nullptr;
    if (s) s->BeginDraw(this);
    OsKbdPanel* oldView = PanelFor(oldId);
    OsKbdPanel* newView = PanelFor(newId);
    selected_ = newId;
    ViewChosen(newId);
    if (oldView != newView) {
        if (oldView) oldView->Hide();
        if (newView) newView->Show(true);
    }
    const bool wantShort = newId == kVar;
    if (wantShort != shortTop_->IsShown()) {
        (wantShort ? fullTop_ : shortTop_)->Hide();
        (wantShort ? shortTop_ : fullTop_)->Show(false);
    }
    if (newId != kVar) SetCaps(false);
    if (newId != kTrig) SetShift(false);
    Redraw();
    if (s) s->EndDraw();
}

// ---- "mth" ----

OsKbdMathPage::OsKbdMathPage(const GuiRect& rect) : OsKbdKeyPage(rect) {
    BuildCommon();
    const int x0 = X0(), y0 = Y0();
    commands_ = Grid(nullptr, x0 + 1, y0 + 15, 3, 4, 27, 13, new OsKbdTextTable(kDefaultSet));
    default_->Add(commands_);

    trig_ = MakePanel();
    trig_->Add(
        Grid(nullptr, x0 + 59, y0 + 15, 2, 1, 12, 13, new OsKbdCharTable("\xEE\x06\xEE\x07")));
    auto* hyp = new OsKbdShiftKey(
        this, GuiRect(int16_t(x0 + 1), int16_t(y0 + 15), int16_t(x0 + 23), int16_t(y0 + 28)),
        kKeyId);
    hyp->SetLabel("hyp");
    trig_->Add(hyp);
    OsKbdKeyGrid* trig = Grid(this, x0 + 1, y0 + 28, 2, 3, 41, 13, new OsKbdTextTable(kTrigSet));
    trig->SetTable(OsKbdKeyGrid::kShift, new OsKbdTextTable(kHyperbolicSet));
    trig_->Add(trig);

    const OsKbdRowKey keys[] = {{OsGetMessage(323), kTrig},
                                {OsGetMessage(328), kCalcMth},
                                {OsGetMessage(324), kOptn},
                                {OsGetMessage(329), kVar},
                                {OsGetMessage(95), OsKbdKeyRow::kExe}};
    BuildRow(keys);
}

OsKbdPanel* OsKbdMathPage::PanelFor(std::uint16_t id) const {
    switch (id) {
        case kTrig:
            return trig_;
        case kOptn:
            return optn_;
        case kVar:
            return var_;
        default:
            return default_;
    }
}

void OsKbdMathPage::ViewChosen(std::uint16_t id) {
    if (PanelFor(id) != default_) return;
    commands_->SetTable(OsKbdKeyGrid::kNormal,
                        new OsKbdTextTable(id == kCalcMth ? kCalcSet : kDefaultSet));
}

// ---- "2D" ----

OsKbd2DPage::OsKbd2DPage(const GuiRect& rect) : OsKbdKeyPage(rect) {
    BuildCommon();
    const int x0 = X0(), y0 = Y0();
    default_->Add(
        CommandGrid(x0 + 1, y0 + 16, 3, 1, 28, 17, {{0x24, 3863}, {0x30, 3875}, {0x2C, 3873}}));
    default_->Add(CommandGrid(x0 + 1, y0 + 33, 4, 2, 21, 17,
                              {{0x2A, 3871},
                               {0x25, 3862},
                               {0x28, 3878},
                               {0x21, 3870},
                               {0x29, 3869},
                               {0x32, 3879},
                               {0x2E, 3874},
                               {0x3D, 3899}}));
    calc_ = MakePanel();
    calc_->Add(CommandGrid(x0 + 1, y0 + 16, 3, 3, 28, 17,
                           {{0x22, 3877},
                            {0x2D, 3868},
                            {0x2F, 3867},
                            {0x27, 3866},
                            {0x31, 3876},
                            {0x2B, 3872},
                            {0x23, 3864},
                            {0x3C, 3898},
                            {0x26, 3865}}));
    adv_ = MakePanel();
    adv_->Add(CommandGrid(x0 + 1, y0 + 16, 3, 3, 28, 17,
                          {{0x33, 3890},
                           {0x34, 3891},
                           {0x3B, 3862},
                           {0x36, 3892},
                           {0x37, 3893},
                           {0x35, 3897},
                           {0x39, 3895},
                           {0x3A, 3896},
                           {0x38, 3894}}));

    const OsKbdRowKey keys[] = {{OsGetMessage(328), kCalc2D},
                                {OsGetMessage(1598), kAdv},
                                {OsGetMessage(324), kOptn},
                                {OsGetMessage(329), kVar},
                                {OsGetMessage(95), OsKbdKeyRow::kExe}};
    BuildRow(keys);
}

OsKbdPanel* OsKbd2DPage::PanelFor(std::uint16_t id) const {
    switch (id) {
        case kCalc2D:
            return calc_;
        case kAdv:
            return adv_;
        case kOptn:
            return optn_;
        case kVar:
            return var_;
        default:
            return default_;
    }
}

}  // namespace tl
