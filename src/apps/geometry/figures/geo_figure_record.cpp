// The stored record of every figure: type code, the flag words packed into
// two bit groups, then the label. Streams in the PC's byte order carry the
// older form, the flag words themselves, little-endian.
#include <cstdint>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_stream_version.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_byte_order.h"
#include "base/stream_errors.h"

namespace tl {

namespace {

// Bit groups are packed into 16-bit units, high bit first.
constexpr int kBitUnitBytes = 2;

std::uint32_t Bit(std::uint16_t word, int bit) { return (word >> bit) & 1u; }
std::uint32_t Bits(std::uint16_t word, int bit, int n) { return (word >> bit) & ((1u << n) - 1u); }
void Put(std::uint16_t& word, int bit, int n, std::uint32_t value) {
    const auto mask = static_cast<std::uint16_t>(((1u << n) - 1u) << bit);
    word = static_cast<std::uint16_t>((word & ~mask) | ((value << bit) & mask));
}

void WriteLe16(DataOutStream& out, std::uint16_t value) {
    out.WriteByte(static_cast<std::uint8_t>(value & 0xFF));
    out.WriteByte(static_cast<std::uint8_t>(value >> 8));
}

std::uint16_t ReadLe16(DataInStream& in) {
    const std::uint8_t low = in.ReadByte();
    const std::uint8_t high = in.ReadByte();
    return static_cast<std::uint16_t>(low | (high << 8));
}

}  // namespace

void GeoFigure::Write(DataOutStream& out) {
    if (out.HasError()) return;
    out.WriteU32(static_cast<std::uint32_t>(TypeCode()));
    const auto b = static_cast<std::uint16_t>(flagsB_ & ~kGeoBUnstored);
    if (StreamGetNativeOrder()) {
        // The older form keeps "label shown" in flags A bit 12, where the
        // reader takes it from.
        std::uint16_t a = flagsA_;
        Put(a, 12, 1, Bit(b, 5));
        WriteLe16(out, a);
        WriteLe16(out, static_cast<std::uint16_t>(b & ~kGeoBLabelShown));
        WriteLe16(out, flagsC_);
    } else {
        BitWriter& bits = out.Bits();
        bits.SetBlockSize(kBitUnitBytes);
        bits.Put(Bit(flagsA_, 0), 1);
        bits.Put(Bit(flagsA_, 1), 1);
        bits.Put(Bits(flagsA_, 2, 4), 4);
        bits.Put(Bits(flagsA_, 6, 2), 2);
        bits.Put(Bit(flagsA_, 8), 1);
        bits.Put(Bit(b, 6), 1);
        bits.Put(Bit(flagsA_, 10), 1);
        bits.Put(Bit(flagsA_, 11), 1);
        bits.Put(Bit(b, 5), 1);
        bits.Put(Bits(flagsA_, 13, 3), 3);
        bits.Flush();

        bits.SetBlockSize(kBitUnitBytes);
        for (int i = 0; i <= 4; ++i) bits.Put(Bit(b, i), 1);
        bits.Put(0, 1);
        bits.Put(Bit(flagsA_, 9), 1);
        bits.Put(0, 1);  // flags B bits 7 and 8 are never stored
        bits.Put(0, 1);
        bits.Put(Bit(b, 9), 1);
        bits.Put(Bit(b, 10), 1);
        bits.Put(Bit(b, 11), 1);
        bits.Put(Bits(b, 12, 3), 3);
        bits.Put(Bit(b, 15), 1);
        for (int i = 0; i <= 3; ++i) bits.Put(Bit(flagsC_, i), 1);
        bits.Flush();
    }
    GetLabel().WriteTo(out);
}

void GeoFigure::ReadNativeFlags(DataInStream& in, std::uint16_t& a, std::uint16_t& b, std::uint16_t& c) const {
    a = ReadLe16(in);
    b = ReadLe16(in);
    c = ReadLe16(in);
    Put(b, 5, 1, Bit(a, 12));
    a = static_cast<std::uint16_t>(a & ~kGeoANativeLabelShown);
}

void GeoFigure::ReadBitFlags(DataInStream& in, std::uint16_t& a, std::uint16_t& b, std::uint16_t& c) const {
    a = 0;
    b = 0;
    c = 0;
    BitReader& bits = in.Bits();
    bits.SetBlockSize(kBitUnitBytes);
    Put(a, 0, 1, bits.Get(1));
    Put(a, 1, 1, bits.Get(1));
    Put(a, 2, 4, bits.Get(4));
    Put(a, 6, 2, bits.Get(2));
    Put(a, 8, 1, bits.Get(1));
    Put(b, 6, 1, bits.Get(1));
    Put(a, 10, 1, bits.Get(1));
    Put(a, 11, 1, bits.Get(1));
    Put(b, 5, 1, bits.Get(1));
    Put(a, 13, 3, bits.Get(3));
    bits.Reset();

    bits.SetBlockSize(kBitUnitBytes);
    for (int i = 0; i <= 4; ++i) Put(b, i, 1, bits.Get(1));
    bits.Get(1);
    Put(a, 9, 1, bits.Get(1));
    Put(b, 7, 1, bits.Get(1));
    Put(b, 8, 1, bits.Get(1));
    Put(b, 9, 1, bits.Get(1));
    Put(b, 10, 1, bits.Get(1));
    Put(b, 11, 1, bits.Get(1));
    Put(b, 12, 3, bits.Get(3));
    Put(b, 15, 1, bits.Get(1));
    for (int i = 0; i <= 2; ++i) Put(c, i, 1, bits.Get(1));
    const std::uint32_t areaShown = bits.Get(1);
    bits.Reset();
    // Older streams had no room for the area bit: the figure keeps its own.
    Put(c, 3, 1, GeoStreamVersion(in) > 2 ? areaShown : Bit(flagsC_, 3));
}

void GeoFigure::WriteTo(DataOutStream& out) {
    out.WriteU32(static_cast<std::uint32_t>(TypeCode()));
    Write(out);
}

void GeoFigure::ReadFrom(DataInStream& in) {
    beingRead_ = true;
    Read(in);
    beingRead_ = false;
}

void GeoWriteFigureRef(DataOutStream& out, const OsRefHandle& handle) {
    out.WriteObject(static_cast<GeoFigure*>(handle.Get()));
}

void GeoWriteLinkRef(DataOutStream& out, const GeoFigure& owner, const OsRefHandle& handle) {
    if (owner.IsDeleted()) {
        out.WriteObject(nullptr);
        return;
    }
    GeoWriteFigureRef(out, handle);
}

void GeoReadFigureRef(DataInStream& in, OsRefHandle& handle) {
    StoredObject* object = in.ReadObject();
    if (object == nullptr) {
        handle.Release();
        return;
    }
    auto* figure = dynamic_cast<GeoFigure*>(object);
    if (figure == nullptr || figure->IsBeingRead()) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    // Held even when its own record failed, so that its owner frees it.
    handle.Assign(figure);
}

GeoFigure* GeoReadParentRef(DataInStream& in, OsRefHandle& handle) {
    handle.Release();
    StoredObject* object = in.ReadObject();
    if (object == nullptr) return nullptr;
    auto* figure = dynamic_cast<GeoFigure*>(object);
    if (figure == nullptr) {
        in.LatchError(kStreamErrUnknownData);
        return nullptr;
    }
    if (!figure->IsBeingRead()) handle.Assign(figure);
    return figure;
}

void GeoReadLinkRef(DataInStream& in, GeoFigure& owner, OsRefHandle& handle) {
    StoredObject* object = in.ReadObject();
    auto* figure = dynamic_cast<GeoFigure*>(object);
    if (object != nullptr && (figure == nullptr || figure == &owner)) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    if (figure != nullptr && figure->IsBeingRead()) {
        handle.Release();
        owner.pendingLinks_.emplace_back(&handle, figure);
        return;
    }
    handle.Assign(figure);
}

void GeoFigure::HoldPendingLinks() {
    for (auto& [handle, figure] : pendingLinks_) handle->Assign(figure);
    pendingLinks_.clear();
}

void GeoFigure::Read(DataInStream& in) {
    if (in.HasError()) return;
    weightSum_ = 0;
    dependents_.reset();
    pendingLinks_.clear();
    const auto code = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    // A record of another kind is damaged data, never read as this one.
    if (code != TypeCode()) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
    if (StreamIsNoSwap()) {
        ReadNativeFlags(in, a, b, c);
    } else {
        ReadBitFlags(in, a, b, c);
    }
    MbString name;
    // A damaged record changes nothing of the figure.
    if (in.HasError() || name.ReadFrom(in) != 0) return;
    flagsA_ = a;
    flagsB_ = b;
    flagsC_ = c;
    GeoTrimName(*this, name);
}

}  // namespace tl
