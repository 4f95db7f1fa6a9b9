#include "host/qt/key_timer_source.h"

#include <QTimer>

namespace tl {

namespace {

KeyTimerSource* installed = nullptr;

}  // namespace

QtKeyTimerSource::QtKeyTimerSource() = default;
QtKeyTimerSource::~QtKeyTimerSource() = default;

int QtKeyTimerSource::Start(int ms, std::function<void()> fire) {
    const int id = next_++;
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(ms);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(fire));
    timer->start();
    timers_[id] = std::move(timer);
    return id;
}

void QtKeyTimerSource::Stop(int id) {
    // Stopped here, deleted later: a timer may stop itself while it fires.
    if (auto it = timers_.find(id); it != timers_.end()) {
        it->second->stop();
        it->second.release()->deleteLater();
        timers_.erase(it);
    }
}

KeyTimerSource& HostKeyTimers() {
    static QtKeyTimerSource qtTimers;
    return installed ? *installed : qtTimers;
}

void HostSetKeyTimers(KeyTimerSource* source) {
    installed = source;
}

}  // namespace tl
