#include "app/autoplay/OutfitPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(8, makeOne<OutfitPlayer>);

// What a player learns by watching: pictures 1 to 3 are the good garments, 4 to 6 the bad ones;
// a garment answers while its foot is between 130 and 850 on the window, and not while it shakes.
constexpr float kLowestFoot = 200;
constexpr float kHighestFoot = 800;
constexpr float kBelowTop = 20;
constexpr double kShake = 0.65;
constexpr double kGameTimer = 64;

struct Garment {
    int tag;
    bool good;
    engine::Rect box;  // on the window
    float foot;        // on the rail
};

// The garments on the rail, as published: "garment N", the N-th to come; read once a frame into
// the player's own list, which keeps its room from frame to frame.
void garments(const Autoplayer& play, std::vector<Garment>& out) {
    out.clear();
    constexpr std::string_view prefix = "garment ";
    for (const SceneView::NamedTarget* t : play.view().shownTargets(prefix)) {
        const std::string& picture = SceneView::picture(t->node);
        if (!picture.starts_with("Phase8_Cloth")) continue;
        const int number = picture[12] - '0';
        int tag = 0;
        std::from_chars(t->name.data() + prefix.size(), t->name.data() + t->name.size(), tag);
        out.push_back({tag, number <= 3, t->box, t->box.origin.y});
    }
}

// A point near the top of what the window shows of the garment that no older garment still on
// the rail covers; a finger cannot touch above the window.
std::optional<engine::Vec2> clearPoint(const Garment& garment, const std::vector<Garment>& all,
                                       const std::map<int, double>& gone, float windowTop) {
    const float top = std::min(garment.box.origin.y + garment.box.size.height, windowTop) - kBelowTop;
    if (top < garment.box.origin.y) return std::nullopt;
    const engine::Vec2 point{garment.box.origin.x + garment.box.size.width / 2, top};
    for (const Garment& older : all)
        if (older.tag < garment.tag && !gone.count(older.tag) && older.box.containsPoint(point)) return std::nullopt;
    return point;
}

// Taps the garments of one kind as they pass: good ones once (they fly off), bad ones again once
// their shake is over, until the game is over.
Moves tapGarments(Autoplayer& play, bool good) {
    std::map<int, double> tapped;  // tag, when
    std::map<int, double> flown;   // good garments tapped: gone from the rail
    const double end = play.now() + kGameTimer;
    std::vector<Garment> all;
    while (play.playing(8) && play.now() < end) {
        garments(play, all);
        std::optional<engine::Vec2> target;
        for (const Garment& g : all) {
            if (g.good != good || g.foot < kLowestFoot || g.foot > kHighestFoot) continue;
            const auto last = tapped.find(g.tag);
            if (last != tapped.end() && (good || play.now() - last->second < kShake)) continue;
            if ((target = clearPoint(g, all, flown, play.window().height))) {
                tapped[g.tag] = play.now();
                if (good) flown[g.tag] = play.now();
                break;
            }
        }
        if (target)
            co_yield play.hand().tap(*target);
        else
            co_yield Hand::frames(1);
    }
}

}  // namespace

Moves OutfitPlayer::win(Autoplayer& play) {
    co_yield tapGarments(play, true);
}

Moves OutfitPlayer::lose(Autoplayer& play) {
    co_yield tapGarments(play, false);
}

}  // namespace vantaloo
