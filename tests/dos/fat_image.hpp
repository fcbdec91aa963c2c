#pragma once

// FAT floppy images, read and written with mtools: how a host folder goes
// onto a DOS machine's drive and comes back from it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch.hpp"

namespace skor_test {

/// A writable copy of the floppy `image` at `copy`: the machines write to
/// their floppies, and the one given may be read-only.
void copy_floppy(const std::filesystem::path& image, const std::filesystem::path& copy);

/// Makes `image` an empty floppy of `kb` KB (1440, or 2880 for an ED
/// floppy). Empty, or what went wrong.
std::string format_floppy(const std::filesystem::path& image, int kb = 1440);

/// Copies the entries of `tree` (all of them, or those not in `leave_out`)
/// into the image's root, replacing what is there; a file the tree holds
/// without its owner's write permission gets DOS's read-only attribute.
/// Empty, or what went wrong.
std::string put_tree(const std::filesystem::path& image, const std::filesystem::path& tree,
                     const std::vector<std::string>& leave_out = {});

/// Replaces `entries` of `tree` (its top-level names) with what the image's
/// root holds under those names. Empty, or what went wrong.
std::string bring_back(const std::filesystem::path& image, const std::vector<std::string>& entries,
                       const std::filesystem::path& tree);

/// The top-level names of `tree`.
std::vector<std::string> entries_of(const std::filesystem::path& tree);

/// Fills the image to 0 bytes free with one file. Empty, or what went wrong.
std::string fill_up(const std::filesystem::path& image);

/// The image's file `name` (in its root), or nothing.
std::optional<Bytes> image_file(const std::filesystem::path& image, const std::string& name);

}  // namespace skor_test
