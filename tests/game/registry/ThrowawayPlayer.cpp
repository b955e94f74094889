// The throwaway activity's player, registered from this file alone: it leaves the countdown to
// run out, whatever the goal.
#include "ThrowawayActivity.h"
#include "app/autoplay/ActivityPlayer.h"
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"

namespace {

class ThrowawayPlayer : public vantaloo::ActivityPlayer {
public:
    vantaloo::Moves win(vantaloo::Autoplayer& play) override { return lose(play); }
    vantaloo::Moves lose(vantaloo::Autoplayer& play) override {
        co_yield play.until([&play] { return !play.playing(ThrowawayActivity::kNumber); }, 70);
    }
};

[[maybe_unused]] const bool kRegistered =
    vantaloo::registerPlayer(ThrowawayActivity::kNumber, vantaloo::makeOne<ThrowawayPlayer>);

}  // namespace
