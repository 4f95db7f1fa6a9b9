// Error levels: a routine that cannot go on raises a result code, which
// unwinds the computation to the innermost of at most ten levels.
//
// A level is entered only through CasWithErrorLevel or CasTry, which run the
// enter, resume and leave pattern around a callable:
//
//     int code = CasTry([&] { result = Evaluate(tree); },
//                       [&] { RestoreSwitches(); });
//
// A raise travels as a CasRaised exception, so destructors of the frames it
// leaves run. It is thrown only while a level is active and caught only by the
// level's own runner: never catch it anywhere else.
#pragma once

#include <type_traits>
#include <utility>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_result_codes.h"

namespace tl {

// What a raise carries to the innermost level.
class CasRaised {
public:
    explicit CasRaised(int code) : code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

// Enters a level: 4 when ten are active (nothing entered), else 0. Entering
// the first level saves the number engine's back-end.
int CasErrorPush();
// Leaves the innermost level (nothing at depth 0); returns the new depth.
int CasErrorPop();
void CasErrorReset();
int CasErrorDepth();

// Sets the number engine's back-end back to the one saved by the first level,
// leaves the innermost level, has the parser's input position reset and
// resumes that level with `code` (0 arrives as 1). With no level active the
// program stops with a diagnostic: a raise never returns.
[[noreturn]] void CasRaise(int code);
// For the few callers that also run with no level active (the break poll, a
// failure that then travels as an error node): CasRaise while a level is
// active; otherwise the back-end goes back as for a raise and 0 is returned.
int CasRaiseIfActive(int code);
// Keeps `text` (at most 19 characters) as the message text and raises 200.
// Only for use while a level is active; otherwise the program stops.
[[noreturn]] void CasRaiseMessage(const char* text);
const char* CasMessageText();

// Writes the reason to the standard error stream and aborts.
[[noreturn]] void CasFatalStop(const char* reason);

namespace detail {
// Leaves level `level` and every level above it.
void CasLeaveLevel(int level);
}  // namespace detail

// Runs `work` at a level of its own and leaves the level again. Returns 0
// when the work finished, the raised code when it was resumed, and 4 when ten
// levels were active. Work may also return an int: a nonzero value is a
// failure it found itself. Other exceptions pass through, the level left.
template <typename Work>
int CasWithErrorLevel(Work&& work) {
    using Result = std::invoke_result_t<Work&>;
    static_assert(std::is_void_v<Result> ||
                      (std::is_integral_v<Result> && !std::is_same_v<Result, bool>),
                  "work returns nothing or a result code; hand other results out by reference");
    if (const int refused = CasErrorPush()) return refused;
    const int level = CasErrorDepth();
    int code = 0;
    try {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            code = static_cast<int>(work());
    } catch (const CasRaised& raised) {
        detail::CasLeaveLevel(level);
        return raised.Code();
    } catch (...) {
        detail::CasLeaveLevel(level);
        throw;
    }
    detail::CasLeaveLevel(level);
    return code;
}

// The kernel's pattern for entry points and for routines that must survive a
// failure below them: on a failure `restore` runs; then the code travels on to
// the next outer level when there is one, and at the outermost level the
// kernel memory is reset and the code returned. 0 when the work finished.
template <typename Work, typename Restore>
int CasTry(Work&& work, Restore&& restore) {
    const int code = CasWithErrorLevel(std::forward<Work>(work));
    if (code == 0) return 0;
    restore();
    if (CasErrorDepth() != 0) CasRaise(code);
    CasMemoryReset();
    return code;
}

template <typename Work>
int CasTry(Work&& work) {
    return CasTry(std::forward<Work>(work), [] {});
}

}  // namespace tl
