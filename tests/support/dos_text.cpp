/*
 * Converts text between '\n' and CR LF line ends, one byte at a time.
 */
#include "support/dos_text.hpp"

namespace skor_test {

Bytes crlf(const Bytes& text)
{
    Bytes converted;
    for (const char c : text) {
        if (c == '\n') {
            converted += '\r';
        }
        converted += c;
    }
    return converted;
}

Bytes from_crlf(const Bytes& text)
{
    Bytes converted;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        // The first byte has no predecessor.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            converted += "<bare LF>";
        }
        converted += text[i];
    }
    return converted;
}

}  // namespace skor_test
