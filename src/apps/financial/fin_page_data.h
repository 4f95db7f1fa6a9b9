// One calculation record of the Financial window's history: the values of its
// page's fields and its own copy of the page's financial settings.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/bcd_types.h"

namespace tl {

class DataInStream;
class DataOutStream;

// Row of a page's field table: {field id, label text (null for the day and
// year parts of a date), help message (0 for none)}; a table ends with id -1.
struct FinFieldSpec {
    std::int32_t id;
    const char* label;
    std::int32_t help;
};

// Row of a page's setting table; a table ends with position -1. The lists are
// in choice order and end with null.
struct FinSettingSpec {
    std::int32_t position;
    const char* const* shortLabels;
    const char* label;
    const char* const* choices;
};

// The field whose values come from a list (up to 80); every other field
// holds one value or none.
inline constexpr std::int32_t kFinCashField = 10;
inline constexpr std::int32_t kFinMaxCashValues = 80;
// Stored records are checked against these before anything is kept.
inline constexpr std::int32_t kFinMaxFieldId = 63;
inline constexpr std::int32_t kFinMaxFieldEntries = 64;

std::int32_t FinFieldValueLimit(std::int32_t id);

class FinPageData {
public:
    struct Field {
        std::int32_t id;
        std::vector<BcdReal> values;
    };
    struct SettingEntry {
        std::int32_t position;
        std::int32_t value;
    };

    FinPageData() = default;
    virtual ~FinPageData() = default;

    // Only while the array is absent.
    void BuildFields(const FinFieldSpec* table);
    // Only while the array is absent; values from the stored settings.
    void BuildSettings(const FinSettingSpec* table);

    bool HasFields() const { return hasFields_; }
    bool HasSettings() const { return hasSettings_; }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    std::int32_t IdAt(int index) const;
    Field* FindField(std::int32_t id);
    const Field* FindField(std::int32_t id) const;
    const SettingEntry* FindSetting(std::int32_t position) const;

    // -1 when the record has no such field.
    int SetValues(std::int32_t id, const BcdReal* values, int count);
    void ClearValues(std::int32_t id);
    // The first value, or null when the field is absent or empty.
    const BcdReal* FirstValue(std::int32_t id) const;

    // -1 when absent.
    std::int32_t Setting(std::int32_t position) const;
    // Also stored in the financial settings, when the record has the position.
    void SetSetting(std::int32_t position, std::int32_t value);
    void WriteSettingsToStore() const;
    void ClearAll();
    void CopyCommonFrom(const FinPageData& other);

    // Field count + 1, the fields, setting count + 1, the settings. A count,
    // id or position out of range latches 1509 and keeps nothing.
    virtual void ReadFrom(DataInStream& in);
    virtual void WriteTo(DataOutStream& out) const;

private:
    bool hasFields_ = false;
    bool hasSettings_ = false;
    std::vector<Field> fields_;
    std::vector<SettingEntry> settings_;
};

}  // namespace tl
