/*
 * Converts text between UTF-8 bytes and 32-bit code points, one loop per direction. Neither loop
 * stops at bad input: it puts kReplacementCharacter in the output and goes on. The decoder works
 * out a sequence's length from its lead byte, gathers the payload bits and only then judges the
 * result.
 */
#include "engine/core/Utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0u) == 0x80u; }

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80u) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The lead byte gives the length, the payload bits it carries and the smallest value
        // that needs that length.
        size_t length = 0;
        char32_t cp = 0;
        char32_t smallest = 0;
        // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF. Those
        // leads, like a stray continuation byte, keep length 0 and fail below.
        if (lead >= 0xC2u && lead <= 0xDFu) {
            length = 2;
            cp = lead & 0x1Fu;
            smallest = 0x80;
        } else if (lead >= 0xE0u && lead <= 0xEFu) {
            length = 3;
            cp = lead & 0x0Fu;
            smallest = 0x800;
        } else if (lead >= 0xF0u && lead <= 0xF4u) {
            length = 4;
            cp = lead & 0x07u;
            smallest = 0x10000;
        }
        // Checked before the loop, so a sequence cut short by the end of the text is not read past
        // it.
        bool valid = length != 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            valid = isContinuation(b);
            // Each byte adds six low bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        valid = valid && cp >= smallest && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (!valid) {
            out.push_back(kReplacementCharacter);
            // Only one byte is skipped, so the next may be a lead itself: E2 82 41 gives two
            // replacements and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        // Replaced before the length is chosen, so the replacement takes the three-byte branch.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
