#pragma once

// qemu's monitor: the keyboard and the screen of a running qemu.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace skor_test {

/// qemu's monitor, on its Unix socket: the keyboard and the screen of a
/// running machine.
class QemuMonitor {
public:
    /// Connects, waiting a few seconds for qemu to open the socket.
    explicit QemuMonitor(const std::filesystem::path& socket);
    ~QemuMonitor();
    QemuMonitor(const QemuMonitor&) = delete;
    QemuMonitor& operator=(const QemuMonitor&) = delete;

    bool connected() const { return fd_ >= 0; }

    /// Sends one monitor command and returns what qemu answered.
    std::string command(const std::string& line);

    /// The text screen as it stands: 25 lines of 80 characters.
    std::string screen();

    /// True once `text` is on the screen, within `seconds`.
    bool wait_for(const std::string& text, int seconds);

    /// Presses and releases each key in turn (qemu's key names: "a", "5",
    /// "ret", "backspace").
    void type(const std::vector<std::string>& keys);

    /// Types `line` at the DOS prompt on a US keyboard, presses Enter once
    /// the line stands on the screen, and waits up to `seconds` for the
    /// prompt to come back: the screen's last line that is not blank ends
    /// in '>' again. What the command printed, the lines between the typed
    /// one and the prompt (as far as the screen still shows them); none
    /// when the line has a character no key types or the prompt did not
    /// come back.
    std::optional<std::string> type_at_prompt(const std::string& line, int seconds);

private:
    std::string reply() const;

    int fd_ = -1;
};

}  // namespace skor_test
