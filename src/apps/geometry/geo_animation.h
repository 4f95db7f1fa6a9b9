// GeoAnimation: the animated relations of a sheet (points driven along their
// curves), the traces that chosen points leave, and the settings of a run.
// The document keeps one and stores it after its figure lists.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/os_ref_object.h"

namespace tl {

class DataInStream;
class DataOutStream;

// A traced figure and the sampled curve it leaves.
struct GeoTraceEntry {
    enum State : std::int32_t { kSettled = 0, kRemoved = 1, kNew = 2 };

    OsRefHandle figure;
    OsRefHandle curve;
    std::int32_t state = kSettled;
};

class GeoAnimation : public FigureList {
public:
    static constexpr std::int32_t kMinSteps = 2;
    static constexpr std::int32_t kMaxSteps = 100;
    static constexpr std::int32_t kDefaultSteps = 20;

    explicit GeoAnimation(std::int32_t playMode = 2) : playMode_(playMode) {}

    // Steps, the animated relations as a figure list, then the traces that
    // are not removed as (figure, curve) reference pairs.
    void Write(DataOutStream& out);
    // Steps outside 2 to 100, or more traces than the bytes left can hold,
    // are damaged data, refused before anything is made. Answers the
    // stream's error.
    std::int32_t Read(DataInStream& in);

    // Every animated point goes to the mean of their fractions along their
    // ranges, and the step follows, so that a run continues from there.
    void StepFromFractions();
    // Drops the relations and the trace entries that the last operation
    // removed for good; the traces left are settled.
    void SettleAfterOperation();

    std::int32_t PlayMode() const { return playMode_; }
    std::int32_t Direction() const { return direction_; }
    std::int32_t Steps() const { return steps_; }
    std::int32_t Step() const { return step_; }
    bool Changed() const { return changed_ != 0; }
    bool Tracing() const { return tracing_ != 0; }
    bool StopRequested() const { return stopRequest_ != 0; }
    std::int32_t CachedAnimationCount() const { return cachedAnimationCount_; }
    std::int32_t CachedTraceCount() const { return cachedTraceCount_; }
    const std::vector<GeoTraceEntry>& Traces() const { return traces_; }
    std::vector<GeoTraceEntry>& Traces() { return traces_; }
    // Lets go of the relations, the traces and anything a failed read left.
    void ClearAll();

private:
    std::vector<GeoTraceEntry> traces_;
    // The figure whose record failed while the list was read.
    OsRefHandle failed_;
    std::int32_t playMode_;
    std::int32_t direction_ = 1;
    std::int32_t steps_ = kDefaultSteps;
    std::int32_t step_ = 0;
    std::int32_t cachedAnimationCount_ = 0;
    std::int32_t cachedTraceCount_ = 0;
    std::uint8_t tracing_ = 0;
    std::uint8_t changed_ = 0;
    std::uint8_t stopRequest_ = 0;
};

}  // namespace tl
