/*
 * Hands a message to the sink when one is set, else logs excerpts of its title and text.
 */
#include "engine/services/MessageBox.h"

#include "engine/core/Log.h"
#include "engine/core/TraceText.h"

namespace engine {

void MessageBox::show(const std::string& message, const std::string& title) const {
    if (sink_)
        sink_(message, title);
    else
        log("message box %s: %s", excerpt(title).c_str(), excerpt(message).c_str());
}

}  // namespace engine
