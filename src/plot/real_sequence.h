// Sampled sequences and the evaluators that turn them into functions of a
// continuous parameter: locate a parameter on a uniform grid, interpolate
// linearly between two samples.
#pragma once

#include <cstdint>

#include "base/mb_string.h"
#include "numbers/bcd_value.h"
#include "plot/real_array.h"
#include "plot/real_range.h"

namespace tl {

// A named sequence of reals. The applications build the concrete kinds.
class RealSequence {
public:
    RealSequence() = default;
    RealSequence(const RealSequence&) = default;
    RealSequence& operator=(const RealSequence&) = default;
    virtual ~RealSequence() = default;

    virtual std::int32_t SampleCount() const = 0;
    virtual BcdValue SampleAt(std::int32_t i) const = 0;
    // A new copy, owned by the caller.
    virtual RealSequence* Clone() const = 0;

    MbString name;
};

// Samples held in an array: its count is the number of samples, and a sample
// outside the array reads 0.
class RealArraySequence : public RealSequence {
public:
    RealArraySequence() = default;
    explicit RealArraySequence(const RealArray& samples) : samples_(samples) {}

    std::int32_t SampleCount() const override { return samples_.Count(); }
    BcdValue SampleAt(std::int32_t i) const override;
    RealSequence* Clone() const override { return new RealArraySequence(*this); }

    RealArray& Samples() { return samples_; }
    const RealArray& Samples() const { return samples_; }

private:
    RealArray samples_;
};

// n parameter values t0, t0 + h, ..., t0 + (n - 1) h.
class RealGridSequence : public RealSequence {
public:
    RealGridSequence(std::int32_t n, const BcdValue& t0, const BcdValue& h)
        : n_(n), t0_(t0), h_(h) {}

    std::int32_t SampleCount() const override { return n_; }
    BcdValue SampleAt(std::int32_t i) const override;
    RealSequence* Clone() const override { return new RealGridSequence(*this); }

    std::int32_t N() const { return n_; }
    void SetN(std::int32_t n) { n_ = n; }
    const BcdValue& Start() const { return t0_; }
    const BcdValue& Step() const { return h_; }

private:
    std::int32_t n_;
    BcdValue t0_;
    BcdValue h_;
};

// The array sequence's sample: slot i of its array, or 0 outside.
BcdValue RealSequenceSampleAt(const RealArraySequence& sequence, std::int32_t i);
// s[i] (1 - f) + s[i + 1] f.
BcdValue RealSequenceInterpolate(const RealSequence& sequence, std::int32_t i, const BcdValue& f);

struct RealSequenceSpot {
    std::int32_t i = 0;  // the interval [t_i, t_i+1] that holds t
    BcdValue f;          // the fraction of the way through it
    bool ok = false;     // the interval lies on the grid
};
RealSequenceSpot RealSequenceLocate(const RealGridSequence& grid, const BcdValue& t);
// (t0, the last sample).
RealRange RealSequenceRange(const RealGridSequence& grid);

}  // namespace tl
