#pragma once

#include <cstddef>
#include <string>

namespace vantaloo {

// How the runner writes on standard error what it was given (in its refusals, in the start-up's
// log lines), so that each is one harmless line on a terminal whatever a script, a path or the
// command line holds.

// Words quoted in a refusal are cut after this many bytes.
inline constexpr std::size_t kQuotedWordBytes = 40;

// Printable ASCII as it is, '\' as "\\", every other byte as \xHH: control bytes would drive
// the terminal, and a terminal may read C1 controls in UTF-8 too.
std::string printable(const std::string& text);
// The word in double quotes, printable and with '"' as "\""; past kQuotedWordBytes it is cut
// there and followed by `... (N bytes)`.
std::string quotedWord(const std::string& word);

}  // namespace vantaloo
