#include "app/autoplay/BooksPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(3, makeOne<BooksPlayer>);

// What a player learns by watching, in the activity layer's points: the girl's hands are a small
// box 205 above her feet, she steps 5 points a frame at 1 g, and what falls drops 1300 points
// in 6 s.
constexpr float kHandsHeight = 205;
constexpr float kHandsSize = 20;
constexpr float kStepPerG = 5;
constexpr float kFallPerFrame = 1300.0f / 360.0f;
// How far ahead a bomb is watched, and how wide a berth it is given.
constexpr float kBombLookahead = 50;
constexpr float kBombBerth = 10;
constexpr double kDial = 96;

struct Faller {
    float x;
    float halfWidth;
    float frames;  // until it meets the hands' height
};

std::vector<Faller> fallers(const engine::Node* layer, float handsTop, bool bombs) {
    std::vector<Faller> out;
    for (const engine::Node* child : layer->getChildren()) {
        const std::string picture = SceneView::picture(child);
        const bool bomb = picture == "P3_bomb.png";
        if ((bomb != bombs) || (!bomb && picture.rfind("P3_Book_", 0) != 0) || !child->isVisible()) continue;
        const engine::Rect box = child->getBoundingBox();
        if (box.origin.y + box.size.height < handsTop - kHandsSize) continue;  // gone by
        const float frames = std::max(0.0f, (box.origin.y - handsTop) / kFallPerFrame);
        out.push_back({box.origin.x + box.size.width / 2, box.size.width / 2, frames});
    }
    return out;
}

// Where the hands should go: under the first book they can still reach, clear of the bombs.
float aim(const engine::Node* layer, const engine::Node* girl) {
    const float feetX = girl->getPositionX();
    const float hands = feetX + kHandsSize / 2;
    const float handsTop = girl->getPositionY() + kHandsHeight + kHandsSize;
    float desired = hands;
    std::optional<float> soonest;
    for (const Faller& book : fallers(layer, handsTop, false)) {
        const float gap = std::fabs(book.x - hands) - book.halfWidth - kHandsSize / 2;
        if (gap > kStepPerG * book.frames) continue;
        if (!soonest || book.frames < *soonest) {
            soonest = book.frames;
            desired = book.x;
        }
    }
    for (const Faller& bomb : fallers(layer, handsTop, true)) {
        if (bomb.frames > kBombLookahead) continue;
        const float reach = kStepPerG * bomb.frames;
        const float there = hands + std::clamp(desired - hands, -reach, reach);
        const float halfZone = bomb.halfWidth + kHandsSize / 2 + kBombBerth;
        if (std::fabs(there - bomb.x) >= halfZone) continue;
        const float left = bomb.x - halfZone, right = bomb.x + halfZone;
        desired = std::fabs(hands - left) < std::fabs(hands - right) ? left - 1 : right + 1;
    }
    return desired - hands;
}

}  // namespace

Moves BooksPlayer::win(Autoplayer& play) {
    const double end = play.now() + kDial;
    double held = 0;
    co_yield play.hand().tilt(0, 0);
    while (play.playing(3) && play.now() < end) {
        const engine::Node* layer = play.view().ofClass("Phase_3");
        const engine::Node* girl = nullptr;
        for (const engine::Node* child : layer ? layer->getChildren() : std::vector<engine::Node*>{})
            if (!girl && engine::typeName(typeid(*child)) == "SkeletonAnimation") girl = child;
        if (!layer || !girl) {
            co_yield Hand::frames(1);
            continue;
        }
        // A person tilts in steps of a tenth of g.
        const double tilt = std::round(std::clamp(aim(layer, girl) / kStepPerG, -1.0f, 1.0f) * 10) / 10;
        if (tilt != held) {
            held = tilt;
            co_yield play.hand().tilt(tilt, 0);
        } else {
            co_yield Hand::frames(1);
        }
    }
    co_yield play.hand().tilt(0, 0);
}

Moves BooksPlayer::lose(Autoplayer& play) {
    co_yield play.hand().tilt(0, 0);
    co_yield play.until([&play] { return !play.playing(3); }, kDial);
}

}  // namespace vantaloo
