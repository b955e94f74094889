/*
 * Carries the host's calls over to the game thread: each callback posts a lambda through the
 * director, so the scene, the settings and the message box are touched from there alone. The scale
 * callback checks its text and range before it changes the global scale, and the two advert
 * callbacks share one helper.
 */
#include "Classes/bridge/BridgeCallbacks.h"

#include "Classes/base/Globals.h"
#include "Classes/base/SettingsKeys.h"
#include "Classes/base/ViewScale.h"
#include "engine/core/Log.h"
#include "engine/core/TraceText.h"
#include "engine/services/Engine.h"

#include <charconv>
#include <optional>

namespace {

// A decimal int with an optional sign and nothing else around it.
std::optional<int> parseDecimal(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus but no plus, so a leading plus is stepped over. "+-5" keeps its
    // plus and is refused, as is a lone "+".
    if (last - first > 1 && *first == '+' && first[1] != '-') ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

void setAdFlag(engine::Engine& engine, const std::string& message, bool available) {
    engine.messageBox().show(message, message);
    engine.settings().setBoolForKey(keys::isAdColonyAdAvailable, available);
    engine.settings().flush();
}

}  // namespace

BridgeCallbacks::BridgeCallbacks(engine::Engine& engine) : engine_(engine) {}

void BridgeCallbacks::ScaleMyView(const std::string& text) {
    // The text is captured by copy, since the host's string may be gone when the lambda runs.
    engine_.director().runOnGameThread([text] {
        const std::optional<int> n = parseDecimal(text);
        if (!n) {
            engine::log("ScaleMyView: %s is not a decimal number; the view scale stays", engine::excerpt(text).c_str());
            return;
        }
        // A view scale from 1 % to 200 % of the height: below it there is nothing to see, above it
        // the scene is blown up past any use (and mirrored, for a negative one).
        if (*n < kMinScaleNumber || *n > kMaxScaleNumber) {
            engine::log("ScaleMyView: %d is not a view scale (%d to %d); the view scale stays", *n, kMinScaleNumber,
                        kMaxScaleNumber);
            return;
        }
        // A 79 from the host becomes 80, and so a ratio of 0.8.
        ScalePixels = static_cast<float>(*n + 1);
        applyViewScale();
        engine::log("%d View Scale", *n);
    });
}

void BridgeCallbacks::saveShareCallback() {
    engine_.director().runOnGameThread([] { engine::logLine("Sharing Done"); });
}

void BridgeCallbacks::isAdColonyAdAvailable() {
    // The lambda holds the engine's address and not `this`, so only the engine has to live until
    // it runs.
    engine::Engine* engine = &engine_;
    engine_.director().runOnGameThread([engine] { setAdFlag(*engine, "AdColony ad Available", true); });
}

void BridgeCallbacks::AdColonyVideoShown() {
    engine::Engine* engine = &engine_;
    engine_.director().runOnGameThread([engine] { setAdFlag(*engine, "AdColony Video Compelte", false); });
}
