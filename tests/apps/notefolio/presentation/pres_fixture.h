// Presentation's tests: the running handheld on the toolkit's event loop with
// a formatted main memory, boxes and questions answered by the test and
// recorded, and helpers that make files and pages.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/notefolio/presentation/pres_state.h"
#include "apps/notefolio/presentation/pres_storage.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_picture.h"
#include "os/os_app_fixture.h"

namespace tl::test {

class PresFixture : public OsAppFixture {
protected:
    PresFixture() {
        PresGlobals().errorBox = [this](int code) {
            boxes.push_back(code);
            return std::uint16_t(1002);
        };
        PresGlobals().confirm = [this](const char*, const char* text) {
            questions.push_back(text ? text : "");
            return answer;
        };
        PresGlobals().message = [this](const char* text) {
            messages.push_back(text ? text : "");
            return std::uint16_t(1002);
        };
    }
    ~PresFixture() override { PresResetState(); }

    // A new file in the slot, made current.
    void MakeFile(const char* name, int slot = 0) {
        ASSERT_EQ(PresSetFileName(name, slot), 0) << name;
    }
    // n captures of the screen into the current file.
    void Capture(int n) {
        for (int i = 0; i < n; ++i) {
            char folder[8], page[8];
            ASSERT_EQ(PresCaptureScreen(folder, page, 0), 0) << "capture " << i;
        }
    }
    static std::vector<std::string> Pages(const char* folder) {
        std::vector<std::string> names;
        std::uint16_t pages = 0;
        if (!OsGetFileCount(folder, &pages)) return names;
        for (int i = 0; i < pages; ++i) {
            char name[9] = {};
            OsReadFileEntry(folder, i, name);
            names.emplace_back(name);
        }
        return names;
    }
    static std::uint16_t Counter(const char* folder) {
        std::uint16_t counter = 0;
        PresReadPageCounter(folder, &counter);
        return counter;
    }
    static std::uint8_t Current() {
        std::uint8_t slot = 0;
        OsReadPreFilNo(&slot);
        return slot;
    }
    static std::string Slot(int slot) {
        char name[9] = {};
        OsReadPreFile(slot, name);
        return name;
    }
    // Some ink on the screen: a frame and a diagonal.
    void DrawSomething() {
        screen->BeginDraw(nullptr);
        screen->Invalidate(GuiRect(0, 0, 159, 239));
        screen->HorizontalLineRaw(0, 159, 0, 1, 1, kGuiModeCopy);
        screen->HorizontalLineRaw(0, 159, 228, 1, 1, kGuiModeCopy);
        for (int i = 0; i < 160; ++i) screen->PutPixel(i, i, 1, kGuiModeCopy);
        screen->EndDraw();
    }

    std::vector<int> boxes;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    std::uint16_t answer = 1002;
};

}  // namespace tl::test
