/*
 * Sprites take their picture from the director's texture cache or from a given texture. Both ways
 * of creating one end in initWithTexture, which sets the texture and then runs the base init.
 * Drawing only fills in a command that refers to the picture by name.
 */
#include "engine/core/Sprite.h"

#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& pictureFile) {
    auto* s = new Sprite();
    if (!s->init(pictureFile)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    if (!s->initWithTexture(texture)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

// A missing file does not fail here, because the cache answers with a placeholder; a missing
// director does.
bool Sprite::init(const std::string& pictureFile) {
    Director* d = director();
    if (!d) {
        log("engine: Sprite \"%s\" created without a director", pictureFile.c_str());
        return false;
    }
    return initWithTexture(d->getTextureCache().addImage(pictureFile));
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("engine: Sprite with a null texture");
        return false;
    }
    setTexture(texture);
    return Node::init();
}

void Sprite::setTexture(const std::string& pictureFile) {
    if (Director* d = director()) setTexture(d->getTextureCache().addImage(pictureFile));
}

// Overwrites any content size set earlier, so a custom size has to be set again after changing the
// picture.
void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        log("engine: setTexture with a null texture ignored");
        return;
    }
    texture_ = texture;
    setContentSize(texture->getContentSize());
}

void Sprite::draw(DrawList& list, const AffineTransform& world) const {
    if (!texture_) return;
    DrawCommand& c = list.addCommand();
    c.kind = DrawCommand::Kind::Picture;
    c.node = this;
    c.world = world;
    // The content size, not the texture's, so a size set after the texture is the one drawn.
    c.size = getContentSize();
    c.picture = texture_->getName();
    c.color = getColor();
    c.opacity = getOpacity();
    c.flipX = flipX_;
    c.flipY = flipY_;
}

std::string Sprite::describe() const {
    return Node::describe() + " picture=\"" + (texture_ ? texture_->getName() : std::string()) + "\"";
}

}  // namespace engine
