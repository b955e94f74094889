// The runner's script parser: any text is commands within their bounds, or one error naming the
// line, in printable ASCII.
#include "FuzzSupport.h"

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vantaloo::ParsedScript script = vantaloo::parseScript(fuzz::text(data, size), "fuzz.script");
    if (!script.error.empty()) {
        for (const char c : script.error) fuzz::require(c >= 0x20 && c < 0x7f, "an error that is not printable");
        return 0;
    }
    for (const vantaloo::ScriptCommand& c : script.commands) {
        fuzz::require(c.seconds >= 0 && c.seconds <= vantaloo::kMaxWaitSeconds, "a wait past its bound");
        fuzz::require(c.frames >= 0 && c.frames <= vantaloo::kMaxFrames, "a count past its bound");
    }
    return 0;
}
