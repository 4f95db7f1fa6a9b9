// Starts every OS test from program start: a formatted main memory, the
// toolkit fixture's host, queue and 160 x 240 screen, every library's services
// installed as at start-up, and a clock the test sets.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/base_state.h"
#include "base/mcs_store.h"
#include "gui/gui_raster.h"
#include "handheld/handheld.h"
#include "os/os_state.h"
#include "support/gui_screen_fixture.h"

namespace tl {

class OsFixture : public GuiScreenFixture {
protected:
    OsFixture() {
        HandheldRegisterAll();
        EXPECT_EQ(McsInit(), 0);
        OsGlobals().clock = [this] { return now; };
    }

    // The blits the screen sent so far; each indicator drawing sends one.
    size_t Blits() const { return screenHost.Blits().size(); }

    // The indicator's 29 x 8 pixels, row after row, as '#' and '.'.
    std::string Indicator() const {
        std::string s;
        for (int y = 232; y < 240; ++y)
            for (int x = 131; x < 160; ++x) s += GuiRasterGetPixel(Raster(), x, y) ? '#' : '.';
        return s;
    }

    OsClockTime now;
};

}  // namespace tl
