// The nine financial setting bytes and their stored record "FinaForm" in the
// "system" folder. There is no cached copy: every user constructs a short-lived
// FinSettings (which loads the variable) and its destruction writes the record
// back, so the variable is the only state.
#pragma once

#include <cstdint>

#include "base/app_data_header.h"
#include "base/mb_string.h"

namespace tl {

class DataInStream;
class DataOutStream;

// Setting positions.
enum FinSettingPosition : int {
    kFinPaymentDate = 0,     // 0 end of period, 1 beginning
    kFinDaysInYear = 1,      // 0 365 days, 1 360 days
    kFinOddPeriod = 2,       // 0 compound, 1 simple, 2 off
    kFinCompounding = 3,     // 0 annual, 1 semi-annual
    kFinBondInterval = 4,    // 0 date, 1 term
    kFinProfitKind = 5,      // 0 amount, 1 ratio
    kFinBreakEvenValue = 6,  // 0 quantity, 1 sales
    kFinDateFormat = 7,      // 0 MM/DD/YYYY, 1 DD/MM/YYYY, 2 YYYY/MM/DD
    kFinCopyCommon = 8,      // 0 off, 1 on
};
inline constexpr int kFinSettingCount = 9;

inline constexpr const char* kFinSettingsName = "FinaForm";
inline constexpr const char* kFinSettingsFolder = "system";
inline constexpr std::uint8_t kFinSettingsType = 78;

// {polarity, default} of positions 0-6; positions 2, 7 and 8 are never mapped.
struct FinSettingDefault {
    std::uint8_t polarity;
    std::uint8_t value;
};
inline constexpr int kFinMappedSettings = 7;
extern const FinSettingDefault FinSettingDefaults[kFinMappedSettings];

class FinSettings {
public:
    // Defaults, then the stored record when "FinaForm" can be read.
    FinSettings();
    // Writes the whole record back (creating the variable when missing).
    ~FinSettings();
    FinSettings(const FinSettings&) = delete;
    FinSettings& operator=(const FinSettings&) = delete;

    // Count byte c, then min(c, 9) bytes while the stream stays good.
    void ReadFrom(DataInStream& in);
    // The byte 9, then the nine settings.
    void WriteTo(DataOutStream& out) const;
    FinSettings& ResetToDefaults();

    // The byte, or -1 outside 0-8.
    int Get(int position) const;
    // Stores the low byte when 0 <= position <= 8; returns the position.
    int Set(int position, int value);
    void Assign(const FinSettings& other);
    void CopyFrom(const FinSettings& other);

    static AppDataHeader MakeFormatBlock();

private:
    std::uint8_t bytes_[kFinSettingCount];
    MbString name_;
    MbString folder_;
};

// Choice-index access to the settings of a FinSettings, as the dialogs show them.
class FinSettingsView {
public:
    void Attach(FinSettings* settings) { settings_ = settings; }
    // The choice index, or -1 outside 0-8 or when nothing is attached.
    int Get(int position) const;
    // Stores the setting of a choice index; ignored outside 0-8.
    void Set(int position, int choice);

private:
    FinSettings* settings_ = nullptr;
};

int FinSettingToChoice(int position, int stored);
int FinChoiceToSetting(int position, int choice);

// Each loads "FinaForm", acts and writes it back.
int FinGetSetting(int position);  // -1 outside 0-8
int FinSetSetting(int position, int value);  // always 1

}  // namespace tl
