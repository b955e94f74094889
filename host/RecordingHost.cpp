/*
 * Turns host calls into event text for a sink and hands callbacks, picked by name, to the object
 * last given to setCallbacks. A call marked missing fails before the sink is reached, so it leaves
 * no event.
 */
#include "host/RecordingHost.h"

#include "engine/core/TraceText.h"

namespace host {

RecordingHost::RecordingHost(Sink sink) : sink_(std::move(sink)) {}

bool RecordingHost::callStatic(HostClass cls, const std::string& method, const std::string& /*signature*/,
                               const std::optional<std::string>& argument) {
    if (missing_.contains({cls, method})) return false;
    if (sink_) sink_(argument ? "host " + method + " " + engine::quoted(*argument) : "host " + method);
    return true;
}

void RecordingHost::setCallbacks(HostCallbacks* callbacks) {
    callbacks_.store(callbacks);
}

void RecordingHost::setMissing(HostClass cls, const std::string& method) {
    missing_.insert({cls, method});
}

bool RecordingHost::deliver(const std::string& name, const std::string& text) {
    // Loaded once, so the null check and the call see the same pointer even when another thread
    // swaps the callbacks in between.
    HostCallbacks* callbacks = callbacks_.load();
    if (name == "ScaleMyView") {
        if (callbacks) callbacks->ScaleMyView(text);
    } else if (name == "saveShareCallback") {
        if (callbacks) callbacks->saveShareCallback();
    } else if (name == "isAdColonyAdAvailable") {
        if (callbacks) callbacks->isAdColonyAdAvailable();
    } else if (name == "AdColonyVideoShown") {
        if (callbacks) callbacks->AdColonyVideoShown();
    } else {
        return false;
    }
    return true;
}

}  // namespace host
