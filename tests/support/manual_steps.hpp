#pragma once

// The DOS steps the manuals give, read from their own text. README.md marks
// each of its steps with a line `<!-- test: NAME -->` before its indented
// block. SKOR.TXT ships as plain text and carries no marks: it gives its
// steps as blocks of a section, a paragraph whose every line is indented by
// four blanks, found by the section's heading and its place there. Some
// steps stand in both, word for word; the emulator's stand in the READMEs
// only, and a DOS user's own in the text manuals only. README.tr.md and
// SKOR_TR.TXT give the same commands in Turkish, their ECHO texts and labels
// aside; where both Turkish manuals give a step, they give it word for word
// alike.

#include <cstdint>
#include <string>
#include <vector>

namespace skor_test {

using Lines = std::vector<std::string>;

/// The four manuals' texts, one line an entry, without line ends.
struct ManualTexts {
    Lines readme, text, readme_tr, text_tr;  // README.md, SKOR.TXT, README.tr.md, SKOR_TR.TXT
};

/// The manuals of the sources (their .in files for SKOR.TXT and SKOR_TR.TXT).
const ManualTexts& source_manuals();

/// Which manuals give a step.
enum class GivenIn : std::uint8_t { TextsAndReadmes, Texts, Readmes };

/// Where the manuals give a step: the heading of its section in the text
/// manuals, English and Turkish, and which of the section's blocks it is,
/// from 0 (none for a step of the READMEs only).
struct StepPlace {
    const char* name;  // README.md's mark, or the step's name for the texts
    GivenIn given_in;
    const char* section = nullptr;
    const char* section_tr = nullptr;
    int block = -1;
};

/// The DOS steps of the manuals, each where SKOR.TXT gives it.
extern const std::vector<StepPlace> DOS_STEPS;

/// A step's lines as SKOR.TXT gives them (README.md for the READMEs' own),
/// indentation removed, and what sets the manuals apart on it.
struct ManualStep {
    Lines lines;
    std::string problem;  // empty when the manuals that give it give it alike
};

/// The step `name` of DOS_STEPS in `texts`.
ManualStep manual_step(const ManualTexts& texts, const std::string& name);

/// The same in the manuals of the sources.
ManualStep manual_step(const std::string& name);

}  // namespace skor_test
