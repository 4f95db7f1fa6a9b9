// A single-shot timer the views start and stop; tests put a fake clock in
// its place so that delays are stepped, not waited for.
#pragma once

#include <QTimer>
#include <functional>
#include <memory>

namespace tl {

class XchOneShot {
public:
    virtual ~XchOneShot() = default;
    // Calls fire once after ms, replacing a running start.
    virtual void Start(int ms, std::function<void()> fire) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
};

class XchQtOneShot final : public XchOneShot {
public:
    XchQtOneShot();
    void Start(int ms, std::function<void()> fire) override;
    void Stop() override { timer_.stop(); }
    bool Active() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> fire_;
};

// Makes the views' timers; tests replace it. Default: Qt timers.
using XchOneShotMaker = std::function<std::unique_ptr<XchOneShot>()>;
void XchSetOneShotMaker(XchOneShotMaker maker);
std::unique_ptr<XchOneShot> XchMakeOneShot();

}  // namespace tl
