// Caps the size that a file this process writes may reach, so that a write
// past the cap fails part way (EFBIG), for root as for anyone: the way a test
// sees a save break off in the middle of its bytes. The signal that would end
// the process meanwhile is ignored; both come back at the end of the scope.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace tl::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*signal_)(int) = SIG_DFL;
};

}  // namespace tl::test
