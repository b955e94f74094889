#pragma once

#include <string>

namespace engine {

class Director;

// What the game asks of the device: its language, its motion sensor and where it may write.
// The runner sets the language and the writable directory from its options.
class Device {
public:
    explicit Device(Director& director) : director_(director) {}

    // Two letters, lower case ("en"); the host's answer on a phone.
    const std::string& getLanguageCode() const { return language_; }
    void setLanguageCode(const std::string& code);

    // Switches the accelerometer events of the director on or off.
    void setAccelerometerEnabled(bool on);
    bool isAccelerometerEnabled() const;

    // Always ends with '/', so the game can append a file name.
    const std::string& getWritablePath() const { return writable_; }
    void setWritablePath(const std::string& dir);

private:
    Director& director_;
    std::string language_ = "en";
    std::string writable_ = "./";
};

}  // namespace engine
