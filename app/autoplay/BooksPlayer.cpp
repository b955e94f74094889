#include "app/autoplay/BooksPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(3, makeOne<BooksPlayer>);

// How far ahead, in frames, a bomb is watched, and how wide a berth it is given.
constexpr float kBombLookahead = 50;
constexpr float kBombBerth = 10;
constexpr double kDial = 96;

struct Faller {
    float x;
    float halfWidth;
    float bottom;
};

// The books or the bombs on the window, read once a frame into the player's own list (it keeps
// its room from frame to frame).
void fallers(const Autoplayer& play, std::string_view kind, std::vector<Faller>& out) {
    out.clear();
    for (const SceneView::NamedTarget* t : play.view().shownTargets(kind)) {
        if (t->name != kind) continue;
        out.push_back({t->box.origin.x + t->box.size.width / 2, t->box.size.width / 2, t->box.origin.y});
    }
}

// What a player learns by watching: how fast things fall, and how far the girl steps a frame
// at a full tilt. Both are read off the window from one frame to the next.
class Watcher {
public:
    float fall() const { return fall_; }
    float step() const { return step_; }
    void see(const std::vector<Faller>& books, float handsX, double tilt) {
        for (const Faller& now : books)
            for (const Faller& before : lastBooks_)
                if (now.x == before.x && before.bottom > now.bottom) fall_ = before.bottom - now.bottom;
        if (std::fabs(lastTilt_) >= 0.5 && handsX != lastHandsX_)
            step_ = std::fabs(handsX - lastHandsX_) / static_cast<float>(std::fabs(lastTilt_));
        lastBooks_ = books;
        lastHandsX_ = handsX;
        lastTilt_ = tilt;
    }

private:
    float fall_ = 1;  // until seen: slow, so that every book looks reachable
    float step_ = 1;
    std::vector<Faller> lastBooks_;
    float lastHandsX_ = 0;
    double lastTilt_ = 0;
};

// How far the hands should go: under the first book they can still reach, clear of the bombs.
float aim(const std::vector<Faller>& books, const std::vector<Faller>& bombs, const engine::Rect& hands,
          const Watcher& seen) {
    const float handsX = hands.origin.x + hands.size.width / 2;
    const float handsTop = hands.origin.y + hands.size.height;
    const float halfHands = hands.size.width / 2;
    float desired = handsX;
    std::optional<float> soonest;
    for (const Faller& book : books) {
        if (book.bottom < handsTop - hands.size.height) continue;  // gone by
        const float frames = std::max(0.0f, (book.bottom - handsTop) / seen.fall());
        const float gap = std::fabs(book.x - handsX) - book.halfWidth - halfHands;
        if (gap > seen.step() * frames) continue;
        if (!soonest || frames < *soonest) {
            soonest = frames;
            desired = book.x;
        }
    }
    for (const Faller& bomb : bombs) {
        if (bomb.bottom < handsTop - hands.size.height) continue;
        const float frames = std::max(0.0f, (bomb.bottom - handsTop) / seen.fall());
        if (frames > kBombLookahead) continue;
        const float reach = seen.step() * frames;
        const float there = handsX + std::clamp(desired - handsX, -reach, reach);
        const float halfZone = bomb.halfWidth + halfHands + kBombBerth;
        if (std::fabs(there - bomb.x) >= halfZone) continue;
        const float left = bomb.x - halfZone, right = bomb.x + halfZone;
        desired = std::fabs(handsX - left) < std::fabs(handsX - right) ? left - 1 : right + 1;
    }
    return desired - handsX;
}

}  // namespace

Moves BooksPlayer::win(Autoplayer& play) {
    const double end = play.now() + kDial;
    double held = 0;
    Watcher seen;
    std::vector<Faller> books;
    std::vector<Faller> bombs;
    co_yield play.hand().tilt(0, 0);
    while (play.playing(3) && play.now() < end) {
        const engine::Node* hands = play.target("hands");
        if (!hands) break;
        const engine::Rect box = SceneView::box(hands);
        fallers(play, "book", books);
        seen.see(books, box.origin.x + box.size.width / 2, held);
        fallers(play, "bomb", bombs);
        // A person tilts in steps of a tenth of g.
        const double tilt =
            std::round(std::clamp(aim(books, bombs, box, seen) / seen.step(), -1.0f, 1.0f) * 10) / 10;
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
