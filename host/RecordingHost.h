#pragma once

#include "host/Host.h"

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace host {

// The host of a desktop run and of the tests: every call becomes one trace event, and the
// runner's script hands the host's callbacks in by name.
class RecordingHost : public Host {
public:
    // Receives "host <method>" or, with an argument, "host <method> "<argument>"" (quoted).
    using Sink = std::function<void(const std::string& event)>;

    explicit RecordingHost(Sink sink);

    bool callStatic(HostClass cls, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override;
    void setCallbacks(HostCallbacks* callbacks) override;

    // From now on the class has no such method: calls to it return false and record nothing.
    void setMissing(HostClass cls, const std::string& method);

    // Hands one callback by its name to the callbacks: ScaleMyView with `text`, the three
    // others ignore it. False for a name that is not a callback; with no callbacks set, a
    // known callback is dropped.
    bool deliver(const std::string& name, const std::string& text);

private:
    Sink sink_;
    std::set<std::pair<HostClass, std::string>> missing_;
    std::atomic<HostCallbacks*> callbacks_{nullptr};
};

}  // namespace host
