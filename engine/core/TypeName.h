#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable C++ name of a type, without the engine's namespace ("Sprite", "MainScreen").
std::string typeName(const std::type_info& type);

}  // namespace engine
