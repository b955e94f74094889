#include "host/Host.h"

#include <atomic>

namespace host {

namespace {
// Set once by the platform before the game starts; read by the game thread and by callbacks.
std::atomic<Host*> current{nullptr};
}  // namespace

Host* currentHost() {
    return current.load();
}
void setCurrentHost(Host* host) {
    current.store(host);
}

}  // namespace host
