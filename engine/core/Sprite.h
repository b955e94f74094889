/*
 * Declares a node that shows one texture, with flip flags that affect only the draw command and
 * leave size and position alone.
 */
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Texture2D.h"

#include <string>

namespace engine {

// A picture; its content size is the texture's size in points.
class Sprite : public Node {
public:
    static Sprite* create(const std::string& pictureFile);
    static Sprite* createWithTexture(Texture2D* texture);
    using Node::init;
    bool init(const std::string& pictureFile);
    bool initWithTexture(Texture2D* texture);

    void setTexture(const std::string& pictureFile);
    void setTexture(Texture2D* texture);
    // The sprite keeps ownership; the pointer is null until a texture has been set.
    Texture2D* getTexture() const { return texture_.get(); }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void draw(DrawList& list, const AffineTransform& world) const override;
    std::string describe() const override;

private:
    // A counted reference, so the picture outlives a clearing of the texture cache.
    RefPtr<Texture2D> texture_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
