#include "dos/qemu_monitor.hpp"

#include "dos/picture_file.hpp"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <cstring>
#include <sstream>
#include <thread>

namespace skor_test {

namespace fs = std::filesystem;

std::vector<std::string> screen_lines(const std::string& screen)
{
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) {
        line.erase(line.find_last_not_of(" \r") + 1);
        lines.push_back(line);
    }
    return lines;
}

QemuMonitor::QemuMonitor(const fs::path& socket_path, const std::function<bool()>& gone)
{
    // qemu makes the socket as it starts; give it a while.
    for (int attempt = 0; attempt < 100 && fd_ < 0 && !(gone && gone()); ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
        // A qemu that stops answering (stopped, or stuck itself) leaves no
        // read waiting on it for ever.
        const timeval patience{REPLY_SECONDS, 0};
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience) == 0) {
            fd_ = fd;
            break;
        }
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (fd_ >= 0) {
        (void)reply();  // the greeting
    }
}

QemuMonitor::~QemuMonitor()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::string QemuMonitor::reply() const
{
    // Everything up to the next prompt.
    std::string text;
    char buffer[4096];
    while (text.find("(qemu) ") == std::string::npos) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

std::string QemuMonitor::command(const std::string& line)
{
    if (fd_ < 0) {
        return {};
    }
    const std::string sent = line + "\n";
    // MSG_NOSIGNAL: a qemu that has ended fails the send rather than
    // ending the test program with SIGPIPE.
    if (::send(fd_, sent.data(), sent.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(sent.size())) {
        return {};
    }
    // After quit, the reply ends where qemu closes the socket, which it does
    // as it goes; a socket closed here at once would be a hang-up that qemu
    // may see before the command, and it would run on.
    return reply();
}

std::string QemuMonitor::screen()
{
    // The colour text screen at B8000h: a character and an attribute byte
    // for each of 80 x 25 places.
    std::istringstream dump(command("xp /4000bx 0xb8000"));
    std::vector<char> bytes;
    for (std::string word; dump >> word;) {
        if (word.rfind("0x", 0) == 0 && word.size() == 4) {
            bytes.push_back(static_cast<char>(std::stoi(word.substr(2), nullptr, 16)));
        }
    }
    std::string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += bytes[i] == 0 ? ' ' : bytes[i];
        if ((i / 2) % 80 == 79) {
            text += '\n';
        }
    }
    return text;
}

std::string QemuMonitor::screendump(const fs::path& file)
{
    // qemu turns the cursor's blink over whenever it draws the screen and
    // more than a quarter of a second has gone by since it last did, so of
    // dumps 300 ms apart every other one shows the cursor: the brightest of
    // three does.
    std::string problem;
    long brightest = -1;
    const fs::path dump = file.string() + ".next";
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        command("screendump " + dump.string());
        const PictureRead read = read_ppm(dump);
        if (!read.problem.empty()) {
            problem = "qemu's screendump: " + read.problem;
            continue;
        }
        const long light = std::accumulate(read.picture.rgb.begin(), read.picture.rgb.end(), 0L,
                                           [](long sum, char c) { return sum + static_cast<unsigned char>(c); });
        if (light > brightest) {
            brightest = light;
            fs::rename(dump, file);
        }
    }
    std::error_code ignored;
    fs::remove(dump, ignored);
    return brightest < 0 ? problem : std::string();
}

bool QemuMonitor::wait_for(const std::string& text, int seconds)
{
    return wait_until([&text](const std::string& shown) { return shown.find(text) != std::string::npos; }, seconds);
}

bool QemuMonitor::wait_until(const std::function<bool(const std::string& screen)>& shown, int seconds)
{
    const auto deadline = std::min(end_, std::chrono::steady_clock::now() + std::chrono::seconds(seconds));
    while (std::chrono::steady_clock::now() < deadline) {
        if (shown(screen())) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

void QemuMonitor::type(const std::vector<std::string>& keys)
{
    for (const auto& key : keys) {
        command("sendkey " + key);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
}

}  // namespace skor_test
