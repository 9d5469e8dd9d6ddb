#include "SimulatedControl.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace lathpad::test {

SimulatedControl::SimulatedControl() {
    char name[256] = {};
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0)
        throw std::runtime_error("cannot open a pseudo-terminal");
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // A program under test started from here must not hold the control's end open:
    // the line could never be closed on it.
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    device_ = name;
}

SimulatedControl::~SimulatedControl() {
    join();
    if (master_ >= 0) ::close(master_);
    ::close(slave_);
}

void SimulatedControl::start(std::function<void(SimulatedControl&)> script) {
    thread_ = std::thread([this, script = std::move(script)] {
        script(*this);
        finished_ = true;
    });
}

void SimulatedControl::join() {
    if (thread_.joinable()) thread_.join();
}

void SimulatedControl::go() {
    {
        std::lock_guard lock(mutex_);
        go_ = true;
    }
    changed_.notify_all();
}

void SimulatedControl::waitForGo() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(10), [this] { return go_.load(); });
}

void SimulatedControl::send(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n > 0)
            bytes.remove_prefix(static_cast<std::size_t>(n));
        else if (n < 0 && errno != EAGAIN)
            return;  // the line is closed
        else
            ::usleep(200);
    }
}

void SimulatedControl::hangUp() {
    ::close(master_);
    master_ = -1;
}

void SimulatedControl::readAvailable(std::chrono::milliseconds wait) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return;
    char buffer[4096];
    std::size_t want = sizeof buffer;
    std::size_t have = count_;
    if (stopAfter_ > have) want = std::min(want, stopAfter_ - have);
    ssize_t n = ::read(master_, buffer, want);
    if (n <= 0) return;
    if (have + static_cast<std::size_t>(n) == stopAfter_) send("\x13");
    std::lock_guard lock(mutex_);
    received_.append(buffer, static_cast<std::size_t>(n));
    count_ = received_.size();
    changed_.notify_all();
}

bool SimulatedControl::readUntil(const std::function<bool(const std::string&)>& done,
                                 std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done(received())) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        readAvailable(std::chrono::milliseconds(5));
    }
}

bool SimulatedControl::readCount(std::size_t count, std::chrono::milliseconds limit) {
    return readUntil([count](const std::string& r) { return r.size() >= count; }, limit);
}

void SimulatedControl::readFor(std::chrono::milliseconds span) {
    auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) readAvailable(std::chrono::milliseconds(5));
}

std::string SimulatedControl::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void SimulatedControl::waitReceived(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return count_ >= count; });
}

}  // namespace lathpad::test
