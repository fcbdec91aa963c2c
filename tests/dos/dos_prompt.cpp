#include "dos/dos_prompt.hpp"

#include <chrono>
#include <sstream>
#include <string_view>
#include <thread>

namespace skor_test {

namespace {

// The US layout's keys other than letters, digits and the blank: the
// character a key types, then the one it types with shift.
struct Key {
    char plain;
    char shifted;
    const char* name;
};
constexpr Key KEYS[] = {
    {'1', '!', "1"},          {'2', '@', "2"},          {'3', '#', "3"},           {'4', '$', "4"},
    {'5', '%', "5"},          {'6', '^', "6"},          {'7', '&', "7"},           {'8', '*', "8"},
    {'9', '(', "9"},          {'0', ')', "0"},          {'-', '_', "minus"},       {'=', '+', "equal"},
    {'[', '{', "bracket_left"}, {']', '}', "bracket_right"}, {'\\', '|', "backslash"}, {';', ':', "semicolon"},
    {'\'', '"', "apostrophe"}, {'`', '~', "grave_accent"}, {',', '<', "comma"},      {'.', '>', "dot"},
    {'/', '?', "slash"},
};

std::optional<std::string> key_for(char c)
{
    if (c >= 'a' && c <= 'z') {
        return std::string(1, c);
    }
    if (c >= 'A' && c <= 'Z') {
        return "shift-" + std::string(1, static_cast<char>(c - 'A' + 'a'));
    }
    if (c == ' ') {
        return "spc";
    }
    for (const Key& key : KEYS) {
        if (c == key.plain) {
            return std::string(key.name);
        }
        if (c == key.shifted) {
            return "shift-" + std::string(key.name);
        }
    }
    return std::nullopt;
}

// Where the BIOS has the cursor of the text page: its column and row, from
// the BIOS data area (0040:0050h); -1 and -1 when the monitor gives no
// answer.
std::pair<int, int> cursor(QemuMonitor& monitor)
{
    std::istringstream dump(monitor.command("xp /2bx 0x450"));
    std::vector<int> bytes;
    for (std::string word; dump >> word;) {
        if (word.rfind("0x", 0) == 0 && word.size() == 4) {
            bytes.push_back(std::stoi(word.substr(2), nullptr, 16));
        }
    }
    return bytes.size() == 2 ? std::pair{bytes[0], bytes[1]} : std::pair{-1, -1};
}

bool at_prompt(QemuMonitor& monitor)
{
    const auto [column, row] = cursor(monitor);
    if (column < 1 || row < 0 || row > 24) {
        return false;
    }
    // The screen's lines, 80 characters and a line end each.
    const std::string screen = monitor.screen();
    const std::string_view line = std::string_view(screen).substr(static_cast<size_t>(row) * 81, 80);
    return line[static_cast<size_t>(column) - 1] == '>' &&
           line.find_first_not_of(' ', static_cast<size_t>(column)) == std::string_view::npos;
}

}  // namespace

std::optional<std::vector<std::string>> keys_for(const std::string& text)
{
    std::vector<std::string> keys;
    for (const char c : text) {
        const std::optional<std::string> key = key_for(c);
        if (!key) {
            return std::nullopt;
        }
        keys.push_back(*key);
    }
    return keys;
}

bool wait_for_prompt(QemuMonitor& monitor, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!at_prompt(monitor)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return true;
}

std::string type_at_prompt(QemuMonitor& monitor, const std::string& line, int seconds)
{
    std::optional<std::vector<std::string>> keys = keys_for(line);
    if (!keys) {
        return "no key types a character of \"" + line + "\"";
    }
    if (!wait_for_prompt(monitor, seconds)) {
        return "no prompt within " + std::to_string(seconds) + " s for \"" + line + "\"; the screen:\n" +
               monitor.screen();
    }
    keys->push_back("ret");
    monitor.type(*keys);
    return {};
}

std::optional<std::string> printed_at_prompt(QemuMonitor& monitor, const std::string& line, std::string& failure,
                                             int seconds)
{
    failure = type_at_prompt(monitor, line, seconds);
    if (!failure.empty()) {
        return std::nullopt;
    }
    if (!wait_for_prompt(monitor, seconds)) {
        failure = "no prompt within " + std::to_string(seconds) + " s after \"" + line + "\"; the screen:\n" +
                  monitor.screen();
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::istringstream screen(monitor.screen());
    for (std::string shown; std::getline(screen, shown);) {
        shown.erase(shown.find_last_not_of(' ') + 1);
        lines.push_back(shown);
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    // The prompt is the last line; the typed one the last before it.
    std::string typed = ">" + line;
    typed.erase(typed.find_last_not_of(' ') + 1);
    size_t from = lines.empty() ? 0 : lines.size() - 1;
    while (from > 0 && !lines[from - 1].ends_with(typed)) {
        --from;
    }
    size_t to = lines.empty() ? 0 : lines.size() - 1;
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
