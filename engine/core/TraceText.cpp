/*
 * Turns texts and floats into forms that fit a one-line record, independent of the locale for
 * numbers.
 */
#include "engine/core/TraceText.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace engine {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
        case '\\':
            out += '\\';
            out += c;
            break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // The cast keeps bytes from 0x80 up, as in UTF-8, from counting as negative where char
            // is signed; they pass through unchanged. Byte 0x1b becomes \x1b.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                std::array<char, 8> escaped{};
                std::snprintf(escaped.data(), escaped.size(), "\\x%02x", static_cast<unsigned char>(c));
                out += escaped.data();
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

std::string shortestNumber(float value) {
    std::array<char, 32> text{};
    // Adding 0 turns -0 into 0. to_chars writes no terminator, so the end comes from result.ptr.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value + 0.0f);
    return std::string(text.data(), result.ptr);
}

}  // namespace engine
