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
class GeoDependent53;
class GeoFigure;
class GeoFigureStore;
class GeoPointListFigure;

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

    // --- running ---
    // Every relation steps (t1 - t0) / (n - 1); a changed count stops a run.
    // Counts outside 2 to 100 are refused (answers false), whatever their
    // source, so that the step arithmetic never divides by zero.
    bool SetSteps(std::int32_t n);
    // Every driving parameter back to t0, forwards from step 0.
    void Reset();
    // Reset, fresh trace curves, and recording on.
    void Start(GeoFigureStore& store);
    // One position further by the play mode; false when the run ends.
    bool Tick();
    void SetPlayMode(std::int32_t mode) { playMode_ = mode; }
    void ShowStep(std::int32_t k);
    void ClampStep();
    void SetFraction(const BcdValue& f);
    void SetTracing(bool on);
    void RequestStop() { stopRequest_ = 1; }

    // --- the set of animations and traces ---
    void AddAnimated(GeoDependent53* relation);
    // The point goes back to an ordinary hold on its curve and the relation
    // is deleted through the store.
    void RemoveAnimated(int i, GeoFigureStore& store);
    void RemoveAllAnimated(GeoFigureStore& store);
    void AddTrace(GeoFigure* figure, GeoFigureStore* store);
    void PrepareTraces(GeoFigureStore& store);
    void RecordTraces();
    void RemoveTrace(int i, GeoFigureStore& store);
    void RemoveAllTraces(GeoFigureStore& store);
    void PurgeRemovedTraces();
    void SwapTraceStates();
    // True when the number of relations or of visible traces moved since
    // the last check (the counts are then taken), else the changed flag.
    bool CheckCounts();
    void ClearChanged() { changed_ = 0; }
    void MarkChanged() { changed_ = 1; }
    std::vector<GeoDependent53*> Relations() const;
    static bool IsShownEntry(const GeoTraceEntry& entry);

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
