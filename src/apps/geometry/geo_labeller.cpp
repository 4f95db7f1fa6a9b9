#include "apps/geometry/geo_labeller.h"

#include <new>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"

namespace tl {

namespace {

// The decimal number that the whole text spells, or -1 (also when it would
// not fit 32 bits).
std::int64_t DecimalOf(const char* text) {
    if (*text == '\0') return -1;
    std::int64_t n = 0;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9') return -1;
        n = n * 10 + (*text - '0');
        if (n > INT32_MAX) return -1;
    }
    return n;
}

bool StartsWith(const MbString& name, const MbString& prefix) {
    const int n = prefix.ByteLength();
    if (name.ByteLength() < n) return false;
    for (int i = 0; i < n; ++i)
        if (name.Text()[i] != prefix.Text()[i]) return false;
    return true;
}

}  // namespace

// --- prefix and counter -------------------------------------------------------

MbString LabelPrefixGenerator::Next() {
    MbString name = prefix_;
    name.Append(MbString::FromInt(counter_));
    if (counter_ < INT32_MAX) ++counter_;
    return name;
}

void LabelPrefixGenerator::Release(const MbString& name) {
    if (name.CharCount() <= prefix_.CharCount() || !StartsWith(name, prefix_)) return;
    const std::int64_t n = DecimalOf(name.Text() + prefix_.ByteLength());
    if (n >= 0 && n == static_cast<std::int64_t>(counter_) - 1) --counter_;
}

void LabelPrefixGenerator::WriteFields(DataOutStream& out) const {
    prefix_.WriteTo(out);
    out.WriteU32(static_cast<std::uint32_t>(counter_));
}

void LabelPrefixGenerator::Write(DataOutStream& out) const {
    out.WriteU32(kKindPrefix);
    WriteFields(out);
}

void LabelPrefixGenerator::Read(DataInStream& in) {
    MbString prefix;
    if (prefix.ReadFrom(in) != 0) return;
    const auto counter = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    prefix_ = prefix;
    counter_ = counter;
}

void LabelCounterGenerator::Release(const MbString& name) {
    LabelPrefixGenerator::Release(name);
    if (counter_ < 1) counter_ = 1;
}

void LabelCounterGenerator::Write(DataOutStream& out) const {
    out.WriteU32(kKindCounter);
    out.WriteU32(static_cast<std::uint32_t>(counter_));
}

void LabelCounterGenerator::Read(DataInStream& in) {
    const auto counter = static_cast<std::int32_t>(in.ReadU32());
    if (!in.HasError()) counter_ = counter;
}

// --- letters ------------------------------------------------------------------

MbString LabelLetterGenerator::NameOf(std::int32_t index) const {
    if (index < range_) {
        const char text[2] = {static_cast<char>(first_ + index), '\0'};
        return MbString(text);
    }
    // Two-letter names never begin with the last letter; every index still
    // gets a name of its own.
    std::int32_t q = index / range_;
    if (q < range_) --q;
    MbString name = NameOf(q);
    name.Append(NameOf(index % range_));
    return name;
}

MbString LabelLetterGenerator::Next() {
    MbString name = NameOf(index_);
    if (index_ < INT32_MAX) ++index_;
    return name;
}

void LabelLetterGenerator::Release(const MbString& name) {
    if (index_ > 0 && MbString::Equals(name, NameOf(index_ - 1)) != 0) --index_;
}

void LabelLetterGenerator::Write(DataOutStream& out) const {
    out.WriteU32(kKindLetter);
    out.WriteU32(static_cast<std::uint32_t>(index_));
    out.WriteByte(first_);
    out.WriteU32(static_cast<std::uint32_t>(range_));
}

void LabelLetterGenerator::Read(DataInStream& in) {
    const auto index = static_cast<std::int32_t>(in.ReadU32());
    const std::uint8_t first = in.ReadByte();
    const auto range = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    if (index < 0 || first == 0 || range < 2 || range > 256 - first) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    index_ = index;
    first_ = first;
    range_ = range;
}

// --- the labeller ---------------------------------------------------------------

std::unique_ptr<LabelGenerator> GeoLabeller::DefaultFor(int index) {
    switch (index) {
        case 1: return std::make_unique<LabelLetterGenerator>('r', 6);
        case 2: return std::make_unique<LabelLetterGenerator>('A', 26);
        case 3: return std::make_unique<LabelPrefixGenerator>("L");
        case 4: return std::make_unique<LabelPrefixGenerator>("C");
        case 5: return std::make_unique<LabelPrefixGenerator>("u");
        case 6: return std::make_unique<LabelPrefixGenerator>("x");
        case 7: return std::make_unique<LabelPrefixGenerator>("y");
        case 8: return std::make_unique<LabelCounterGenerator>();
        default: return std::make_unique<LabelPrefixGenerator>("v");
    }
}

GeoLabeller::GeoLabeller() {
    for (int i = 0; i < kSlots; ++i) slots_[static_cast<std::size_t>(i)] = DefaultFor(i);
}

MbString GeoLabeller::GetLabel(int kind) {
    const int slot = kind >= 1 && kind <= 8 ? kind : kSlotDefault;
    return Slot(slot).Next();
}

MbString GeoLabeller::Next() { return Slot(kSlotDefault).Next(); }

void GeoLabeller::Release(const MbString& name) {
    for (int i = 0; i < kSlots; ++i)
        if (i != kSlotX && i != kSlotY) Slot(i).Release(name);
}

void GeoLabeller::Reset() {
    for (int i = 0; i < kSlots; ++i)
        if (i != kSlotX && i != kSlotY) Slot(i).Reset();
}

void GeoLabeller::Write(DataOutStream& out) const {
    out.WriteU32(kKindLabeller);
    for (const auto& slot : slots_) slot->Write(out);
}

void GeoLabeller::Read(DataInStream& in) {
    if (in.HasError()) return;
    in.ReadU32();
    ReadBody(in, 0);
}

void GeoLabeller::ReadBody(DataInStream& in, int depth) {
    if (in.HasError()) return;
    // Every slot starts from its default: a record that fails part way, or
    // names a kind nobody knows, leaves working generators behind.
    for (int i = 0; i < kSlots; ++i) slots_[static_cast<std::size_t>(i)] = DefaultFor(i);
    // Streams of the first two versions stored no plain-number generator.
    const std::uint16_t version = in.SwapMode(0);
    in.SwapMode(version);
    const int records = version < 3 ? kSlots - 1 : kSlots;
    for (int i = 0; i < records && in.IsGood(); ++i) {
        const std::uint32_t kind = in.ReadU32();
        if (in.HasError()) return;
        std::unique_ptr<LabelGenerator> generator;
        switch (kind) {
            case kKindPrefix: generator = std::make_unique<LabelPrefixGenerator>(""); break;
            case kKindLetter: generator = std::make_unique<LabelLetterGenerator>('A', 26); break;
            case kKindCounter: generator = std::make_unique<LabelCounterGenerator>(); break;
            case kKindLabeller:
                if (depth > 0) {
                    in.LatchError(kStreamErrUnknownData);
                    return;
                }
                {
                    auto nested = std::make_unique<GeoLabeller>();
                    nested->ReadBody(in, depth + 1);
                    if (in.HasError()) return;
                    slots_[static_cast<std::size_t>(i)] = std::move(nested);
                }
                continue;
            default: continue;  // the slot keeps its default generator
        }
        generator->Read(in);
        if (in.HasError()) return;
        slots_[static_cast<std::size_t>(i)] = std::move(generator);
    }
}

}  // namespace tl
