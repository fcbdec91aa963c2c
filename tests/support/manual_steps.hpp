#pragma once

// The DOS steps the manuals give, read from their own text. README.md marks
// each with a line `<!-- test: NAME -->` before its indented block. SKOR.TXT
// ships as plain text and carries no marks: it gives the same lines as a
// block of a section, a paragraph whose every line is indented by four
// blanks, found by the section's heading and its place there. README.tr.md
// and SKOR_TR.TXT give the same commands in Turkish, their ECHO texts and
// labels aside; the two Turkish manuals give them word for word alike.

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

/// Where the text manuals give a step: the heading of its section in
/// English and in Turkish, and which of the section's blocks it is, from 0.
struct StepPlace {
    const char* name;  // README.md's mark
    const char* section;
    const char* section_tr;
    int block;
};

/// The DOS steps of the manuals, each where SKOR.TXT gives it.
extern const std::vector<StepPlace> DOS_STEPS;

/// A step's lines as README.md gives them, indentation removed, and what
/// sets the manuals apart on it.
struct ManualStep {
    Lines lines;
    std::string problem;  // empty when all four give it alike
};

/// The step `name` of DOS_STEPS in `texts`.
ManualStep manual_step(const ManualTexts& texts, const std::string& name);

/// The same in the manuals of the sources.
ManualStep manual_step(const std::string& name);

}  // namespace skor_test
