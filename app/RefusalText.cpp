/*
 * Escapes text byte by byte into a single printable line, which quotedWord also puts in quotes and
 * shortens.
 */
#include "app/RefusalText.h"

#include <cstdio>

namespace vantaloo {

namespace {
std::string escaped(const std::string& text, bool quote) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || (quote && c == '"')) {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        }
    }
    return out;
}
}  // namespace

std::string printable(const std::string& text) {
    return escaped(text, false);
}

std::string quotedWord(const std::string& word) {
    // The cut falls on the raw bytes before escaping, so no escape is split: a 41-byte word shows
    // its first 40 bytes, then `... (41 bytes)`.
    if (word.size() <= kQuotedWordBytes) return '"' + escaped(word, true) + '"';
    return '"' + escaped(word.substr(0, kQuotedWordBytes), true) + "\"... (" + std::to_string(word.size()) + " bytes)";
}

}  // namespace vantaloo
