/*
 * Passes a message and its title to the sink when one is set, and otherwise logs both.
 */
#include "engine/services/MessageBox.h"

#include "engine/core/Log.h"

namespace engine {

void MessageBox::show(const std::string& message, const std::string& title) const {
    if (sink_)
        sink_(message, title);
    else
        log("message box \"%s\": %s", title.c_str(), message.c_str());
}

}  // namespace engine
