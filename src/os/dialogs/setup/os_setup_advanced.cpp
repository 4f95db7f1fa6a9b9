#include <string>

#include "base/mb_string.h"
#include "base/setup_flags.h"
#include "gui/gui_list_box.h"
#include "gui/gui_os_services.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "mathdisplay/mth_box_maker.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "os/dialogs/kit/gui_dialog_widgets.h"
#include "os/dialogs/setup/os_setup_basic.h"

namespace tl {

namespace {

constexpr std::uint16_t kTitle = 1631;
constexpr int kButtonLeft = 10;
constexpr int kListHeight = 60;
constexpr int kMathLimit = 15360;
constexpr std::uint16_t kSampleStatusOff = GuiStatus::kCanFocus;
constexpr std::uint16_t kSampleStatusOn = 4128;

namespace Text {
constexpr std::uint16_t kFourierGroup = 1596;
constexpr std::uint16_t kDefinition = 1587;
constexpr std::uint16_t kFftGroup = 1597;
constexpr std::uint16_t kScaling = 1593;
constexpr std::uint16_t kPositive = 1595;
}  // namespace Text

// The handheld characters of the samples.
const std::string kI = "\xEE\x01";
const std::string kE = "\xEE\x02";
const std::string kPi = "\xEE\x04";
const std::string kInfinity = "\xEE\x05";

RefHandle Txt(const std::string& s) {
    return MthTheBoxMaker().Text(MbString(s.c_str()));
}

RefHandle Row(std::initializer_list<RefHandle> boxes) {
    RefHandle row;
    for (const RefHandle& b : boxes) row = !row.IsSet() ? b : MthTheBoxMaker().JoinRow(row, b);
    return row;
}

RefHandle FourierFormula(int position) {
    MthBoxMaker& m = MthTheBoxMaker();
    RefHandle factor;
    std::string exponent = "xt" + kI;
    switch (position) {
        case 0:
            factor = m.Fraction(Txt("1"), m.Sqrt(Txt("2" + kPi)));
            break;
        case 1:
            exponent = "-xt" + kI;
            break;
        case 3:
            factor = m.Fraction(Txt("1"), Txt("2" + kPi));
            break;
        case 4:
            exponent = "-2" + kPi + "xt" + kI;
            break;
        default:
            break;
    }
    const RefHandle integrand = Row({Txt("f(t)" + kE), m.Power(Txt(exponent))});
    const RefHandle integral =
        m.Integral(integrand, Txt("-" + kInfinity), Txt(kInfinity), Txt("t"));
    const RefHandle head = Txt("F\xED\xE6=");
    return !factor.IsSet() ? Row({head, integral}) : Row({head, factor, integral});
}

RefHandle FftFormula(int position) {
    MthBoxMaker& m = MthTheBoxMaker();
    RefHandle factor;
    if (position == 1) factor = m.Fraction(Txt("1"), m.Sqrt(Txt("N")));
    if (position == 2) factor = m.Fraction(Txt("1"), Txt("N"));
    const RefHandle power = m.Power(m.Fraction(Txt("-2" + kPi + kI + "kn"), Txt("N")));
    const RefHandle summand = Row({Txt("x\xED\xEA" + kE), power});
    const RefHandle sum = m.Sum(summand, Txt("k"), Txt("0"), Txt("N-1"));
    const RefHandle head = Txt("F\xEC\xFE=");
    return !factor.IsSet() ? Row({head, sum}) : Row({head, factor, sum});
}

MthEditBox* SampleBox(GuiObject& dialog, int left, int top, int right) {
    auto* box = new MthEditBox(GuiPoint{std::int16_t(left), std::int16_t(top)},
                               GuiPoint{std::int16_t(right), std::int16_t(top + 20)},
                               MthAlign::kLeft, 0, GuiBorder::kPlainFrame, true, 0, kMathLimit,
                               kMathLimit);
    for (GuiObject* o : {static_cast<GuiObject*>(box), static_cast<GuiObject*>(box->GetEditor())}) {
        if (!o) continue;
        o->RemoveStatus(kSampleStatusOff);
        o->AddStatus(kSampleStatusOn);
    }
    if (MthEditor* editor = box->GetEditor()) editor->SetReadOnly(true);
    dialog.GuiObject::Add(box, false);
    return box;
}

// Gives the box the formula and makes it as high as the formula.
void ShowSample(MthEditBox* box, const RefHandle& formula, int top) {
    if (!box) return;
    box->SetExpression(formula, false);
    const GuiRect f = box->Frame();
    int height = 20;
    if (MthEditor* editor = box->GetEditor()) height = editor->Frame().Height() + 2;
    box->Resize(GuiRect(f.left, std::int16_t(top), f.right, std::int16_t(top + height - 1)));
    if (box->IsShown()) box->Draw();
}

}  // namespace

OsSetupAdvancedFormatDialog::OsSetupAdvancedFormatDialog()
    : OsSetupDialog(OsSetupSize::kFull, kTitle, kButtonLeft, true) {
    const GuiRect c = Client();
    const int x = c.left + 10;
    const int right = c.right - 10;

    auto* fourier =
        new GuiGroupBox(GuiRect(std::int16_t(c.left + 3), std::int16_t(c.top + 4),
                                std::int16_t(c.right - 3), std::int16_t(c.top + 4 + 89)),
                        GuiOsMessageText(Text::kFourierGroup), 0);
    GuiObject::Add(fourier, false);
    GuiPrompt* p = OsSetupPrompt(*this, x, fourier->Frame().top + 7, Text::kDefinition);
    transform_ = OsSetupList(*this, x, p->Frame().bottom + 1, right, kTransformId, kListHeight);
    // Numbered in the order they were added at the front.
    const std::uint16_t transforms[5] = {1590, 1588, 1591, 1589, 1592};
    for (int i = 0; i < 5; ++i)
        OsSetupListAdd(*transform_, GuiOsMessageText(transforms[i]), std::uint16_t(5 - i));
    fourierBox_ = SampleBox(*this, x, transform_->Frame().top + GuiListBox::kHeaderHeight + 4, right);

    auto* fft = new GuiGroupBox(GuiRect(std::int16_t(c.left + 3), std::int16_t(c.top + 94),
                                        std::int16_t(c.right - 3), std::int16_t(c.bottom - 30)),
                                GuiOsMessageText(Text::kFftGroup), 0);
    GuiObject::Add(fft, false);
    p = OsSetupPrompt(*this, x, fft->Frame().top + 7, Text::kScaling);
    fft_ = OsSetupList(*this, x, p->Frame().bottom + 1, right, kFftId, kListHeight);
    const std::uint16_t scalings[3] = {1592, 1588, 1594};
    for (int i = 0; i < 3; ++i)
        OsSetupListAdd(*fft_, GuiOsMessageText(scalings[i]), std::uint16_t(3 - i));
    fftBox_ = SampleBox(*this, x, fft_->Frame().top + GuiListBox::kHeaderHeight + 8, right);

    positive_ = OsSetupCheck(*this, c.left + 5, c.bottom - 28, Text::kPositive, 0);

    const int definition = OsGetFlag35Field(0);
    OsSetupListSelect(transform_, definition >= 0 && definition < 5 ? definition : -1);
    const int scaling = OsGetSetupFlag(kFlagFftScaling);
    OsSetupListSelect(fft_, scaling < 3 ? scaling : -1);
    OsSetupSetChecked(positive_, OsGetFlag35Field(1) != 0);
    ShowFourierSample();
    ShowFftSample();
}

void OsSetupAdvancedFormatDialog::ShowFourierSample() {
    ++fourierBuilds_;
    ShowSample(fourierBox_, FourierFormula(OsSetupListPosition(transform_)),
               transform_->Frame().top + GuiListBox::kHeaderHeight + 4);
}

void OsSetupAdvancedFormatDialog::ShowFftSample() {
    ++fftBuilds_;
    ShowSample(fftBox_, FftFormula(OsSetupListPosition(fft_)),
               fft_->Frame().top + GuiListBox::kHeaderHeight + 8);
}

std::uint16_t OsSetupAdvancedFormatDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kTransformId, GuiItemGroup::kChangedSignal)) {
        ShowFourierSample();
        return 0;
    }
    if (m.type == GuiSignalType(kFftId, GuiItemGroup::kChangedSignal)) {
        ShowFftSample();
        return 0;
    }
    return OsSetupDialog::Message(m);
}

void OsSetupAdvancedFormatDialog::StoreControls() {
    const int definition = OsSetupListPosition(transform_);
    if (definition >= 0) OsSetFlag35Field(0, definition);
    const int scaling = OsSetupListPosition(fft_);
    if (scaling >= 0) OsSetSetupFlag(kFlagFftScaling, std::uint8_t(scaling));
    OsSetFlag35Field(1, OsSetupChecked(positive_) ? 1 : 0);
}

void OsSetupAdvancedFormatDialog::DefaultControls() {
    if (OsSetupListPosition(transform_) != 1) {
        OsSetupListSelect(transform_, 1);
        ShowFourierSample();
    }
    if (OsSetupListPosition(fft_) != 0) {
        OsSetupListSelect(fft_, 0);
        ShowFftSample();
    }
    OsSetupSetChecked(positive_, true);
}

}  // namespace tl
