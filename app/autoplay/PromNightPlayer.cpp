#include "app/autoplay/PromNightPlayer.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayerRegistry.h"
#include "engine/core/Node.h"

#include <array>
#include <string>

namespace vantaloo {

namespace {

[[maybe_unused]] const bool kRegistered = registerPlayer(10, makeOne<PromNightPlayer>);

enum class Close { None, BackButton, BackKey };

struct FinaleScene {
    double watch;  // how long it plays, or the view stays before it can be closed
    Close close;
};

// The five scenes of the panel, in order: the drink, the photos (a view), the flowers, the dinner
// (a view whose toast comes 9 s after it opens) and the prom queen on the ramp (a view).
constexpr std::array<FinaleScene, 5> kScenes = {{{6.5, Close::None},
                                                 {2.2, Close::BackButton},
                                                 {3.7, Close::None},
                                                 {9.5, Close::BackButton},
                                                 {3.2, Close::BackKey}}};
// The back key counts two seconds after the story.
constexpr double kPlayStarts = 2.1;

bool viewOpen(const Autoplayer& play) {
    const engine::Node* back = play.view().target("back");
    return back && SceneView::shown(back);
}

}  // namespace

Moves PromNightPlayer::win(Autoplayer& play) {
    Hand& hand = play.hand();
    int scenes = 0, views = 0;
    co_yield Hand::wait(kPlayStarts);
    for (size_t i = 0; i < kScenes.size(); ++i) {
        const FinaleScene& scene = kScenes[i];
        const engine::Node* button = play.target("scene " + std::to_string(i + 1));
        if (!button || !SceneView::shown(button)) break;
        co_yield hand.tap(SceneView::centre(button));
        co_yield Hand::wait(scene.watch);
        if (scene.close == Close::None) {
            // A scene plays in the main view and gives it back: the panel is there again.
            if (!viewOpen(play)) ++scenes;
            continue;
        }
        if (!viewOpen(play)) break;
        ++scenes;
        if (scene.close == Close::BackButton) {
            co_yield hand.tap(play.at("back"));
        } else {
            co_yield hand.backKey();
        }
        co_yield play.until([&play] { return !viewOpen(play); }, 2);
        if (!viewOpen(play)) ++views;
        co_yield Hand::wait(0.5);
    }
    play.noteFinale(scenes, views);
    // From the main view the back key leaves for the level screen.
    co_yield hand.backKey();
}

Moves PromNightPlayer::lose(Autoplayer& play) {
    co_yield win(play);
}

}  // namespace vantaloo
