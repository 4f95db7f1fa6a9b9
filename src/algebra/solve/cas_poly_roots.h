// All roots, real and complex, of a polynomial with decimal complex
// coefficients, found one at a time by Laguerre's method on a monic work
// polynomial that is deflated after each root. The coefficients (entry 0 the
// leading one), the roots and their multiplicities are main-memory lists of
// one folder (cas_poly_mat.h), and so are the work lists "pol_co1" and
// "pol_buf", which exist only during a call; the iterations run on copies of
// the coefficients read once. Where the operands' exponents settle a
// comparison, doubles show that a clean-up candidate cannot win, or the
// digits show that no short fraction lies near a root, the decimal step is
// skipped: every root keeps the digits and the place that the full decimal
// computation gives it.
#pragma once

#include "numbers/bcd_complex.h"

namespace tl {

// Failure codes besides the break code and the codes numbers carry.
inline constexpr int kCasRootsNoList = 4;
inline constexpr int kCasRootsBadLeading = 8;
inline constexpr int kCasRootsNotFinite = 27;

// The roots of the degree-n polynomial in coefName (n+1 entries), written to
// rootName as the distinct roots in order (real ones ascending, then the
// others by real and imaginary part) with their multiplicities in multName;
// the entries after the last distinct root hold 0 with multiplicity 0. 0 on
// success (the caller reads and deletes the three lists); any other code
// after every list of the call has been deleted.
int CasPolyRoots(int n, const char* folder, const char* coefName, const char* rootName,
                 const char* multName);

// Both parts of z as short simple fractions: 1 when both were replaced.
int CasPolyRootSnap(BcdComplex* z);

}  // namespace tl
