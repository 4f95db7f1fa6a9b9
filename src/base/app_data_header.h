// AppDataHeader: the 26-byte header that application-data variables begin
// with: the field sizes 12 and 8, two format bytes (1, 0), the application
// name and the data name each NUL-padded to its field (no terminator when it
// fills it), and two version bytes. Reading checks the stored names against
// the header's own unless checking is switched off; the owner compares the
// version bytes afterwards.
#pragma once

#include <cstdint>

#include "base/mb_string.h"

namespace tl {

class DataInStream;
class DataOutStream;

class AppDataHeader {
public:
    static constexpr int kAppNameBytes = 12;
    static constexpr int kDataNameBytes = 8;
    static constexpr int kStoredBytes = 26;

    AppDataHeader(const char* appName, const char* dataName, std::uint8_t version1,
                  std::uint8_t version2);

    // A name over its field is cut to one character fewer than the field.
    void CutNames();
    // The 26 bytes, or 1509 (nothing written) when a name is over its field.
    std::int32_t Encode(std::uint8_t out[kStoredBytes]) const;
    // With a device error nothing is written; an oversized name sets 1509
    // (not latched).
    void WriteTo(DataOutStream& out) const;
    // A field size over 12 or 8 latches 1509; a stored name other than the
    // header's sets 51 while checking; otherwise the header takes the fields.
    void ReadFrom(DataInStream& in);

    const MbString& AppName() const { return appName_; }
    const MbString& DataName() const { return dataName_; }
    std::uint8_t Format1() const { return format1_; }
    std::uint8_t Format2() const { return format2_; }
    std::uint8_t Version1() const { return version1_; }
    std::uint8_t Version2() const { return version2_; }
    void SetChecking(bool on) { check_ = on; }

private:
    MbString appName_;
    MbString dataName_;
    std::uint8_t format1_ = 1;
    std::uint8_t format2_ = 0;
    std::uint8_t version1_;
    std::uint8_t version2_;
    bool check_ = true;
};

}  // namespace tl
