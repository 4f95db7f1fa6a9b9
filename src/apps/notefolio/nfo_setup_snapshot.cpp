#include "apps/notefolio/nfo_setup_snapshot.h"

#include <cstring>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/var_stream.h"
#include "os/os_version_migration.h"

namespace tl {

namespace {

constexpr const char* kSystemFolder = "system";
constexpr const char* kFlagsName = "StupFLG1";

// The Financial defaults, without a FinSettings: its release would write
// "FinaForm", and neither a new record nor a capture may change it.
void FinancialDefaults(std::uint8_t out[kFinSettingCount]) {
    for (int i = 0; i < kFinMappedSettings; ++i) {
        const FinSettingDefault& d = FinSettingDefaults[i];
        const std::uint8_t negated = d.value == 0 ? 1 : 0;
        if (i <= kFinDaysInYear)
            out[i] = d.polarity == 1 ? d.value : negated;
        else
            out[i] = d.polarity != 0 ? negated : d.value;
    }
    out[kFinOddPeriod] = 2;
    out[kFinDateFormat] = 0;
    out[kFinCopyCommon] = 1;
}

// "FinaForm" read as FinSettings reads it (defaults where it has none).
void LoadFinancial(std::uint8_t out[kFinSettingCount]) {
    FinancialDefaults(out);
    VarInStream in(kFinSettingsName, kFinSettingsFolder, kFinSettingsType);
    AppDataHeader header = FinSettings::MakeFormatBlock();
    header.ReadFrom(in);
    if (in.IsGood()) {
        const int count = in.ReadByte();
        for (int i = 0; i < count && i < kFinSettingCount && in.IsGood(); ++i) {
            const std::uint8_t byte = in.ReadByte();
            if (in.IsGood()) out[i] = byte;
        }
    }
    in.Close();
}

}  // namespace

NfoSetupSnapshot::NfoSetupSnapshot() {
    FinancialDefaults(financial_);
    std::memcpy(flags_, OsGetSetupFlagCache(), kOsSetupFlags1);
}

void NfoSetupSnapshot::Assign(const NfoSetupSnapshot& other) {
    if (&other == this) return;
    version_ = other.version_;
    std::memcpy(flags_, other.flags_, sizeof flags_);
    std::memcpy(financial_, other.financial_, sizeof financial_);
    result_ = 0;
}

bool NfoSetupSnapshot::SameSetup(const NfoSetupSnapshot& other) const {
    return version_ == other.version_ && std::memcmp(flags_, other.flags_, sizeof flags_) == 0 &&
           std::memcmp(financial_, other.financial_, sizeof financial_) == 0;
}

int NfoSetupSnapshot::Capture() {
    LoadFinancial(financial_);
    result_ = std::uint16_t(McsReadBytes(kSystemFolder, kFlagsName, 0, kOsSetupFlags1, flags_));
    return result_;
}

int NfoSetupSnapshot::Apply() {
    {
        FinSettings settings;
        for (int i = 0; i < kFinSettingCount; ++i) settings.Set(i, financial_[i]);
    }
    std::uint8_t stored[kOsSetupFlags1];
    const bool same = McsReadBytes(kSystemFolder, kFlagsName, 0, kOsSetupFlags1, stored) == 0 &&
                      std::memcmp(stored, flags_, kOsSetupFlags1) == 0;
    result_ = same ? 0
                   : std::uint16_t(McsStoreVar(kSystemFolder, kFlagsName, kOsTypeSetupFlags,
                                               kOsSetupFlags1, flags_));
    OsLoadSetupFlags();
    if (version_ < kVersion) OsUpgradeSetupFlags(30004);
    OsLoadSetupFlags();
    return result_;
}

void NfoSetupSnapshot::Write(DataOutStream& out) {
    Capture();
    out.WriteU32(result_);
    out.WriteU32(version_ < kVersion ? kVersion : version_);
    out.Write(flags_, kOsSetupFlags1);
    out.WriteByte(kFinSettingCount);
    out.Write(financial_, kFinSettingCount);
}

bool NfoSetupSnapshot::ReadRecord(DataInStream& in) {
    pending_ = Pending::kNone;
    result_ = std::uint16_t(in.ReadU32());
    version_ = std::uint16_t(in.ReadU32());
    std::uint8_t flags[kOsSetupFlags1];
    in.Read(flags, kOsSetupFlags1);
    if (in.HasError()) return false;
    std::memcpy(flags_, flags, sizeof flags_);
    const int count = in.ReadByte();
    for (int i = 0; i < count && in.IsGood(); ++i) {
        const std::uint8_t byte = in.ReadByte();
        if (i < kFinSettingCount && in.IsGood()) financial_[i] = byte;
    }
    if (in.IsGood()) pending_ = Pending::kCurrent;
    return in.IsGood();
}

bool NfoSetupSnapshot::ReadOldRecord(DataInStream& in) {
    pending_ = Pending::kNone;
    version_ = kOldVersion;
    result_ = std::uint16_t(in.ReadU32());
    std::uint8_t flags[kOsSetupFlags1];
    in.Read(flags, kOsSetupFlags1);
    FinancialDefaults(financial_);
    if (in.HasError()) return false;
    std::memcpy(flags_, flags, sizeof flags_);
    pending_ = Pending::kOld;
    return true;
}

void NfoSetupSnapshot::ApplyRead() {
    const Pending pending = pending_;
    pending_ = Pending::kNone;
    if (pending == Pending::kNone) return;
    Apply();
    if (pending == Pending::kOld) {
        OsUpgradeSetupFlags(20000);
        Capture();
    }
}

void NfoSetupSnapshot::Read(DataInStream& in) {
    if (ReadRecord(in)) ApplyRead();
}

void NfoSetupSnapshot::ReadOld(DataInStream& in) {
    if (ReadOldRecord(in)) ApplyRead();
}

}  // namespace tl
