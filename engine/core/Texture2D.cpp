/*
 * Builds autoreleased texture records from a name, path and size; it opens no file.
 */
#include "engine/core/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& name, const std::string& path, const Size& size, bool placeholder) {
    auto* t = new Texture2D();
    t->name_ = name;
    t->path_ = path;
    t->size_ = size;
    t->placeholder_ = placeholder;
    t->autorelease();
    return t;
}

}  // namespace engine
