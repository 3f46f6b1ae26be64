#pragma once
// Another process (another copy of the game) that takes a folder's lock and holds it until
// quit() or the end of the scope.
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/device/Device.h"

namespace test {

class OtherCopy {
public:
    explicit OtherCopy(const std::string& folder) {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            char held = eng::Device::lockFolder(folder) == eng::Device::FolderLock::Held ? 1 : 0;
            (void)!::write(ready[1], &held, 1);
            char c;
            while (::read(done[0], &c, 1) > 0) {}  // until the parent lets go
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        release_ = done[1];
        char held = 0;
        held_ = ::read(ready[0], &held, 1) == 1 && held == 1;
        ::close(ready[0]);
    }
    ~OtherCopy() { quit(); }
    bool held() const { return held_; }
    void quit() {
        if (pid_ <= 0) return;
        ::close(release_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

}  // namespace test
