#include "support/manual_steps.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "support/scratch.hpp"

namespace skor_test {

namespace fs = std::filesystem;

const std::vector<StepPlace> DOS_STEPS = {
    {"dos-install", "INSTALLING IT", "KURULUM", 0},
    {"dos-boot-floppy", "INSTALLING IT", "KURULUM", 2},
    {"dos-qemu", "STARTING OUT", "İLK ADIMLAR", 1},
    {"dos-floppy", "STARTING OUT", "İLK ADIMLAR", 2},
    {"dos-try", "STARTING OUT", "İLK ADIMLAR", 4},
    {"dos-path-floppy", "STARTING OUT", "İLK ADIMLAR", 5},
    {"dos-batch", "EXIT STATUS", "ÇIKIŞ DURUMU", 0},
    {"dos-remove", "REMOVING IT", "KALDIRMA", 0},
    {"dos-remove-by-hand", "REMOVING IT", "KALDIRMA", 1},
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

// The lines with what a translation changes put aside: an ECHO's text, and
// each label named by the order it first comes in.
Lines aside_texts_and_labels(const Lines& lines)
{
    std::map<std::string, std::string> labels;
    const auto label = [&labels](const std::string& name) {
        return labels.try_emplace(name, "L" + std::to_string(labels.size() + 1)).first->second;
    };
    Lines out;
    for (const std::string& line : lines) {
        const size_t go_to = line.find("GOTO ");
        if (line.starts_with("ECHO ")) {
            out.push_back("ECHO ...");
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
    std::string problem;
    const auto readme = readme_block(texts.readme, name, problem);
    if (!readme) {
        return {{}, "README.md: " + problem};
    }
    const auto text = text_block(texts.text, place->section, place->block, problem);
    if (!text) {
        return {*readme, "SKOR.TXT: " + problem};
    }
    const auto readme_tr = readme_block(texts.readme_tr, name, problem);
    if (!readme_tr) {
        return {*readme, "README.tr.md: " + problem};
    }
    const auto text_tr = text_block(texts.text_tr, place->section_tr, place->block, problem);
    if (!text_tr) {
        return {*readme, "SKOR_TR.TXT: " + problem};
    }
    if (*text != *readme) {
        return {*readme, "SKOR.TXT gives " + name + " otherwise than README.md:" + shown(*text)};
    }
    if (*text_tr != *readme_tr) {
        return {*readme, "SKOR_TR.TXT gives " + name + " otherwise than README.tr.md:" + shown(*text_tr)};
    }
    if (aside_texts_and_labels(*readme_tr) != aside_texts_and_labels(*readme)) {
        return {*readme, "README.tr.md gives " + name + " otherwise than README.md, ECHO texts and labels aside:" +
                             shown(*readme_tr)};
    }
    return {*readme, ""};
}

ManualStep manual_step(const std::string& name) { return manual_step(source_manuals(), name); }

}  // namespace skor_test
