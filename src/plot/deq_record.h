// The DiffEq graph's object record as far as the plotting framework carries
// it: the real that a DiffEq dialog reads. The DiffEq application derives
// the rest.
#pragma once

#include "numbers/bcd_value.h"

namespace tl {

class DeqRecord {
public:
    DeqRecord() = default;
    explicit DeqRecord(const BcdValue& value) : value_(value) {}

    // A copy of the real.
    BcdValue GetReal() const { return value_; }

protected:
    BcdValue value_;
};

}  // namespace tl
