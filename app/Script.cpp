/*
 * Turns script text into a list of checked commands, or into one error and no commands. loadScript
 * reads the file and hands its text to parseScript, which drops comments and blank lines and gives
 * what remains to parseLine, a line at a time. That one splits the line into words, finds the
 * verb, reads its arguments and checks their ranges. Errors travel back as text, with an empty
 * text meaning success, and parseScript puts the file name and line number in front.
 */
#include "app/Script.h"

#include "app/RefusalText.h"
#include "engine/core/AssetPaths.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace vantaloo {

namespace {

using Kind = ScriptCommand::Kind;

// Splits at spaces and tabs; the rest of the line after the first `keep` words stays one word
// (a host callback's text may hold spaces).
std::vector<std::string> words(const std::string& line, size_t keep) {
    // The result has at most keep + 1 words: with keep 2, "host a b  c" gives "host", "a" and "b
    // c", its inner spaces kept.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        if (out.size() == keep) {
            // line[i] is not a blank here, so the search finds something at i or later; blanks at
            // the end of the line are dropped.
            size_t end = line.find_last_not_of(" \t");
            out.push_back(line.substr(i, end + 1 - i));
            break;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Decimal only: a sign, digits with at most one decimal point, an exponent. strtod alone would
// take hexadecimal, inf and nan as well.
bool isDecimal(const std::string& word) {
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
        return i - start;
    };
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    // Digits on either side of the point count together, so "5." and ".5" pass while "." and a
    // lone sign fail.
    size_t mantissa = digits();
    if (i < word.size() && word[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    // Anything left over refuses the word, as the "x" in "1.5x" does.
    return i == word.size();
}

bool toNumber(const std::string& word, double& out) {
    if (!isDecimal(word)) return false;
    errno = 0;
    out = std::strtod(word.c_str(), nullptr);
    // "1e999" has the right form but overflows, which errno and the finite check catch.
    return errno == 0 && std::isfinite(out);
}

// A count too large for a long is read as the largest long: past every bound all the same.
bool toCount(const std::string& word, long& out) {
    // No sign is accepted, so a count is never negative and callers need to check just its upper
    // bound and, for drag, zero.
    if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    out = std::strtol(word.c_str(), nullptr, 10);
    return true;
}

std::string pointBounds(const std::string& verb) {
    return verb + " needs points within x " + std::to_string(kMinX) + ".." + std::to_string(kMaxX) + ", y " +
           std::to_string(kMinY) + ".." + std::to_string(kMaxY);
}

// The limits themselves are allowed: x = 1536 passes and 1536.5 does not.
bool onOrNearWindow(double x, double y) {
    return x >= kMinX && x <= kMaxX && y >= kMinY && y <= kMaxY;
}

// Verbs whose arguments are all numbers; key, host and snapshot are handled before this table is
// searched.
struct Syntax {
    const char* word;
    Kind kind;
    int numbers;  // numeric arguments after the word
};

constexpr Syntax kSyntax[] = {
    {"wait", Kind::Wait, 1},
    {"frames", Kind::Frames, 1},
    {"tap", Kind::Tap, 2},
    {"down", Kind::Down, 2},
    {"move", Kind::Move, 2},
    {"up", Kind::Up, 2},
    {"drag", Kind::Drag, 5},
    {"tilt", Kind::Tilt, 3},
    {"background", Kind::Background, 0},
    {"foreground", Kind::Foreground, 0},
    {"dump", Kind::Dump, 0},
};

// Fills `command` from the words of one line; returns what is wrong, or an empty text.
std::string parseLine(const std::string& line, ScriptCommand& command) {
    // parseScript skips blank lines, so there is at least one word and w[0] exists. Keeping two
    // words leaves a host callback's text whole as the third.
    std::vector<std::string> w = words(line, 2);
    const std::string verb = w[0];  // w is read again below
    if (verb == "key") {
        if (w.size() != 2 || w[1] != "back") return "key takes one argument: back";
        command.kind = Kind::KeyBack;
        return {};
    }
    if (verb == "host") {
        if (w.size() < 2) return "host needs a callback name";
        const auto& known = scriptHostCallbacks();
        if (std::find(known.begin(), known.end(), w[1]) == known.end())
            return "unknown host callback " + quotedWord(w[1]);
        command.kind = Kind::Host;
        command.name = w[1];
        command.hasText = w.size() == 3;
        if (command.hasText) command.text = w[2];
        return {};
    }
    if (verb == "snapshot") {
        // Split again after the verb alone, so that a file name may hold spaces.
        w = words(line, 1);
        if (w.size() != 2) return "snapshot needs a file name";
        // Five characters at least, so ".png" with no name before it is refused; the length test
        // also keeps size() - 4 from wrapping round.
        if (w[1].size() < 5 || w[1].compare(w[1].size() - 4, 4, ".png") != 0) return "snapshot file must end in .png";
        command.kind = Kind::Snapshot;
        command.name = w[1];
        return {};
    }
    const Syntax* syntax = nullptr;
    for (const auto& s : kSyntax)
        if (verb == s.word) syntax = &s;
    if (!syntax) return "unknown command " + quotedWord(verb);
    // The earlier split would have joined the later numbers into one word. Here surplus words stay
    // apart to be counted: "tap 1 2 3" has three arguments where two are due, and is refused.
    w = words(line, 100);
    if (static_cast<int>(w.size()) - 1 != syntax->numbers)
        return verb + " takes " + std::to_string(syntax->numbers) + " number" + (syntax->numbers == 1 ? "" : "s");
    command.kind = syntax->kind;
    double n[5] = {};
    long count = 0;
    for (int i = 0; i < syntax->numbers; ++i) {
        // The count of frames, and the fifth argument of drag, must be whole numbers and go to
        // `count`; the others go to n at their own position.
        const bool isCount = (syntax->kind == Kind::Frames) || (syntax->kind == Kind::Drag && i == 4);
        if (isCount ? !toCount(w[i + 1], count) : !toNumber(w[i + 1], n[i]))
            return "bad number " + quotedWord(w[i + 1]);
    }
    switch (syntax->kind) {
        case Kind::Wait:
            if (n[0] < 0) return "wait needs seconds >= 0";
            if (n[0] > kMaxWaitSeconds) return "wait is at most " + std::to_string(kMaxWaitSeconds) + " seconds";
            command.seconds = n[0];
            break;
        case Kind::Frames:
            if (count > kMaxFrames) return "frames is at most " + std::to_string(kMaxFrames);
            command.frames = count;
            break;
        case Kind::Drag:
            if (count < 1) return "drag needs at least one move";
            if (count > kMaxDragMoves) return "drag is at most " + std::to_string(kMaxDragMoves) + " moves";
            if (!onOrNearWindow(n[0], n[1]) || !onOrNearWindow(n[2], n[3])) return pointBounds(verb);
            command.x = n[0], command.y = n[1], command.x2 = n[2], command.y2 = n[3];
            command.frames = count;
            break;
        case Kind::Tilt:
            // The size is tested without its sign, so -16 to 16 passes on each axis.
            if (std::any_of(n, n + 3, [](double g) { return std::fabs(g) > static_cast<double>(kMaxTilt); }))
                return "tilt is at most " + std::to_string(kMaxTilt) + " g on each axis";
            command.x = n[0], command.y = n[1], command.z = n[2];
            break;
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            if (!onOrNearWindow(n[0], n[1])) return pointBounds(verb);
            command.x = n[0], command.y = n[1];
            break;
        // Background, foreground and dump carry nothing beyond their kind.
        default:
            break;
    }
    return {};
}

}  // namespace

const std::vector<std::string>& scriptHostCallbacks() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<std::string> names = {"ScaleMyView", "saveShareCallback", "isAdColonyAdAvailable",
                                                   "AdColonyVideoShown"};
    return names;
}

ParsedScript parseScript(const std::string& text, const std::string& fileName) {
    ParsedScript out;
    std::istringstream in(text);
    std::string line;
    // Skipped lines are counted too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // getline leaves the carriage return of a line ended by CR LF, which would otherwise stick
        // to the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A '#' starts a comment wherever it stands, even within a host text or a file name.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        ScriptCommand command;
        command.line = number;
        if (std::string error = parseLine(line, command); !error.empty()) {
            // Commands from the good lines before this one are dropped, so a caller never gets
            // part of a script.
            out.commands.clear();
            out.error = printable(fileName) + ":" + std::to_string(number) + ": " + error;
            return out;
        }
        out.commands.push_back(std::move(command));
    }
    return out;
}

ParsedScript loadScript(const std::string& path) {
    std::string text;
    std::string error;
    if (!engine::readRegularFile(path, kMaxScriptBytes, text, error))
        return {{}, printable(path) + ": cannot read the script (" + error + ")"};
    return parseScript(text, path);
}

}  // namespace vantaloo
