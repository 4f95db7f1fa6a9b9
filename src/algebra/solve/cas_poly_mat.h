// Element reads and writes of main-memory lists and matrices as decimal
// complex numbers: the numeric polynomial roots keep all their work values
// in lists, and the statistics engine's linear solver reads and writes
// matrix variables through the same rules.
//
// A read always yields a complex value (a 12-byte real element gets the
// imaginary part 0). A write stores 24 bytes of kind 2 when the element is
// already 24 bytes long or the imaginary part is not zero, else a 12-byte
// real of kind 1: an element once complex stays complex.
// Results are main-memory status bytes (98 not a container, 99 index out of
// range, 50 locked).
#pragma once

#include <cstdint>

#include "base/mcs_list.h"
#include "numbers/bcd_complex.h"

namespace tl {

inline constexpr std::uint32_t kCasComplexBytes = 24;

int CasPolyListGet(const char* folder, const char* name, int index, BcdComplex* out);
int CasPolyListPut(const char* folder, const char* name, int index, const BcdComplex& z);
// The first 16-bit word of a list element (a multiplicity); 0 when the
// element cannot be read.
int CasPolyListGetShort(const char* folder, const char* name, int index);

// One list read and written in a pass, found once (OsListPass): the same
// answers as the calls above, element by element.
class CasPolyListPass {
public:
    CasPolyListPass(const char* folder, const char* name) : list_(folder, name) {}

    int Get(int index, BcdComplex* out) const;
    int Put(int index, const BcdComplex& z);
    int GetShort(int index) const;

private:
    OsListPass list_;
};

int CasPolyMatGet(const char* folder, const char* name, int row, int column, BcdComplex* out);
int CasPolyMatPut(const char* folder, const char* name, int row, int column, const BcdComplex& z);

// The names the statistics engine calls them by.
inline int CasMatrixGetComplex(const char* folder, const char* name, int row, int column,
                               BcdComplex* out) {
    return CasPolyMatGet(folder, name, row, column, out);
}
int CasMatrixSetComplex(const char* folder, const char* name, int row, int column,
                        const BcdComplex& z);

}  // namespace tl
