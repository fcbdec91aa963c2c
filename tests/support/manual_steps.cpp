#include "support/manual_steps.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "support/scratch.hpp"

namespace skor_test {

namespace fs = std::filesystem;

const std::vector<StepPlace> DOS_STEPS = {
    {"dos-install", GivenIn::TextsAndReadmes, "PUTTING IT IN PLACE", "KURULUM", 0},
    {"dos-copy", GivenIn::Texts, "PUTTING IT IN PLACE", "KURULUM", 1},
    {"dos-path-floppy", GivenIn::Texts, "PUTTING IT IN PLACE", "KURULUM", 2},
    {"dos-path-msdos", GivenIn::Texts, "PUTTING IT IN PLACE", "KURULUM", 3},
    {"dos-floppy", GivenIn::TextsAndReadmes, "RUNNING IT", "ÇALIŞTIRMA", 0},
    {"dos-try", GivenIn::TextsAndReadmes, "RUNNING IT", "ÇALIŞTIRMA", 1},
    {"dos-batch", GivenIn::TextsAndReadmes, "EXIT STATUS", "ÇIKIŞ DURUMU", 0},
    {"dos-errorlevel", GivenIn::Texts, "EXIT STATUS", "ÇIKIŞ DURUMU", 1},
    {"dos-remove", GivenIn::TextsAndReadmes, "REMOVING IT", "KALDIRMA", 0},
    {"dos-remove-copy", GivenIn::Texts, "REMOVING IT", "KALDIRMA", 1},
    {"dos-qemu", GivenIn::Readmes},
    {"dos-boot-floppy", GivenIn::Readmes},
    {"dos-full-floppy", GivenIn::Readmes},
};

namespace {

size_t indent_of(const std::string& line)
{
    const size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? line.size() : first;
}

bool blank(const std::string& line) { return indent_of(line) == line.size(); }

Lines lines_of(const fs::path& file)
{
    const Bytes text = read_file(file).value_or("");
    Lines lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// README.md's block NAME: the lines after its mark, from the first that is
// not blank, as long as each is blank or indented by four blanks or more;
// the blank lines at its end left out and the common indentation removed.
std::optional<Lines> readme_block(const Lines& text, const std::string& name, std::string& problem)
{
    const std::string mark = "<!-- test: " + name + " -->";
    const auto at = std::find(text.begin(), text.end(), mark);
    if (at == text.end() || std::find(at + 1, text.end(), mark) != text.end()) {
        problem = "not one mark " + mark;
        return std::nullopt;
    }
    auto line = std::find_if_not(at + 1, text.end(), blank);
    Lines block;
    for (; line != text.end() && (blank(*line) || indent_of(*line) >= 4); ++line) {
        block.push_back(*line);
    }
    while (!block.empty() && blank(block.back())) {
        block.pop_back();
    }
    if (block.empty()) {
        problem = "no indented block after " + mark;
        return std::nullopt;
    }
    size_t indent = std::string::npos;
    for (const std::string& l : block) {
        indent = blank(l) ? indent : std::min(indent, indent_of(l));
    }
    for (std::string& l : block) {
        l = blank(l) ? "" : l.substr(indent);
    }
    return block;
}

// A text manual's block: the section is the lines after its heading, a line
// of its own at the margin, up to the next line at the margin; its blocks
// are its paragraphs whose every line is indented by exactly four blanks.
std::optional<Lines> text_block(const Lines& text, const std::string& section, int index, std::string& problem)
{
    const auto heading = std::find(text.begin(), text.end(), section);
    if (heading == text.end()) {
        problem = "no section " + section;
        return std::nullopt;
    }
    const auto end =
        std::find_if(heading + 1, text.end(), [](const std::string& l) { return !blank(l) && indent_of(l) == 0; });
    int found = 0;
    for (auto line = heading + 1; line != end;) {
        line = std::find_if_not(line, end, blank);
        const auto paragraph_end = std::find_if(line, end, blank);
        if (line != paragraph_end && std::all_of(line, paragraph_end, [](const std::string& l) {
                return indent_of(l) == 4;
            })) {
            if (found++ == index) {
                Lines block;
                std::transform(line, paragraph_end, std::back_inserter(block),
                               [](const std::string& l) { return l.substr(4); });
                return block;
            }
        }
        line = paragraph_end;
    }
    problem = "section " + section + " has no block " + std::to_string(index) + " (counted from 0)";
    return std::nullopt;
}

// The lines with what a translation changes put aside: an ECHO's text, the
// command's own or an IF's, and each label named by the order it first
// comes in.
Lines aside_texts_and_labels(const Lines& lines)
{
    std::map<std::string, std::string> labels;
    const auto label = [&labels](const std::string& name) {
        return labels.try_emplace(name, "L" + std::to_string(labels.size() + 1)).first->second;
    };
    Lines out;
    for (const std::string& line : lines) {
        const size_t go_to = line.find("GOTO ");
        const size_t echo = line.starts_with("ECHO ") ? 0 : line.find(" ECHO ");
        if (echo != std::string::npos) {
            out.push_back(line.substr(0, echo) + (echo == 0 ? "ECHO ..." : " ECHO ..."));
        } else if (line.starts_with(":")) {
            out.push_back(":" + label(line.substr(1)));
        } else if (go_to != std::string::npos) {
            out.push_back(line.substr(0, go_to + 5) + label(line.substr(go_to + 5)));
        } else {
            out.push_back(line);
        }
    }
    return out;
}

std::string shown(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += "\n    " + line;
    }
    return text;
}

}  // namespace

const ManualTexts& source_manuals()
{
    static const ManualTexts texts = [] {
        const fs::path source = SKOR_SOURCE_DIR;
        return ManualTexts{lines_of(source / "README.md"), lines_of(source / "packaging" / "SKOR.TXT.in"),
                           lines_of(source / "README.tr.md"), lines_of(source / "packaging" / "SKOR_TR.TXT.in")};
    }();
    return texts;
}

ManualStep manual_step(const ManualTexts& texts, const std::string& name)
{
    const auto place = std::find_if(DOS_STEPS.begin(), DOS_STEPS.end(),
                                    [&name](const StepPlace& p) { return p.name == name; });
    if (place == DOS_STEPS.end()) {
        return {{}, "no DOS step " + name};
    }
    const bool in_readmes = place->given_in != GivenIn::Texts;
    const bool in_texts = place->given_in != GivenIn::Readmes;
    std::string problem;
    std::optional<Lines> readme;
    std::optional<Lines> readme_tr;
    if (in_readmes) {
        readme = readme_block(texts.readme, name, problem);
        if (!readme) {
            return {{}, "README.md: " + problem};
        }
        readme_tr = readme_block(texts.readme_tr, name, problem);
        if (!readme_tr) {
            return {*readme, "README.tr.md: " + problem};
        }
    }
    std::optional<Lines> text;
    std::optional<Lines> text_tr;
    if (in_texts) {
        text = text_block(texts.text, place->section, place->block, problem);
        if (!text) {
            return {readme.value_or(Lines{}), "SKOR.TXT: " + problem};
        }
        text_tr = text_block(texts.text_tr, place->section_tr, place->block, problem);
        if (!text_tr) {
            return {*text, "SKOR_TR.TXT: " + problem};
        }
    }
    // Each optional that its kind of step reads is there by now.
    const Lines lines = in_texts ? text.value_or(Lines{}) : readme.value_or(Lines{});
    const Lines lines_tr = in_texts ? text_tr.value_or(Lines{}) : readme_tr.value_or(Lines{});
    if (in_texts && in_readmes) {
        if (*text != *readme) {
            return {lines, "SKOR.TXT gives " + name + " otherwise than README.md:" + shown(*text)};
        }
        if (*text_tr != *readme_tr) {
            return {lines, "SKOR_TR.TXT gives " + name + " otherwise than README.tr.md:" + shown(*text_tr)};
        }
    }
    if (aside_texts_and_labels(lines_tr) != aside_texts_and_labels(lines)) {
        const char* turkish = in_texts ? "SKOR_TR.TXT" : "README.tr.md";
        const char* english = in_texts ? "SKOR.TXT" : "README.md";
        return {lines, std::string(turkish) + " gives " + name + " otherwise than " + english +
                           ", ECHO texts and labels aside:" + shown(lines_tr)};
    }
    return {lines, ""};
}

ManualStep manual_step(const std::string& name) { return manual_step(source_manuals(), name); }

}  // namespace skor_test
