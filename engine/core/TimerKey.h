#pragma once

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

// The identity of a timer callback on its target: a name, or a member-function pointer.
class TimerKey {
public:
    TimerKey() = default;
    TimerKey(const char* name) : name_(name) {}  // NOLINT(google-explicit-constructor)
    TimerKey(std::string name) : name_(std::move(name)) {}  // NOLINT(google-explicit-constructor)
    template <class T>
    TimerKey(void (T::*method)(float))  // NOLINT(google-explicit-constructor)
        : name_(typeid(T).name()), bits_(sizeof(method)) {
        // Two pointers to the same member function have the same representation.
        std::memcpy(bits_.data(), &method, sizeof(method));
    }

    bool operator==(const TimerKey&) const = default;
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::vector<unsigned char> bits_;
};

}  // namespace engine
