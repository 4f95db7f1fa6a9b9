#include "os/os_fin_settings.h"

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/var_stream.h"

namespace tl {

const FinSettingDefault FinSettingDefaults[kFinMappedSettings] = {
    {0, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 1}, {0, 0}, {0, 0},
};

namespace {

bool InRange(int position) {
    return position >= 0 && position < kFinSettingCount;
}

bool IsMapped(int position) {
    return position >= 0 && position < kFinMappedSettings && position != kFinOddPeriod;
}

std::uint8_t Negated(std::uint8_t value) {
    return value == 0 ? 1 : 0;
}

}  // namespace

FinSettings::FinSettings() : name_(kFinSettingsName), folder_(kFinSettingsFolder) {
    ResetToDefaults();
    VarInStream in(name_.Text(), folder_.Text(), kFinSettingsType);
    AppDataHeader header = MakeFormatBlock();
    header.ReadFrom(in);
    if (in.IsGood()) ReadFrom(in);
    in.Close();
}

FinSettings::~FinSettings() {
    // Errors of the output stream (a full memory) leave the stored record as
    // it was; nobody is told.
    VarOutStream out(name_.Text(), folder_.Text(), kFinSettingsType);
    const AppDataHeader header = MakeFormatBlock();
    for (int pass = 0; pass < 2; ++pass) {
        header.WriteTo(out);
        WriteTo(out);
        if (pass == 0) out.Finish();
    }
    out.Close();
}

void FinSettings::ReadFrom(DataInStream& in) {
    const int count = in.ReadByte();
    if (!in.IsGood()) return;
    for (int i = 0; i < count && i < kFinSettingCount; ++i) {
        const std::uint8_t byte = in.ReadByte();
        if (!in.IsGood()) return;
        bytes_[i] = byte;
    }
}

void FinSettings::WriteTo(DataOutStream& out) const {
    out.WriteByte(kFinSettingCount);
    out.Write(bytes_, kFinSettingCount);
}

FinSettings& FinSettings::ResetToDefaults() {
    for (int i = 0; i < kFinMappedSettings; ++i) {
        const FinSettingDefault& d = FinSettingDefaults[i];
        if (i <= kFinDaysInYear)
            bytes_[i] = d.polarity == 1 ? d.value : Negated(d.value);
        else
            bytes_[i] = d.polarity != 0 ? Negated(d.value) : d.value;
    }
    bytes_[kFinOddPeriod] = 2;
    bytes_[kFinDateFormat] = 0;
    bytes_[kFinCopyCommon] = 1;
    return *this;
}

int FinSettings::Get(int position) const {
    return InRange(position) ? bytes_[position] : -1;
}

int FinSettings::Set(int position, int value) {
    if (InRange(position)) bytes_[position] = static_cast<std::uint8_t>(value);
    return position;
}

void FinSettings::Assign(const FinSettings& other) {
    CopyFrom(other);
}

void FinSettings::CopyFrom(const FinSettings& other) {
    if (&other == this) return;
    for (int i = 0; i < kFinSettingCount; ++i) bytes_[i] = other.bytes_[i];
}

AppDataHeader FinSettings::MakeFormatBlock() {
    return AppDataHeader("Financial", "Format", 1, 0);
}

int FinSettingToChoice(int position, int stored) {
    if (!IsMapped(position)) return stored;
    const FinSettingDefault& d = FinSettingDefaults[position];
    return stored == d.value ? d.polarity : Negated(d.polarity);
}

int FinChoiceToSetting(int position, int choice) {
    if (!IsMapped(position)) return choice;
    const FinSettingDefault& d = FinSettingDefaults[position];
    return choice == d.polarity ? d.value : Negated(d.value);
}

int FinSettingsView::Get(int position) const {
    if (!settings_ || !InRange(position)) return -1;
    return FinSettingToChoice(position, settings_->Get(position));
}

void FinSettingsView::Set(int position, int choice) {
    if (!settings_ || !InRange(position)) return;
    settings_->Set(position, FinChoiceToSetting(position, choice));
}

int FinGetSetting(int position) {
    const FinSettings settings;
    return settings.Get(position);
}

int FinSetSetting(int position, int value) {
    FinSettings settings;
    settings.Set(position, value);
    return 1;
}

}  // namespace tl
