// Runs an action when the scope ends, also when an exception leaves it: what
// is taken out of its place while a nested loop runs is put back on every exit.
#pragma once

#include <utility>

namespace tl {

template <typename F>
class OsScopeExit {
public:
    explicit OsScopeExit(F action) : action_(std::move(action)) {}
    ~OsScopeExit() { action_(); }
    OsScopeExit(const OsScopeExit&) = delete;
    OsScopeExit& operator=(const OsScopeExit&) = delete;

private:
    F action_;
};

}  // namespace tl
