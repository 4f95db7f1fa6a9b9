// Where the key windows get their repeat timers from: Qt's timers in the
// program, a virtual clock in tests.
#pragma once

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace tl {

class KeyTimerSource {
public:
    virtual ~KeyTimerSource() = default;
    // A periodic timer calling fire every ms milliseconds; answers its id (not 0).
    virtual int Start(int ms, std::function<void()> fire) = 0;
    virtual void Stop(int id) = 0;
};

class QtKeyTimerSource final : public KeyTimerSource {
public:
    QtKeyTimerSource();
    ~QtKeyTimerSource() override;
    int Start(int ms, std::function<void()> fire) override;
    void Stop(int id) override;

private:
    std::map<int, std::unique_ptr<QTimer>> timers_;
    int next_ = 1;
};

// The program's timer source unless one was installed (tests install theirs).
KeyTimerSource& HostKeyTimers();
void HostSetKeyTimers(KeyTimerSource* source);

}  // namespace tl
