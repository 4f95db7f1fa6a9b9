// A GoogleTest listener that checks, after every test, that the test left the
// process as it found it: no kernel heap, no error level, the text buffer
// closed, no host installed and every hook table at its defaults. A test that
// leaves anything else fails with a list of what it left; the listener then
// returns everything to program start, so the next test is not blamed too.
#pragma once

#include <string>
#include <vector>

namespace tl::test {

// What the process holds that a test must not leave behind; empty when clean.
std::vector<std::string> StateLeftBehind();

// Takes the picture of the hook tables' defaults and appends the listener.
// Call after InitGoogleTest and before the first test runs.
void InstallStateListener();

}  // namespace tl::test
