#pragma once

// qemu's monitor: the keyboard and the screen of a running qemu.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace skor_test {

/// The lines of a screen as QemuMonitor::screen gives it, or of a DOS text,
/// each without its trailing blanks and CR.
std::vector<std::string> screen_lines(const std::string& screen);

/// qemu's monitor, on its Unix socket: the keyboard and the screen of a
/// running machine.
class QemuMonitor {
public:
    /// Connects, waiting a few seconds for qemu to open the socket, and no
    /// longer once `gone` says qemu has ended. A reply qemu does not give
    /// within REPLY_SECONDS ends as far as it came.
    explicit QemuMonitor(const std::filesystem::path& socket, const std::function<bool()>& gone = {});
    ~QemuMonitor();
    QemuMonitor(const QemuMonitor&) = delete;
    QemuMonitor& operator=(const QemuMonitor&) = delete;

    bool connected() const { return fd_ >= 0; }

    /// Sends one monitor command and returns what qemu answered.
    std::string command(const std::string& line);

    /// The text screen as it stands: 25 lines of 80 characters.
    std::string screen();

    /// Saves the screen as qemu draws it into `file`, a PPM, with the
    /// cursor in the half of its blink that shows it, so that the same
    /// screen always gives the same pixels. Empty when saved, else why not.
    std::string screendump(const std::filesystem::path& file);

    /// True once `text` is on the screen, within `seconds`, and no later
    /// than the end that `wait_no_later_than` set.
    bool wait_for(const std::string& text, int seconds);

    /// True once the screen is one that `shown` holds true of, within
    /// `seconds`, and no later than the end that `wait_no_later_than` set.
    bool wait_until(const std::function<bool(const std::string& screen)>& shown, int seconds);

    /// Ends every wait at `end` at the latest: the start's limit.
    void wait_no_later_than(std::chrono::steady_clock::time_point end) { end_ = end; }

    /// Presses and releases each key in turn (qemu's key names: "a", "5",
    /// "ret", "backspace").
    void type(const std::vector<std::string>& keys);

    static constexpr int REPLY_SECONDS = 10;

private:
    std::string reply() const;

    int fd_ = -1;
    std::chrono::steady_clock::time_point end_ = std::chrono::steady_clock::time_point::max();
};

}  // namespace skor_test
