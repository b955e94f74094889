#pragma once

#include <string>
#include <utility>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// One finger. Locations are in GL coordinates (origin bottom-left); the view location is as
// the window reported it (origin top-left).
class Touch : public Ref {
public:
    Touch(int id, const Vec2& glLocation, const Vec2& viewLocation)
        : id_(id), start_(glLocation), previous_(glLocation), location_(glLocation), view_(viewLocation) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    Vec2 getLocationInView() const { return view_; }

    void moveTo(const Vec2& glLocation, const Vec2& viewLocation) {
        previous_ = location_;
        location_ = glLocation;
        view_ = viewLocation;
    }

private:
    int id_;
    Vec2 start_, previous_, location_, view_;
};

// Tilt in units of standard gravity.
struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

// Key codes; the back key (Android's back, Escape on a desktop) is 6.
enum class KeyCode : int {
    None = 0,
    Pause = 1,
    ScrollLock = 2,
    Print = 3,
    SysReq = 4,
    Break = 5,
    Back = 6,
    Backspace = 7,
    Tab = 8,
    Enter = 35,
    Space = 59,
    Menu = 15,
};

// The key code for a number, or nothing for a number that names no key.
bool keyCodeFromInt(int value, KeyCode& out);

class Node;

// What a listener is told besides its arguments.
class Event {
public:
    enum class Type { Touch, Keyboard, Acceleration, Custom };
    explicit Event(Type t) : type_(t) {}
    Type getType() const { return type_; }
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* n) { currentTarget_ = n; }
    // Keeps the event from the listeners below this one.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

// A named event the game raises for whoever listens (the runner, a test), with the node it is
// about.
class EventCustom : public Event {
public:
    EventCustom(std::string name, Node* source) : Event(Type::Custom), name_(std::move(name)), source_(source) {}
    const std::string& getEventName() const { return name_; }
    Node* getSource() const { return source_; }

private:
    std::string name_;
    Node* source_;
};

}  // namespace engine
