#include "numbers/sh_memory_map.h"

#include <cstring>

#include "numbers/sh_decimal_unit.h"

namespace tl {
namespace {

enum class Region : std::uint8_t { None, Image, WorkRam, Unit, Window, Pointer };

// Where an access of some bytes lands: the host bytes behind it and, for the
// unit and windows, which register or window.
struct Place {
    Region region = Region::None;
    std::uint8_t* p = nullptr;
    std::uint32_t offset = 0;  // from the start of the region or window
    std::uint32_t size = 0;    // of the window
};

// Offset of [address, address + bytes) inside [base, base + size), or -1.
std::int64_t Inside(std::uint32_t address, std::uint32_t bytes, std::uint32_t base,
                    std::uint32_t size) {
    std::uint32_t off = address - base;
    return (off < size && bytes <= size - off) ? std::int64_t{off} : -1;
}

Place Resolve(ShMachine& m, std::uint32_t address, std::uint32_t bytes) {
    Place at;
    std::int64_t off;
    if (address - kShWindowBase < kShWindowCount * kShWindowStride) {
        std::uint32_t w = (address - kShWindowBase) / kShWindowStride;
        const ShOperandWindow& win = m.windows[w];
        off = Inside(address, bytes, kShWindowBase + w * kShWindowStride, win.size);
        if (!win.base || off < 0) return at;
        at.region = w == kShPointerWindow ? Region::Pointer : Region::Window;
        at.p = win.base + off;
        at.size = win.size;
    } else if ((off = Inside(address, bytes, kShWorkRamBase, kShWorkRamSize)) >= 0) {
        at.region = Region::WorkRam;
        at.p = m.workRam + off;
    } else if ((off = Inside(address, bytes, kShUnitBase, sizeof m.unit.reg)) >= 0) {
        // The unit's registers are whole hardware words: no unaligned access.
        if (off % bytes) return at;
        at.region = Region::Unit;
        at.p = reinterpret_cast<std::uint8_t*>(m.unit.reg) + off;
    } else if ((off = Inside(address, bytes, kShImageBase, m.imageSize)) >= 0) {
        at.region = Region::Image;
        at.p = m.image + off;
    } else {
        return at;
    }
    at.offset = static_cast<std::uint32_t>(off);
    return at;
}

std::uint32_t BigEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

void PutBigEndian(std::uint8_t* p, int bytes, std::uint32_t v) {
    for (int i = bytes - 1; i >= 0; --i, v >>= 8) p[i] = static_cast<std::uint8_t>(v);
}

std::uint32_t Native(const std::uint8_t* p, int bytes) {
    if (bytes == 4) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    if (bytes == 2) {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    return *p;
}

void PutNative(std::uint8_t* p, int bytes, std::uint32_t v) {
    if (bytes == 4) {
        std::memcpy(p, &v, 4);
    } else if (bytes == 2) {
        auto h = static_cast<std::uint16_t>(v);
        std::memcpy(p, &h, 2);
    } else {
        *p = static_cast<std::uint8_t>(v);
    }
}

// The stack word an R15-based access reaches, or null after a fault.
std::uint32_t* StackWord(ShMachine& m, std::uint32_t address) {
    if (address >= kShStackSize) {
        ShRaiseFault(m, ShFault::Access, address);
        return nullptr;
    }
    return &m.stack[address / 4];
}

// Narrower accesses through R15 (the routines make none) use the word's low bits.
std::uint32_t ReadStack(ShMachine& m, std::uint32_t address, std::uint32_t mask) {
    std::uint32_t* w = StackWord(m, address);
    return w ? *w & mask : 0;
}

void WriteStack(ShMachine& m, std::uint32_t address, std::uint32_t mask, std::uint32_t value) {
    if (std::uint32_t* w = StackWord(m, address)) *w = (*w & ~mask) | (value & mask);
}

Place ResolveOrFault(ShMachine& m, std::uint32_t address, std::uint32_t bytes) {
    Place at = Resolve(m, address, bytes);
    if (at.region == Region::None) ShRaiseFault(m, ShFault::Access, address);
    return at;
}

// Resolves a write; the image is read-only.
Place ResolveWrite(ShMachine& m, std::uint32_t address, std::uint32_t bytes) {
    Place at = ResolveOrFault(m, address, bytes);
    if (at.region == Region::Image) {
        ShRaiseFault(m, ShFault::ImageWrite, address);
        at.region = Region::None;
    }
    return at;
}

enum UnitRegister { kControl, kOperandA, kOperandB, kResult };

}  // namespace

void ShRaiseFault(ShMachine& m, ShFault fault, std::uint32_t address) {
    if (m.fault != ShFault::None) return;
    m.fault = fault;
    m.faultAddress = address;
}

std::uint32_t ShRead32(ShMachine& m, std::uint32_t address, int baseRegister) {
    if (baseRegister == kShStackRegister) return ReadStack(m, address, 0xFFFFFFFF);
    Place at = ResolveOrFault(m, address, 4);
    switch (at.region) {
        case Region::Image:
        case Region::WorkRam:
        case Region::Window:
            return BigEndian(at.p, 4);
        case Region::Unit:
        case Region::Pointer:
            return Native(at.p, 4);
        case Region::None:
            break;
    }
    return 0;
}

std::uint32_t ShRead16(ShMachine& m, std::uint32_t address, int baseRegister) {
    if (baseRegister == kShStackRegister) return ReadStack(m, address, 0xFFFF);
    Place at = ResolveOrFault(m, address, 2);
    switch (at.region) {
        case Region::Image:
        case Region::WorkRam:
            return BigEndian(at.p, 2);
        case Region::Window:
        case Region::Unit:
        case Region::Pointer:
            return Native(at.p, 2);
        case Region::None:
            break;
    }
    return 0;
}

std::uint32_t ShRead8(ShMachine& m, std::uint32_t address, int baseRegister, ShByteForm form) {
    if (baseRegister == kShStackRegister) return ReadStack(m, address, 0xFF);
    Place at = ResolveOrFault(m, address, 1);
    if (at.region == Region::None) return 0;
    if (at.region == Region::Window && form == ShByteForm::Indexed) {
        if (at.offset + 1 >= at.size) {
            ShRaiseFault(m, ShFault::Access, address + 1);
            return 0;
        }
        return at.p[1];
    }
    return *at.p;
}

void ShWrite32(ShMachine& m, std::uint32_t address, int baseRegister, std::uint32_t value) {
    if (baseRegister == kShStackRegister) return WriteStack(m, address, 0xFFFFFFFF, value);
    Place at = ResolveWrite(m, address, 4);
    switch (at.region) {
        case Region::WorkRam:
        case Region::Window:
            PutBigEndian(at.p, 4, value);
            break;
        case Region::Unit: {
            ShDecimalUnit& unit = m.unit;
            unsigned reg = at.offset / 4;
            if (reg == kOperandA || reg == kOperandB) unit.reg[kControl] = 0;
            unit.reg[reg] = value;
            if (reg == kControl) ShDecimalUnitRun(unit);
            break;
        }
        case Region::Pointer:
            PutNative(at.p, 4, value);
            break;
        case Region::Image:
        case Region::None:
            break;
    }
}

void ShWrite16(ShMachine& m, std::uint32_t address, int baseRegister, std::uint32_t value) {
    if (baseRegister == kShStackRegister) return WriteStack(m, address, 0xFFFF, value);
    Place at = ResolveWrite(m, address, 2);
    switch (at.region) {
        case Region::WorkRam:
            PutBigEndian(at.p, 2, value);
            break;
        case Region::Unit:
            if (at.offset == 0) {
                m.unit.reg[kControl] = value & 0xFFFF;
                ShDecimalUnitRun(m.unit);
            } else {
                PutNative(at.p, 2, value);
            }
            break;
        case Region::Window:
        case Region::Pointer:
            PutNative(at.p, 2, value);
            break;
        case Region::Image:
        case Region::None:
            break;
    }
}

void ShWrite8(ShMachine& m, std::uint32_t address, int baseRegister, std::uint32_t value,
              ShByteForm form) {
    if (baseRegister == kShStackRegister) return WriteStack(m, address, 0xFF, value);
    Place at = ResolveWrite(m, address, 1);
    if (at.region == Region::None) return;
    if (at.region == Region::Window && form == ShByteForm::Indexed) {
        // The addressed byte keeps its value.
        if (at.offset + 1 >= at.size) return ShRaiseFault(m, ShFault::Access, address + 1);
        at.p[1] = static_cast<std::uint8_t>(value);
        return;
    }
    *at.p = static_cast<std::uint8_t>(value);
}

std::uint32_t ShReadRaw(ShMachine& m, std::uint32_t address, int bytes) {
    Place at = ResolveOrFault(m, address, bytes);
    return at.region == Region::None ? 0 : Native(at.p, bytes);
}

void ShWriteRaw(ShMachine& m, std::uint32_t address, int bytes, std::uint32_t value) {
    Place at = ResolveWrite(m, address, bytes);
    if (at.region != Region::None) PutNative(at.p, bytes, value);
}

namespace {

std::uint32_t ReadImage(ShMachine& m, std::uint32_t address, int bytes) {
    std::int64_t off = Inside(address, bytes, kShImageBase, m.imageSize);
    if (off < 0) {
        ShRaiseFault(m, ShFault::Access, address);
        return 0;
    }
    return BigEndian(m.image + off, bytes);
}

}  // namespace

std::uint32_t ShLoadLiteral(ShMachine& m, std::uint32_t address) {
    return ReadImage(m, address, 4);
}

std::uint32_t ShLoadLiteral16(ShMachine& m, std::uint32_t address) {
    return ReadImage(m, address, 2);
}

std::uint32_t ShFetch(ShMachine& m, std::uint32_t pc) {
    return ReadImage(m, pc, 2);
}

}  // namespace tl
