#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

#include <memory>
#include <string>

namespace engine {

// Shows part of a sprite's picture: a bar that grows from its midpoint along the change rate's
// axes, or a sweep round its midpoint (clockwise from twelve o'clock; the other way when
// reversed). The percentage is kept within 0-100. Its content size is the sprite's; the
// sprite itself is held, not added as a child. A progress-to drives the percentage.
class ProgressTimer : public Node, public PercentageTarget {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);

    void setType(Type type);
    Type getType() const { return drawing_->radial ? Type::Radial : Type::Bar; }
    // Normalised within the picture; each coordinate is kept within 0-1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return drawing_->midpoint; }
    // How much a bar grows along x and y, each within 0-1: (1, 0) fills horizontally.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return drawing_->barChangeRate; }
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return drawing_->reverse; }

    // Values beyond 0-100 are clamped; NaN leaves the percentage as it was (and is logged).
    void setPercentage(float percent) override;
    float getPercentage() const override { return drawing_->percentage; }

    Sprite* getSprite() const { return sprite_.get(); }

    // The sprite's picture, flips and colour (tinted by the timer's colour), at the timer's
    // opacity times the sprite's.
    void draw(DrawList& list, const AffineTransform& world) const override;
    std::string describe() const override;

private:
    // The drawing is shared with the draw lists that hold it: change a copy once it is shared.
    ProgressDrawing& editDrawing();

    RefPtr<Sprite> sprite_;
    std::shared_ptr<ProgressDrawing> drawing_ = std::make_shared<ProgressDrawing>();
};

}  // namespace engine
