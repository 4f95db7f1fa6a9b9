#include "os/dialogs/setup/os_setup_other.h"

#include <array>
#include <vector>

#include "base/setup_flags.h"
#include "gui/gui_list_box.h"
#include "gui/gui_os_services.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_tab_panel.h"
#include "gui/gui_text_box.h"
#include "gui/gui_toggle_button.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "os/dialogs/kit/gui_dialog_widgets.h"
#include "os/os_fin_settings.h"

namespace tl {

namespace {

constexpr int kListHeight = 60;
constexpr int kCopyMode = 0;
constexpr int kPictureMode = 4;

// ---- pictures of the Geometry sample ----

// One-bit pictures drawn once, on first use: blank, then inked.
class ArtPicture {
public:
    ArtPicture(int width, int height) {
        bitmap_.flags = GuiBitmap::kNotOwned;
        bitmap_.width = std::uint16_t(width);
        bitmap_.height = std::uint16_t(height);
        bytes_.assign(std::size_t((width + 7) / 8) * std::size_t(height), 0);
        bitmap_.data = bytes_.data();
    }
    // Rows of '#' (ink) and '.', the first row's first pixel at (x, y).
    ArtPicture(std::initializer_list<const char*> rows)
        : ArtPicture(int(std::string(*rows.begin()).size()), int(rows.size())) {
        Art(0, 0, rows);
    }
    // A copy owns its bytes.
    ArtPicture(const ArtPicture& other) : bitmap_(other.bitmap_), bytes_(other.bytes_) {
        bitmap_.data = bytes_.data();
    }
    ArtPicture& operator=(const ArtPicture&) = delete;
    ArtPicture& Ink(int x, int y) {
        if (x < 0 || y < 0 || x >= bitmap_.width || y >= bitmap_.height) return *this;
        bytes_[std::size_t(y * ((bitmap_.width + 7) / 8) + x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        return *this;
    }
    ArtPicture& Art(int x, int y, std::initializer_list<const char*> rows) {
        for (const char* row : rows) {
            for (int i = 0; row[i]; ++i)
                if (row[i] == '#') Ink(x + i, y);
            ++y;
        }
        return *this;
    }
    const GuiBitmap* Get() const { return &bitmap_; }

private:
    GuiBitmap bitmap_;
    std::vector<std::uint8_t> bytes_;
};

// The sample box's inside, where the pictures lie.
constexpr int kPictureWidth = 136;
constexpr int kPictureHeight = 70;
// The axes cross low and right, clear of the sample text.
constexpr int kAxisY = 58;
constexpr int kAxisX = 112;

// The function-angle unit, marked at the top right of the box.
const GuiBitmap* const* AnglePictures() {
    constexpr int kMarkX = 118;
    static const ArtPicture radian = ArtPicture(kPictureWidth, 8).Art(
        kMarkX, 1, {"............#", "#.#..###..###", "##..#..#.#..#", "#...#..#.#..#", "#....###..###"});
    static const ArtPicture degree =
        ArtPicture(kPictureWidth, 8).Art(kMarkX, 0, {".##.", "#..#", "#..#", ".##."});
    static const ArtPicture grad = ArtPicture(kPictureWidth, 8).Art(
        kMarkX, 2, {".###", "#..#", "#..#", ".###", "...#", ".##."});
    static const GuiBitmap* const pictures[] = {radian.Get(), degree.Get(), grad.Get(), nullptr};
    return pictures;
}

ArtPicture Axes(bool ticks) {
    ArtPicture p(kPictureWidth, kPictureHeight);
    for (int x = 4; x < kPictureWidth - 4; ++x) p.Ink(x, kAxisY);
    for (int y = 14; y < kPictureHeight - 2; ++y) p.Ink(kAxisX, y);
    if (!ticks) return p;
    for (int x = kAxisX % 12; x < kPictureWidth - 4; x += 12) p.Ink(x, kAxisY - 1).Ink(x, kAxisY + 1);
    for (int y = kAxisY % 12; y < kPictureHeight - 2; y += 12)
        if (y >= 14) p.Ink(kAxisX - 1, y).Ink(kAxisX + 1, y);
    p.Art(kAxisX - 16, kAxisY + 3, {".#.", "##.", ".#.", ".#.", "###"});  // a "1" below the axis
    return p;
}

const GuiBitmap* const* AxesPictures() {
    static const ArtPicture on = Axes(false);
    static const ArtPicture numbers = Axes(true);
    static const ArtPicture off(1, 1);
    static const GuiBitmap* const pictures[] = {on.Get(), numbers.Get(), off.Get(), nullptr};
    return pictures;
}

const GuiBitmap& GridPicture() {
    static const ArtPicture grid = [] {
        ArtPicture p(kPictureWidth, kPictureHeight);
        for (int y = 2; y < kPictureHeight; y += 8)
            for (int x = 2; x < kPictureWidth; x += 8) p.Ink(x, y);
        return p;
    }();
    return *grid.Get();
}

const GuiBitmap& RightAnglePicture() {
    static const ArtPicture angle({"#.........", "#.........", "#.........", "#.........",
                                   "#.........", "####......", "#..#......", "#..#......",
                                   "##########"});
    return *angle.Get();
}

BcdReal RightAngle(int anglePosition) {
    BcdReal r;
    if (anglePosition == 1)
        BcdFromInt(90, r);
    else if (anglePosition == 2)
        BcdFromInt(100, r);
    else
        BcdMakeHalfPi(r);
    return r;
}

}  // namespace

std::string OsGeometrySampleText(int anglePosition, int formatItem) {
    const BcdReal value = RightAngle(anglePosition);
    char text[kBcdTextCapacity] = {};
    if (formatItem >= 3 && formatItem <= 12)
        BcdToTextStyledZ(value, text, formatItem - 3);
    else if (formatItem >= 13 && formatItem <= 22)
        BcdToTextSciZ(value, text, formatItem - 13);
    else
        BcdToText(value, text, formatItem == 2 ? 3 : 2);
    return text;
}

// ---- Geometry Format ----

OsSetupGeometryFormatDialog::OsSetupGeometryFormatDialog()
    : OsSetupDialog(OsSetupSize::kFull, 1679, 10, true) {
    const GuiRect c = Client();
    const int x = c.left + 10;
    const int right = c.right - 10;
    const std::uint16_t prompts[4] = {1426, 1727, 1728, 226};
    GuiListBox* lists[4] = {};
    for (int i = 0; i < 4; ++i) {
        GuiPrompt* p = OsSetupPrompt(*this, x, c.top + 5 + 25 * i, prompts[i]);
        const GuiRect r(std::int16_t(x), std::int16_t(p->Frame().bottom + 2), std::int16_t(right),
                        std::int16_t(p->Frame().bottom + 1 + (i == 0 ? 93 : kListHeight)));
        static constexpr std::uint16_t kIds[4] = {kNumberId, kMeasureId, kFunctionId, kAxesId};
        lists[i] = i < 2 ? new GuiListBox(r, kIds[i], GuiBorder::kThin)
                         : new GuiPictureList(r, kIds[i], GuiBorder::kThin);
        GuiObject::Add(lists[i], false);
    }
    number_ = lists[0];
    measure_ = lists[1];
    function_ = static_cast<GuiPictureList*>(lists[2]);
    axes_ = static_cast<GuiPictureList*>(lists[3]);
    for (std::uint16_t t = 235; t <= 256; ++t)
        OsSetupListAdd(*number_, GuiOsMessageText(t), std::uint16_t(t - 234));
    OsSetupListItems(*measure_, {257, 258, 1525});
    OsSetupListItems(*function_, {257, 258, 1525});
    function_->SetPictures(AnglePictures());
    OsSetupListItems(*axes_, {141, 2013, 140});
    axes_->SetPictures(AxesPictures());
    grid_ = OsSetupCheck(*this, x, c.top + 105, 1208, kGridId);
    const GuiRect sample(std::int16_t(x), std::int16_t(grid_->Frame().bottom + 2),
                         std::int16_t(right), std::int16_t(c.bottom - 20));
    // Kept relative to the number-format list, so that it follows a move.
    const GuiRect& list = number_->Frame();
    sampleBox_ = GuiRect(std::int16_t(sample.left - list.left), std::int16_t(sample.top - list.top),
                         std::int16_t(sample.right - list.left),
                         std::int16_t(sample.bottom - list.top));
    for (GuiPictureList* l : {function_, axes_})
        l->SetPicturePos(sample.left + 1 - c.left, sample.top + 1 - c.top);

    for (int i = 0; i < 4; ++i) OsSetupListSelect(lists[i], OsGetFlags3839Field(i) - 1);
    OsSetupSetChecked(grid_, OsGetFlags3839Field(4) != 0);
    UpdateSample();
}

GuiRect OsSetupGeometryFormatDialog::SampleRect() const {
    const GuiRect& list = number_->Frame();
    return GuiRect(std::int16_t(list.left + sampleBox_.left), std::int16_t(list.top + sampleBox_.top),
                   std::int16_t(list.left + sampleBox_.right),
                   std::int16_t(list.top + sampleBox_.bottom));
}

GuiListBox* OsSetupGeometryFormatDialog::List(std::uint16_t id) const {
    for (GuiListBox* l : {number_, measure_, static_cast<GuiListBox*>(function_),
                          static_cast<GuiListBox*>(axes_)})
        if (l && l->Id() == id) return l;
    return nullptr;
}

void OsSetupGeometryFormatDialog::UpdateSample() {
    sample_ = OsGeometrySampleText(OsSetupListPosition(measure_), OsSetupListNumber(number_));
}

// Under the children: the icon lists draw their pictures over the box.
void OsSetupGeometryFormatDialog::DrawSelf(GuiScreen& screen) {
    OsSetupDialog::DrawSelf(screen);
    const GuiRect box = SampleRect();
    screen.DrawRectangle(this, box, GuiPen{0, 0, GuiPen::kFilled}, 1, kCopyMode);
    screen.DrawRectangle(this, box, GuiPen{1, 0, 0}, 1, kCopyMode);
    if (OsSetupChecked(grid_))
        screen.DrawBitmap(this, box.left + 1, box.top + 1, &GridPicture(), 0, kPictureMode);
    screen.DrawText(this, box.left + 23, box.top + 10, sample_.c_str(), GuiPen{1, 0, GuiPen::kFilled},
                    nullptr);
    screen.DrawBitmap(this, box.left + 3, box.top + 5, &RightAnglePicture(), 0, kPictureMode);
}

void OsSetupGeometryFormatDialog::Redraw() {
    if (IsShown()) Draw();
}

std::uint16_t OsSetupGeometryFormatDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kNumberId, GuiItemGroup::kChangedSignal) ||
        m.type == GuiSignalType(kMeasureId, GuiItemGroup::kChangedSignal)) {
        UpdateSample();
        Redraw();
        return 0;
    }
    if (m.type == GuiSignalType(kGridId, 9) || m.type == GuiSignalType(kGridId, 10)) {
        Redraw();
        return 0;
    }
    return OsSetupDialog::Message(m);
}

void OsSetupGeometryFormatDialog::StoreControls() {
    GuiListBox* lists[4] = {number_, measure_, function_, axes_};
    for (int i = 0; i < 4; ++i) {
        const int number = OsSetupListNumber(lists[i]);
        if (number > 0) OsSetFlags3839Field(i, number);
    }
    OsSetFlags3839Field(4, OsSetupChecked(grid_) ? 1 : 0);
}

void OsSetupGeometryFormatDialog::DefaultControls() {
    OsSetupListSelect(number_, 4);
    OsSetupListSelect(measure_, 1);
    OsSetupListSelect(function_, 0);
    OsSetupListSelect(axes_, 2);
    OsSetupSetChecked(grid_, false);
    UpdateSample();
    Redraw();
}

// ---- Financial Format ----

namespace {

struct FinRow {
    int page;
    int offset;
    std::uint16_t prompt;
    std::uint16_t id;
    std::array<std::uint16_t, 3> choices;  // 0 ends
    int index;
};
constexpr FinRow kFinRows[8] = {
    {0, 4, 1864, 1084, {1863, 1862, 0}, kFinDaysInYear},
    {0, 34, 1870, 1083, {1869, 1868, 0}, kFinPaymentDate},
    {0, 64, 2095, 1088, {2098, 2097, 2096}, kFinDateFormat},
    {1, 4, 1867, 1085, {1865, 1866, 140}, kFinOddPeriod},
    {1, 34, 1873, 1086, {1871, 1872, 0}, kFinCompounding},
    {1, 64, 1876, 1087, {1875, 1874, 0}, kFinBondInterval},
    {1, 94, 1879, 1091, {1877, 1878, 0}, kFinProfitKind},
    {1, 124, 1882, 1092, {1880, 1881, 0}, kFinBreakEvenValue},
};

void ReadChoices(const FinSettings& settings, int out[kFinSettingCount]) {
    FinSettingsView view;
    view.Attach(const_cast<FinSettings*>(&settings));
    for (int i = 0; i < kFinSettingCount; ++i) out[i] = view.Get(i);
}

}  // namespace

OsSetupFinancialFormatDialog::OsSetupFinancialFormatDialog()
    : OsSetupDialog(OsSetupSize::kFull, 1568, 10, false) {
    const GuiRect c = Client();
    GuiWindow* pages[2];
    panel_ = OsSetupBasicAdvancedPanel(c, kPanelId, pages);
    const int x = c.left + 10;
    const int right = panel_->PageArea().right - 12;
    const int top = pages[0]->Client().top;
    for (int i = 0; i < 8; ++i) {
        const FinRow& row = kFinRows[i];
        GuiPrompt* p = OsSetupPrompt(*pages[row.page], x, top + row.offset, row.prompt);
        lists_[i] = OsSetupList(*pages[row.page], x, p->Frame().bottom + 1, right, row.id,
                                kListHeight);
        std::uint16_t number = 1;
        for (const std::uint16_t text : row.choices)
            if (text) OsSetupListAdd(*lists_[i], GuiOsMessageText(text), number++);
    }
    // A box without text: only its glyph's room.
    copy_ = new GuiCheckBox(GuiRect(std::int16_t(x), std::int16_t(top + 104), std::int16_t(x + 10),
                                    std::int16_t(top + 114)),
                            "", kCopyId, GuiButtonStyle::kEnabled);
    pages[0]->GuiObject::Add(copy_, false);
    auto* text = new GuiTextBox(GuiRect(std::int16_t(copy_->Frame().right + 2), std::int16_t(top + 104),
                                        std::int16_t(right), std::int16_t(top + 104 + 40)),
                                1025, GuiTextBoxStyle::kWordWrap, GuiOsMessageText(2099),
                                GuiTextBox::kNoLimit);
    text->RemoveStatus(GuiStatus::kCanFocus);
    pages[0]->GuiObject::Add(text, false);
    panel_->SetPage(0, pages[0]);
    panel_->SetPage(1, pages[1]);
    GuiObject::Add(panel_, false);

    const FinSettings settings;
    int choices[kFinSettingCount];
    ReadChoices(settings, choices);
    Show(choices);
}

GuiListBox* OsSetupFinancialFormatDialog::ListOfSetting(int index) const {
    for (int i = 0; i < 8; ++i)
        if (kFinRows[i].index == index) return lists_[i];
    return nullptr;
}

void OsSetupFinancialFormatDialog::Show(const int choices[kFinSettingCount]) {
    for (int i = 0; i < 8; ++i) {
        int choice = choices[kFinRows[i].index];
        // Only the second and third date formats are taken as stored.
        if (kFinRows[i].index == kFinDateFormat && choice != 1 && choice != 2) choice = 0;
        OsSetupListSelect(lists_[i], choice);
    }
    OsSetupSetChecked(copy_, choices[kFinCopyCommon] != 0);
}

void OsSetupFinancialFormatDialog::StoreControls() {
    FinSettings settings;
    FinSettingsView view;
    view.Attach(&settings);
    for (int i = 0; i < 8; ++i) {
        const int position = OsSetupListPosition(lists_[i]);
        if (position >= 0) view.Set(kFinRows[i].index, position);
    }
    view.Set(kFinCopyCommon, OsSetupChecked(copy_) ? 1 : 0);
}

void OsSetupFinancialFormatDialog::DefaultControls() {
    // The stored record is put back as it was: nothing is written before Set.
    FinSettings settings;
    int stored[kFinSettingCount];
    for (int i = 0; i < kFinSettingCount; ++i) stored[i] = settings.Get(i);
    settings.ResetToDefaults();
    int choices[kFinSettingCount];
    ReadChoices(settings, choices);
    for (int i = 0; i < kFinSettingCount; ++i) settings.Set(i, stored[i]);
    Show(choices);
}

}  // namespace tl
