/*
 * Moves files between a host folder and a FAT floppy image by running mtools commands on the
 * image. An image is formatted or copied first, then put_tree loads it, and bring_back fetches the
 * entries once a machine has used it. Nothing is remembered between calls except what the image
 * itself holds, so order matters: fill_up belongs after the other writes, as it leaves no room for
 * more.
 */
#include "dos/fat_image.hpp"

#include <algorithm>
#include <sstream>

#include "dos/mtools.hpp"
#include "dos_test_config.hpp"

namespace skor_test {

namespace fs = std::filesystem;

namespace {

// The free bytes of a FAT image, as mdir reports them ("1 454 592 bytes free").
std::optional<long> free_bytes(const fs::path& image)
{
    // The status is not looked at here: output without a "bytes free" line ends in nullopt below,
    // whatever the reason.
    const Outcome o = mtools_outcome(image.parent_path(), {config::MDIR, "-i", image.string(), "::/"});
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);) {
        if (const auto at = line.find("bytes free"); at != std::string::npos) {
            std::string digits;
            // mdir groups the digits with blanks, so they are gathered one by one: "1 454 592 "
            // becomes 1454592.
            for (const char c : line.substr(0, at)) {
                if (c >= '0' && c <= '9') {
                    digits += c;
                }
            }
            // std::stol throws on an empty string, so a line without digits counts as unknown.
            return digits.empty() ? std::nullopt : std::optional<long>(std::stol(digits));
        }
    }
    return std::nullopt;
}

}  // namespace

void copy_floppy(const fs::path& image, const fs::path& copy)
{
    fs::copy_file(image, copy);
    // copy_file carries over the source's permissions, so a read-only source would give a
    // read-only copy without this.
    fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
}

std::string format_floppy(const fs::path& image, int kb)
{
    return run_mtools(image.parent_path(), {config::MFORMAT, "-C", "-f", std::to_string(kb), "-i", image.string(), "::"});
}

std::vector<std::string> entries_of(const fs::path& tree)
{
    std::vector<std::string> entries;
    // Not recursive, and the order of the names is unspecified.
    for (const auto& entry : fs::directory_iterator(tree)) {
        entries.push_back(entry.path().filename().string());
    }
    return entries;
}

std::string put_tree(const fs::path& image, const fs::path& tree, const std::vector<std::string>& leave_out)
{
    // With -o mcopy overwrites without asking, -s takes subfolders along and -m keeps modification
    // times.
    std::vector<std::string> put{config::MCOPY, "-o", "-s", "-m", "-i", image.string()};
    for (const auto& entry : entries_of(tree)) {
        if (std::find(leave_out.begin(), leave_out.end(), entry) == leave_out.end()) {
            put.push_back((tree / entry).string());
        }
    }
    put.push_back("::/");
    if (std::string failed = run_mtools(image.parent_path(), put); !failed.empty()) {
        return failed;
    }
    // A file the tree holds read-only is read-only on the floppy too: DOS
    // keeps that in the file's attribute.
    for (const auto& entry : entries_of(tree)) {
        if (std::find(leave_out.begin(), leave_out.end(), entry) != leave_out.end() || !fs::is_directory(tree / entry)) {
            continue;
        }
        for (const auto& file : fs::recursive_directory_iterator(tree / entry)) {
            if (file.is_regular_file() && (file.status().permissions() & fs::perms::owner_write) == fs::perms::none) {
                // The path is made relative to the tree: SRC/A.TXT below it becomes ::/SRC/A.TXT.
                const std::string dos_path = "::/" + fs::relative(file.path(), tree).generic_string();
                if (std::string failed = run_mtools(image.parent_path(), {config::MATTRIB, "-i", image.string(), "+r",
                                                                          dos_path});
                    !failed.empty()) {
                    return failed;
                }
            }
        }
    }
    return {};
}

std::string bring_back(const fs::path& image, const std::vector<std::string>& entries, const fs::path& tree)
{
    for (const auto& entry : entries) {
        // Removed first, so that files deleted on the DOS side do not survive in the host's copy.
        fs::remove_all(tree / entry);
        if (std::string failed = run_mtools(tree, {config::MCOPY, "-s", "-n", "-m", "-D", "o", "-i", image.string(),
                                                 "::/" + entry, tree.string() + "/"});
            !failed.empty()) {
            return failed;
        }
    }
    return {};
}

std::string fill_up(const fs::path& image)
{
    const auto free = free_bytes(image);
    if (!free) {
        return "cannot tell the free space of " + image.string();
    }
    const ScratchDir filler_dir;
    const fs::path filler = filler_dir.path() / "FILLER";
    write_file(filler, Bytes(static_cast<size_t>(*free), 'F'));
    if (std::string failed = run_mtools(filler_dir.path(), {config::MCOPY, "-i", image.string(), filler.string(), "::/FILLER"});
        !failed.empty()) {
        return failed;
    }
    // Measured again rather than assumed; an unreadable figure is nullopt, which does not equal 0
    // and so also counts as failure.
    return free_bytes(image) == 0 ? std::string() : image.string() + " could not be filled";
}

std::optional<Bytes> image_file(const fs::path& image, const std::string& name)
{
    const ScratchDir out;
    // Any mcopy failure, a missing file included, gives nothing.
    if (!run_mtools(out.path(), {config::MCOPY, "-n", "-i", image.string(), "::/" + name, (out.path() / name).string()})
             .empty()) {
        return std::nullopt;
    }
    return read_file(out.path() / name);
}

}  // namespace skor_test
