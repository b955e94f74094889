#pragma once

#include <string>

namespace engine {

// How texts and numbers are written into one-line records (the trace, the scene dump): a text in
// double quotes with '"' and '\' escaped by a backslash, line breaks and tabs as \n, \r and \t,
// other control characters as \xHH, so that one record never spans two lines.
std::string quoted(const std::string& text);
// The shortest decimal that reads back as the same float; -0 is written as 0.
std::string shortestNumber(float value);

}  // namespace engine
