// The Program application on the headless host: the toolkit with its event
// loop, a fresh main memory, every library registered as the program's
// start-up does, the Loader launched as the icon menu launches it, and
// helpers that store programs and answer the boxes a run shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "apps/program/prg_loader_window.h"
#include "apps/program/prg_output_window.h"
#include "gui/gui_object.h"
#include "gui/gui_window.h"
#include "support/gui_loop_fixture.h"

namespace tl::test {

class ProgramAppTest : public GuiLoopFixture {
protected:
    ProgramAppTest();
    ~ProgramAppTest() override;

    // Launches the application; its Loader.
    PrgLoaderWindow* Launch();
    // Stores and compiles a program of main ("->" the store arrow, "\n" a
    // line end).
    void Store(const char* name, std::string_view params, std::string_view body,
               const char* folder = "main");
    // A pen tap in the middle of the object, straight into the queue.
    static void TapCentre(const GuiObject* object);
    // The next box that shows is read ("title: text") into boxes and closed
    // with the button (OK by default).
    void AnswerBox(std::uint16_t button = GuiButtonId::kOk);
    void Run() { script.Run(*pm); }
    // Every line and placed text of the output window, as "y,x:text" ("*"
    // before a placed text's).
    static std::vector<std::string> Shown(const PrgOutputWindow& window);

    // A program run as the Loader starts it, and a value as text.
    int Run(const char* name, std::string_view args);
    static std::string Value(const char* expression);
    static std::uint32_t HeaderWord(const char* name, std::uint32_t offset, const char* folder = "main");

    std::vector<std::string> boxes;
};

}  // namespace tl::test
