#pragma once

// The DOS prompt under qemu, from the keyboard: a shell that reads it in the
// middle of a batch, and a line typed there as a person types it.

#include <optional>
#include <string>
#include <vector>

#include "dos/qemu_monitor.hpp"

namespace skor_test {

/// The batch line that gives the keyboard a prompt: the machine's own
/// COMMAND.COM, a second one, which reads lines from the keyboard until
/// EXIT is typed and then hands back to the batch. It starts in the
/// batch's folder with a copy of its environment; what is SET at the
/// prompt ends with it.
inline constexpr const char* PROMPT_SHELL = "%COMSPEC%";

/// qemu's key names that type `text` on DOS's US keyboard, a key a
/// character, shifted where it takes shift; nothing for a character that
/// no key types (a control character, or a byte above 7Eh).
std::optional<std::vector<std::string>> keys_for(const std::string& text);

/// True once the prompt shows within `seconds`: the cursor right after a
/// '>' that ends the text of its line, where the shell waits for a line.
bool wait_for_prompt(QemuMonitor& monitor, int seconds);

/// Types `line` and Enter at the prompt, once the prompt shows within
/// `seconds`. Empty when it was typed; otherwise why not, with the screen.
std::string type_at_prompt(QemuMonitor& monitor, const std::string& line, int seconds = 30);

/// What a command typed at the prompt printed: types `line` as
/// type_at_prompt does, waits for the prompt to come back, and gives the
/// screen's lines between the last one that ends in ">" + `line` and the
/// prompt, their trailing blanks and the blank lines the shell puts before
/// its prompt left out, each ending in '\n' (as far as the screen still
/// shows them). None when the line could not be typed or no prompt came
/// back within `seconds`; `failure` then says why, with the screen.
std::optional<std::string> printed_at_prompt(QemuMonitor& monitor, const std::string& line, std::string& failure,
                                             int seconds = 30);

}  // namespace skor_test
