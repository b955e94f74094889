#pragma once

#include <functional>
#include <string>

namespace engine {

// A modal message for the player. On a desktop and in tests it is not shown: it goes to the
// sink (the runner's trace), or to the debug log when there is none.
class MessageBox {
public:
    using Sink = std::function<void(const std::string& message, const std::string& title)>;

    void setSink(Sink sink) { sink_ = std::move(sink); }
    void show(const std::string& message, const std::string& title) const;

private:
    Sink sink_;
};

}  // namespace engine
