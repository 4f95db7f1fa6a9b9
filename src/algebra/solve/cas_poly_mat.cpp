#include "algebra/solve/cas_poly_mat.h"

#include "base/mcs_list.h"
#include "base/mcs_status.h"
#include "base/mcs_store.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"

namespace tl {

namespace {

BcdComplex FromElement(const std::uint8_t* bytes, std::uint32_t size) {
    BcdComplex z{};
    z.re = OsRealFromBytes(bytes);
    if (size >= kCasComplexBytes)
        z.im = OsRealFromBytes(bytes + kOsRealBytes);
    else
        BcdMakeZero(z.im);
    return z;
}

int ReadElement(McsAddr address, std::uint32_t size, BcdComplex* out) {
    if (size != kOsRealBytes && size != kCasComplexBytes) return kMcsErrElemSize;
    const std::uint8_t* bytes = McsPtr(address, size);
    if (!bytes) return kMcsErrElemRange;
    *out = FromElement(bytes, size);
    return kMcsOk;
}

// The bytes and kind a value is written with, given the element's size now.
std::uint32_t EncodeElement(const BcdComplex& z, std::uint32_t oldSize,
                            std::uint8_t out[kCasComplexBytes], int* kind) {
    BcdReal im = z.im;
    const bool complex = oldSize >= kCasComplexBytes || BcdIsZeroTest(im) != kBcdYes;
    OsRealToBytes(z.re, out);
    if (!complex) {
        *kind = kMcsKindReal;
        return kOsRealBytes;
    }
    OsRealToBytes(z.im, out + kOsRealBytes);
    *kind = kMcsKindComplex;
    return kCasComplexBytes;
}

}  // namespace

int CasPolyListPass::Get(int index, BcdComplex* out) const {
    std::uint32_t size = 0;
    McsAddr address = 0;
    int kind = 0;
    if (int r = list_.GetElement(index, &size, &address, &kind)) return r;
    return ReadElement(address, size, out);
}

int CasPolyListPass::Put(int index, const BcdComplex& z) {
    std::uint32_t size = 0;
    McsAddr address = 0;
    int kind = 0;
    if (int r = list_.GetElement(index, &size, &address, &kind)) return r;
    std::uint8_t bytes[kCasComplexBytes];
    const std::uint32_t length = EncodeElement(z, size, bytes, &kind);
    return list_.SetElement(length, index, kind, bytes);
}

int CasPolyListPass::GetShort(int index) const {
    std::uint8_t word[2] = {};
    int kind = 0;
    if (list_.ReadElement(2, index, &kind, word) != kMcsOk) return 0;
    return static_cast<std::int16_t>(word[0] | (word[1] << 8));
}

int CasPolyListGet(const char* folder, const char* name, int index, BcdComplex* out) {
    return CasPolyListPass(folder, name).Get(index, out);
}

int CasPolyListPut(const char* folder, const char* name, int index, const BcdComplex& z) {
    return CasPolyListPass(folder, name).Put(index, z);
}

int CasPolyListGetShort(const char* folder, const char* name, int index) {
    return CasPolyListPass(folder, name).GetShort(index);
}

int CasPolyMatGet(const char* folder, const char* name, int row, int column, BcdComplex* out) {
    std::uint32_t size = 0;
    McsAddr address = 0;
    int kind = 0;
    if (int r = OsGetMatrixElement(folder, name, row, column, &size, &address, &kind)) return r;
    return ReadElement(address, size, out);
}

int CasPolyMatPut(const char* folder, const char* name, int row, int column, const BcdComplex& z) {
    std::uint32_t size = 0;
    McsAddr address = 0;
    int kind = 0;
    if (int r = OsGetMatrixElement(folder, name, row, column, &size, &address, &kind)) return r;
    std::uint8_t bytes[kCasComplexBytes];
    const std::uint32_t length = EncodeElement(z, size, bytes, &kind);
    return OsSetMatrixElement(folder, name, length, row, column, kind, bytes);
}

int CasMatrixSetComplex(const char* folder, const char* name, int row, int column,
                        const BcdComplex& z) {
    return CasPolyMatPut(folder, name, row, column, z);
}

}  // namespace tl
