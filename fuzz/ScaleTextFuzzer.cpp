// The host's ScaleMyView text: any text sets a view scale from 1 % to 200 %, or is refused in one
// log line that is UTF-8 and short.
#include "FuzzSupport.h"

#include "Classes/bridge/BridgeCallbacks.h"
#include "Classes/base/Globals.h"
#include "engine/core/Utf8.h"
#include "engine/services/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Its store in a directory of this process's own, never in the one it runs in.
    static engine::Engine engine{[] {
        engine::Engine::Options options;
        options.writableDir = fuzz::ownDirectory().string();
        return options;
    }()};
    static BridgeCallbacks callbacks(engine);
    ScalePixels = 100;
    fuzz::Lines lines;
    callbacks.ScaleMyView(fuzz::text(data, size));
    engine.director().mainLoop();
    fuzz::require(ScalePixels >= 1 && ScalePixels <= 200, "a view scale outside 1 % to 200 %");
    for (const std::string& line : lines.lines) {
        fuzz::require(line.size() < 300, "a log line that grows with the text");
        fuzz::require(engine::encodeUtf8(engine::decodeUtf8(line)) == line, "a log line that is not UTF-8");
    }
    return 0;
}
