#pragma once
// The lane's symbol, shown with the colour-blind look so that a lane, its racer and its
// bridge's edges are told apart by shape as well as by colour: a ball, a cone, a cube or a
// cross for lanes 0 to 3. The lane is read from the racer it marks or from a renderer that
// wears the lane's colour (a bridge's rail); the shape is made the first time it shows.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CharacterBase;
namespace pw {
class MeshRenderer;
}

namespace content {

class LaneSymbol : public pw::Component {
public:
    static constexpr int kSymbols = 4;

    pw::Ref<CharacterBase> racer;
    pw::Ref<pw::MeshRenderer> laneSource;
    float size = 0.6f;

    void OnEnable() override;
    void Start() override;
    // Shows or hides the symbol for the present option and lane.
    void Refresh();
    // Every symbol in the world, after the option changed.
    static void RefreshAll();

private:
    int Lane() const;
    void Build(int lane);

    pw::Ref<pw::GameObject> shape_;
    int builtFor_ = -1;
};

}  // namespace content
