#include "apps/financial/fin_page_data.h"

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "os/os_fin_settings.h"

namespace tl {

std::int32_t FinFieldValueLimit(std::int32_t id) {
    return id == kFinCashField ? kFinMaxCashValues : 1;
}

void FinPageData::BuildFields(const FinFieldSpec* table) {
    if (hasFields_ || table == nullptr) return;
    hasFields_ = true;
    for (const FinFieldSpec* e = table; e->id != -1; ++e) fields_.push_back({e->id, {}});
}

void FinPageData::BuildSettings(const FinSettingSpec* table) {
    if (hasSettings_ || table == nullptr) return;
    hasSettings_ = true;
    const FinSettings stored;
    for (const FinSettingSpec* e = table; e->position != -1; ++e)
        settings_.push_back({e->position, stored.Get(e->position)});
}

std::int32_t FinPageData::IdAt(int index) const {
    return index >= 0 && index < FieldCount() ? fields_[index].id : -1;
}

FinPageData::Field* FinPageData::FindField(std::int32_t id) {
    for (Field& f : fields_)
        if (f.id == id) return &f;
    return nullptr;
}

const FinPageData::Field* FinPageData::FindField(std::int32_t id) const {
    return const_cast<FinPageData*>(this)->FindField(id);
}

const FinPageData::SettingEntry* FinPageData::FindSetting(std::int32_t position) const {
    for (const SettingEntry& s : settings_)
        if (s.position == position) return &s;
    return nullptr;
}

int FinPageData::SetValues(std::int32_t id, const BcdReal* values, int count) {
    Field* f = FindField(id);
    if (f == nullptr) return -1;
    if (count < 0 || values == nullptr) count = 0;
    f->values.assign(values, values + count);
    return 0;
}

void FinPageData::ClearValues(std::int32_t id) {
    if (Field* f = FindField(id)) f->values.clear();
}

const BcdReal* FinPageData::FirstValue(std::int32_t id) const {
    const Field* f = FindField(id);
    return f != nullptr && !f->values.empty() ? &f->values.front() : nullptr;
}

std::int32_t FinPageData::Setting(std::int32_t position) const {
    const SettingEntry* s = FindSetting(position);
    return s != nullptr ? s->value : -1;
}

void FinPageData::SetSetting(std::int32_t position, std::int32_t value) {
    for (SettingEntry& s : settings_) {
        if (s.position != position) continue;
        s.value = value;
        FinSetSetting(position, value);
        return;
    }
}

void FinPageData::WriteSettingsToStore() const {
    if (settings_.empty()) return;
    FinSettings stored;
    for (const SettingEntry& s : settings_) stored.Set(s.position, s.value);
}

void FinPageData::ClearAll() {
    for (Field& f : fields_) f.values.clear();
    if (settings_.empty()) return;
    const FinSettings stored;
    for (SettingEntry& s : settings_) s.value = stored.Get(s.position);
}

void FinPageData::CopyCommonFrom(const FinPageData& other) {
    for (const Field& theirs : other.fields_)
        if (Field* mine = FindField(theirs.id)) mine->values = theirs.values;
}

void FinPageData::ReadFrom(DataInStream& in) {
    std::vector<Field> fields;
    std::vector<SettingEntry> settings;
    const auto bad = [&in] { in.LatchError(kStreamErrUnknownData); };
    // The stored counts include the end entry, so 0 is never written.
    const std::uint32_t n = in.ReadU32();
    if (!in.IsGood()) return;
    if (n == 0 || n > kFinMaxFieldEntries + 1u) return bad();
    for (std::uint32_t i = 1; i < n; ++i) {
        const std::int32_t id = static_cast<std::int32_t>(in.ReadU32());
        const std::uint32_t k = in.ReadU32();
        if (!in.IsGood()) return;
        if (id < 0 || id > kFinMaxFieldId) return bad();
        if (k > static_cast<std::uint32_t>(FinFieldValueLimit(id))) return bad();
        Field f{id, std::vector<BcdReal>(k)};
        for (BcdReal& v : f.values) in.ReadBcd(v);
        if (!in.IsGood()) return;
        fields.push_back(std::move(f));
    }
    const std::uint32_t m = in.ReadU32();
    if (!in.IsGood()) return;
    if (m == 0 || m > kFinSettingCount + 1u) return bad();
    for (std::uint32_t i = 1; i < m; ++i) {
        const std::int32_t position = static_cast<std::int32_t>(in.ReadU32());
        const std::int32_t value = static_cast<std::int32_t>(in.ReadU32());
        if (!in.IsGood()) return;
        if (position < 0 || position >= kFinSettingCount) return bad();
        settings.push_back({position, value});
    }
    // A record whose page was never shown has neither array.
    hasFields_ = n > 1;
    hasSettings_ = m > 1;
    fields_ = std::move(fields);
    settings_ = std::move(settings);
}

void FinPageData::WriteTo(DataOutStream& out) const {
    out.WriteU32(static_cast<std::uint32_t>(fields_.size() + 1));
    for (const Field& f : fields_) {
        out.WriteU32(static_cast<std::uint32_t>(f.id));
        out.WriteU32(static_cast<std::uint32_t>(f.values.size()));
        for (const BcdReal& v : f.values) out.WriteBcd(v);
    }
    out.WriteU32(static_cast<std::uint32_t>(settings_.size() + 1));
    for (const SettingEntry& s : settings_) {
        out.WriteU32(static_cast<std::uint32_t>(s.position));
        out.WriteU32(static_cast<std::uint32_t>(s.value));
    }
}

}  // namespace tl
