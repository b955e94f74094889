#pragma once

#include <cstddef>
#include <string>

namespace engine {

// How texts and numbers are written into one-line records (the trace, the scene dump): a text in
// double quotes with '"' and '\' escaped by a backslash, line breaks and tabs as \n, \r and \t,
// other control characters and every byte that is not part of a UTF-8 character as \xHH, so that
// one record never spans two lines and a record is always UTF-8.
std::string quoted(const std::string& text);
// Outside text echoed in a log line (a host's message, a command-line value, a name read from a
// file): quoted, and past kExcerptBytes cut there and followed by `... (N bytes)`.
inline constexpr std::size_t kExcerptBytes = 40;
std::string excerpt(const std::string& text);
// The shortest decimal that reads back as the same float; -0 is written as 0.
std::string shortestNumber(float value);

}  // namespace engine
