/*
 * Makes readable class names by demangling, keeping the raw name if that fails, and drops a
 * leading namespace: engine::Sprite becomes Sprite.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string result = status == 0 && name ? name.get() : type.name();
    if (result.rfind("engine::", 0) == 0) result.erase(0, 8);
    return result;
}

}  // namespace engine
