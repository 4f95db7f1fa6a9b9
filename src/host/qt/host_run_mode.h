// The program's two run modes: 0 the virtual handheld, 1 the Exchange
// window. The mode loop runs the current one until it ends and then picks the
// next by the run-mode number.
#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace tl {

class CHostRunMode {
public:
    virtual ~CHostRunMode() = default;
    // The mode's top-level window, made when the mode makes one.
    virtual QWidget* MainWidget() = 0;
    // Runs the mode; returns when it ends.
    virtual void Run() = 0;
    virtual void SwitchWindowKind() {}
    // The mode loop moves on to another mode.
    virtual void Leave() = 0;
};

// The Exchange library registers the maker of its mode. Unset: there is no
// Exchange window and the run mode stays 0.
using HostExchangeModeMaker = std::function<std::unique_ptr<CHostRunMode>()>;
void HostSetExchangeModeMaker(HostExchangeModeMaker maker);
bool HostHasExchangeMode();
std::unique_ptr<CHostRunMode> HostMakeExchangeMode();

}  // namespace tl
