#include "engine/core/TraceText.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace engine {

namespace {

// The length of the UTF-8 character that starts at `at`, or 0 when none does (a stray
// continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t utf8Length(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = at + 2; i < at + length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

bool standsForItself(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\';
}

}  // namespace

std::string quoted(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A run of characters that stand for themselves goes in at once: every log line is quoted.
        std::size_t plain = i;
        while (plain < text.size() && standsForItself(text[plain])) ++plain;
        if (plain > i) {
            out.append(text, i, plain - i);
            i = plain - 1;
            continue;
        }
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            if (const std::size_t length = utf8Length(text, i)) {
                out.append(text, i, length);
                i += length - 1;
                continue;
            }
        }
        switch (c) {
        case '"':
        case '\\':
            out += '\\';
            out += c;
            break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            // A control character, DEL, or a byte that starts no UTF-8 character.
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02x", static_cast<unsigned char>(c));
            out += escaped.data();
        }
        }
    }
    out += '"';
    return out;
}

std::string excerpt(const std::string& text) {
    if (text.size() <= kExcerptBytes) return quoted(text);
    return quoted(text.substr(0, kExcerptBytes)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string shortestNumber(float value) {
    std::array<char, 32> text{};
    // Adding 0 turns -0 into 0. to_chars writes no terminator, so the end comes from result.ptr.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value + 0.0f);
    return std::string(text.data(), result.ptr);
}

}  // namespace engine
