#include "exchange/views/xch_one_shot.h"

namespace tl {

namespace {

XchOneShotMaker& Maker() {
    static XchOneShotMaker maker;
    return maker;
}

}  // namespace

XchQtOneShot::XchQtOneShot() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (fire_) fire_();
    });
}

void XchQtOneShot::Start(int ms, std::function<void()> fire) {
    fire_ = std::move(fire);
    timer_.start(ms);
}

void XchSetOneShotMaker(XchOneShotMaker maker) {
    Maker() = std::move(maker);
}

std::unique_ptr<XchOneShot> XchMakeOneShot() {
    if (Maker()) return Maker()();
    return std::make_unique<XchQtOneShot>();
}

}  // namespace tl
