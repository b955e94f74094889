/*
 * Holds the language code and writable directory in normalised form, and passes the accelerometer
 * switch straight to the director, which keeps that state.
 */
#include "engine/services/Device.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/TraceText.h"

#include <cctype>

namespace engine {

void Device::setLanguageCode(const std::string& code) {
    std::string lower;
    for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The size test comes first, so both indexes exist: "EN" is stored as "en", while "e1" or
    // "eng" leaves the old code.
    if (lower.size() != 2 || !std::isalpha(static_cast<unsigned char>(lower[0])) ||
        !std::isalpha(static_cast<unsigned char>(lower[1]))) {
        log("engine: language code %s is not two letters; kept \"%s\"", excerpt(code).c_str(), language_.c_str());
        return;
    }
    language_ = lower;
}

void Device::setAccelerometerEnabled(bool on) { director_.setAccelerometerEnabled(on); }

bool Device::isAccelerometerEnabled() const { return director_.isAccelerometerEnabled(); }

void Device::setWritablePath(const std::string& dir) {
    writable_ = dir.empty() ? "./" : dir;
    if (writable_.back() != '/') writable_ += '/';
}

}  // namespace engine
