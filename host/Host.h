#pragma once

#include <optional>
#include <string>

namespace host {

// The host application's classes the game calls static methods of.
enum class HostClass {
    Activity,      // the game's activity
    ActivityBase,  // the engine's host activity base class
    Bridge,        // the bridge class, which also declares the native callbacks
    Analytics,
};

// What the host calls back. A host may call from any thread; an implementation posts the work
// to the game thread before it touches a scene or the store.
class HostCallbacks {
public:
    virtual ~HostCallbacks() = default;
    virtual void ScaleMyView(const std::string& text) = 0;
    virtual void saveShareCallback() = 0;
    virtual void isAdColonyAdAvailable() = 0;
    virtual void AdColonyVideoShown() = 0;
};

// The host application, reached by static method calls.
class Host {
public:
    virtual ~Host() = default;

    // Calls the static method of the class with this JNI signature, with `argument` as its one
    // string argument when given. False when the class has no such method: nothing is called.
    virtual bool callStatic(HostClass cls, const std::string& method, const std::string& signature,
                            const std::optional<std::string>& argument) = 0;

    // Where the host's callbacks go from now on; nullptr drops them.
    virtual void setCallbacks(HostCallbacks* callbacks) = 0;
};

// The process's host: the JNI host on a phone, the recording host on a desktop. Nothing when
// none is set, and then every call is skipped.
Host* currentHost();
void setCurrentHost(Host* host);

}  // namespace host
