// Runs an action when the scope ends, also when an exception leaves it (a
// raise of the algebra's error levels among them): what is set or taken out
// of its place for a piece of work is put back on every exit.
//
//     const int saved = CasGetExpandMode();
//     CasSetExpandMode(mode);
//     const ScopeExit restore([saved] { CasSetExpandMode(saved); });
#pragma once

#include <utility>

namespace tl {

template <typename F>
class ScopeExit {
public:
    explicit ScopeExit(F action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F action_;
};

}  // namespace tl
