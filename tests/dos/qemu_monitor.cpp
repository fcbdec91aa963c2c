#include "dos/qemu_monitor.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <sstream>
#include <thread>

namespace skor_test {

namespace fs = std::filesystem;

QemuMonitor::QemuMonitor(const fs::path& socket_path)
{
    // qemu makes the socket as it starts; give it a while.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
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
    // A qemu that has ended fails the send, not the test program by SIGPIPE.
    if (::send(fd_, sent.data(), sent.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(sent.size())) {
        return {};
    }
    return line == "quit" ? std::string() : reply();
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

bool QemuMonitor::wait_for(const std::string& text, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (screen().find(text) != std::string::npos) {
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

namespace {

// qemu's name of the key, with shift where one is needed, that types `c` on a
// US keyboard; empty for a character none types.
std::string key_of(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        return {c};
    }
    if (c >= 'A' && c <= 'Z') {
        return "shift-" + std::string(1, static_cast<char>(c - 'A' + 'a'));
    }
    static const std::map<char, std::string> keys{
        {' ', "spc"},         {'\\', "backslash"},   {':', "shift-semicolon"}, {';', "semicolon"},
        {'%', "shift-5"},     {'>', "shift-dot"},     {'<', "shift-comma"},     {'.', "dot"},
        {',', "comma"},       {'/', "slash"},         {'?', "shift-slash"},     {'=', "equal"},
        {'+', "shift-equal"}, {'-', "minus"},         {'_', "shift-minus"},     {'*', "shift-8"},
        {'"', "shift-apostrophe"}, {'\'', "apostrophe"}, {'$', "shift-4"},     {'(', "shift-9"},
        {')', "shift-0"},     {'|', "shift-backslash"}, {'!', "shift-1"},      {'&', "shift-7"},
    };
    const auto key = keys.find(c);
    return key == keys.end() ? std::string() : key->second;
}

// The screen's lines without their trailing blanks, the blank lines at its
// end left out.
std::vector<std::string> shown_lines(const std::string& screen)
{
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) {
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

}  // namespace

std::optional<std::string> QemuMonitor::type_at_prompt(const std::string& line, int seconds)
{
    std::vector<std::string> keys;
    for (const char c : line) {
        keys.push_back(key_of(c));
        if (keys.back().empty()) {
            return std::nullopt;
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    const auto wait_until = [&](auto done) {
        while (std::chrono::steady_clock::now() < deadline) {
            const std::vector<std::string> lines = shown_lines(screen());
            if (!lines.empty() && done(lines)) {
                return lines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return std::vector<std::string>{};
    };
    type(keys);
    // Enter only once DOS has read the whole line: the keyboard's buffer
    // holds a few keys, and a key typed ahead of a prompt may go to the
    // program that runs before it.
    std::string typed = line;
    typed.erase(typed.find_last_not_of(' ') + 1);
    if (wait_until([&typed](const std::vector<std::string>& l) { return l.back().ends_with(typed); }).empty()) {
        return std::nullopt;
    }
    type({"ret"});
    const std::vector<std::string> lines =
        wait_until([&typed](const std::vector<std::string>& l) {
            return l.back().ends_with('>') && !l.back().ends_with(typed);
        });
    if (lines.empty()) {
        return std::nullopt;
    }
    // Between the prompt with the typed line, the last such, and the new
    // prompt, without the blank lines the shell puts before its prompt.
    size_t from = lines.size() - 1;
    while (from > 0 && !lines[from - 1].ends_with(typed)) {
        --from;
    }
    size_t to = lines.size() - 1;
    while (to > from && lines[to - 1].empty()) {
        --to;
    }
    std::string printed;
    for (size_t i = from; i < to; ++i) {
        printed += lines[i] + "\n";
    }
    return printed;
}

}  // namespace skor_test
