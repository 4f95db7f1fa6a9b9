// The busy state behind the status indicator: started by long operations,
// ended when the event loop is idle, animated once a wall-clock second by the
// host's break poll and redrawn periodically by the host's 55 ms timer. Also
// the busy byte that suspends break polling and the shift indicator.
#pragma once

#include <cstdint>

namespace tl {

// Redraw codes of OsBusyIndicatorRedraw: 1 the phase (drawn only when it
// changed), 2 periodic or shift, 3 end, 8 mark, 10 end with the mark set,
// 13 power-off.
namespace OsRedraw {
inline constexpr int kPhase = 1;
inline constexpr int kPeriodic = 2;
inline constexpr int kEnd = 3;
inline constexpr int kMark = 8;
inline constexpr int kEndWithMark = 10;
inline constexpr int kPowerOff = 13;
}  // namespace OsRedraw

// Ticks after which the timer redraws: the counter passes this value.
inline constexpr int kOsTicksPerRedraw = 120;

// The status values at the start of the virtual handheld: busy (the first
// idle moment ends it) and the first host tick redraws.
void OsInitState();

// Starts the busy state unless it is on already.
void OsBusyBegin();
// Ends it and clears the busy byte: 1 when it was on, 0 when it was off.
int OsBusyEnd();

// The busy byte: 1 while a caller has suspended break polling.
void OsSetBusyByte(std::uint8_t value);
std::uint8_t OsGetBusyByte();
// Sets the byte and answers the old one.
std::uint8_t OsSwapBusyByte(std::uint8_t value);

void OsSetBusyMark(std::uint8_t mark);
std::uint8_t OsGetBusyMark();

// The animation step of the break poll (flag 1 while busy; 0 only stamps the
// time): 1 when the second changed (the phase flips), plus 2 when the minute
// did; the caller passes a non-zero answer to OsBusyIndicatorRedraw.
int OsBusyTick(int flag);
// The host's 55 ms tick: a periodic redraw every 121 ticks.
void OsBusyTimerTick();
// Counts busy starts and animation steps.
std::int32_t OsGetBusyCount();

std::uint8_t OsGetShiftIndicator();
void OsSetShiftIndicator(std::uint8_t value);

// Redraws the status indicator for the code; code 1 only when the busy phase
// differs from the one drawn last. Answers bit 1 of the code.
int OsBusyIndicatorRedraw(int code);

}  // namespace tl
