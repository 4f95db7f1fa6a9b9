#include "apps/notefolio/nfo_setup_snapshot.h"

#include <cstring>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "os/os_version_migration.h"

namespace tl {

namespace {

constexpr const char* kSystemFolder = "system";
constexpr const char* kFlagsName = "StupFLG1";

// Loading the settings writes them back when released, with the same bytes.
void LoadFinancial(std::uint8_t out[kFinSettingCount]) {
    FinSettings settings;
    for (int i = 0; i < kFinSettingCount; ++i) out[i] = std::uint8_t(settings.Get(i));
}

// The Financial defaults; the stored settings are put back before the
// loaded record is released, so it writes back what it read.
void FinancialDefaults(std::uint8_t out[kFinSettingCount]) {
    FinSettings settings;
    std::uint8_t stored[kFinSettingCount];
    for (int i = 0; i < kFinSettingCount; ++i) stored[i] = std::uint8_t(settings.Get(i));
    settings.ResetToDefaults();
    for (int i = 0; i < kFinSettingCount; ++i) {
        out[i] = std::uint8_t(settings.Get(i));
        settings.Set(i, stored[i]);
    }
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

void NfoSetupSnapshot::Read(DataInStream& in) {
    result_ = std::uint16_t(in.ReadU32());
    version_ = std::uint16_t(in.ReadU32());
    std::uint8_t flags[kOsSetupFlags1];
    in.Read(flags, kOsSetupFlags1);
    if (in.HasError()) return;
    std::memcpy(flags_, flags, sizeof flags_);
    const int count = in.ReadByte();
    for (int i = 0; i < count && in.IsGood(); ++i) {
        const std::uint8_t byte = in.ReadByte();
        if (i < kFinSettingCount && in.IsGood()) financial_[i] = byte;
    }
    if (in.IsGood()) Apply();
}

void NfoSetupSnapshot::ReadOld(DataInStream& in) {
    version_ = kOldVersion;
    result_ = std::uint16_t(in.ReadU32());
    std::uint8_t flags[kOsSetupFlags1];
    in.Read(flags, kOsSetupFlags1);
    FinancialDefaults(financial_);
    if (in.HasError()) return;
    std::memcpy(flags_, flags, sizeof flags_);
    Apply();
    OsUpgradeSetupFlags(20000);
    Capture();
}

}  // namespace tl
