#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// UTF-8 to code points; each byte that starts no valid sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
// Code points that UTF-8 cannot carry (surrogates, beyond U+10FFFF) become U+FFFD.
std::string encodeUtf8(std::u32string_view text);

}  // namespace engine
