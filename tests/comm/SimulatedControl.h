#pragma once
// A CNC control on the far end of a pseudo-terminal: the program under test opens
// device() as its serial port; a script on the control's own thread reads what the
// program sends and answers as a control would (handshake, DC3/DC1 pauses, programs).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace lathpad::test {

class SimulatedControl {
  public:
    SimulatedControl();
    ~SimulatedControl();
    SimulatedControl(const SimulatedControl&) = delete;
    SimulatedControl& operator=(const SimulatedControl&) = delete;

    const std::string& device() const { return device_; }

    // Runs `script` on the control's thread; join() waits for it.
    void start(std::function<void(SimulatedControl&)> script);
    void join();

    // The operator has readied the control (the program's "OK" box was answered).
    void go();

    // Sends DC3 the moment the `count`-th byte arrives, before anyone can see it
    // arrived: a control whose buffer just filled. Call before start().
    void stopAfter(std::size_t count) { stopAfter_ = count; }

    // ---- for scripts, on the control's thread ----
    void waitForGo();
    void send(std::string_view bytes);
    // Closes the control's end of the line: the program's port is hung up, as when
    // its USB adapter is pulled. What the program has not read yet is lost.
    void hangUp();
    // Reads until `done(received())` or the limit; false on timeout.
    bool readUntil(const std::function<bool(const std::string&)>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(10));
    bool readCount(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Keeps reading for a while (bytes that arrive are recorded).
    void readFor(std::chrono::milliseconds span);

    // ---- from any thread ----
    std::string received() const;
    std::size_t receivedCount() const { return count_; }
    bool finished() const { return finished_; }
    // Blocks until at least `count` bytes have arrived or the limit passes.
    void waitReceived(std::size_t count,
                      std::chrono::milliseconds limit = std::chrono::seconds(2)) const;

  private:
    void readAvailable(std::chrono::milliseconds wait);

    int master_ = -1;
    int slave_ = -1;  // kept open so the program's close does not hang up the line
    std::string device_;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::string received_;
    std::atomic<std::size_t> count_{0};
    std::atomic<bool> go_{false};
    std::size_t stopAfter_ = 0;
    std::atomic<bool> finished_{false};
};

}  // namespace lathpad::test
