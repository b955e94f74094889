#pragma once

namespace engine {
class Scene;
}

// The vertical view scale: the host may shrink the game vertically to leave room for its banner.

// Applies `ScalePixels` to the running scene: anchored at the top centre, scaled vertically to
// ScalePixels / 100 over 0.5 s, and the ratio stored as "Scale_Ratio" for later scenes.
void applyViewScale();

// The one path of every scene replacement: the outgoing scene stops its actions and stands at
// vertical scale 1; the incoming one is shown at the stored "Scale_Ratio".
void applyStoredRatio(engine::Scene* outgoing, engine::Scene* incoming);
