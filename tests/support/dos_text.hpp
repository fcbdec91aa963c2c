#pragma once

// DOS text: lines end in CR LF.

#include "support/scratch.hpp"

namespace skor_test {

/// `text` with each '\n' turned into a DOS line end.
Bytes crlf(const Bytes& text);

/// DOS text back to '\n' line ends; a line end that is not CR LF shows as
/// "<bare LF>" before it.
Bytes from_crlf(const Bytes& text);

}  // namespace skor_test
