// NfoSetupSnapshot: the handheld set-up that a notebook was written under
// (set-up flags 0 to 39 and the financial formats), stored in the document
// and applied again when the document is read.
#pragma once

#include <cstdint>

#include "base/setup_flags.h"
#include "os/os_fin_settings.h"

namespace tl {

class DataInStream;
class DataOutStream;

class NfoSetupSnapshot {
public:
    static constexpr std::uint16_t kVersion = 4;
    // Records of the older form (no version, no financial block).
    static constexpr std::uint16_t kOldVersion = 3;

    // Financial defaults, version 4, the flags of the OS flag cache.
    NfoSetupSnapshot();

    void Assign(const NfoSetupSnapshot& other);
    // Takes the handheld's present set-up; the read's code (also the result).
    int Capture();
    // Puts the record into the handheld; the write's code (also the result).
    int Apply();
    // Captures first, so the record stored is always the present set-up.
    void Write(DataOutStream& out);
    // Read and apply what they read.
    void Read(DataInStream& in);
    void ReadOld(DataInStream& in);
    // Read only; the handheld is changed by ApplyRead, once whatever the
    // record came with has read too. False with the stream in error.
    bool ReadRecord(DataInStream& in);
    bool ReadOldRecord(DataInStream& in);
    // Applies the record last read (older records are upgraded and captured
    // again); nothing when none is waiting.
    void ApplyRead();

    std::uint16_t Version() const { return version_; }
    void SetVersion(std::uint16_t version) { version_ = version; }
    std::uint16_t Result() const { return result_; }
    const std::uint8_t* Flags() const { return flags_; }
    std::uint8_t* Flags() { return flags_; }
    const std::uint8_t* FinancialBytes() const { return financial_; }
    bool SameSetup(const NfoSetupSnapshot& other) const;

private:
    enum class Pending : std::uint8_t { kNone, kCurrent, kOld };

    std::uint8_t financial_[kFinSettingCount] = {};
    std::uint8_t flags_[kOsSetupFlags1] = {};
    std::uint16_t version_ = kVersion;
    std::uint16_t result_ = 0;
    Pending pending_ = Pending::kNone;
};

}  // namespace tl
