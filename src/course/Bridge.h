#pragma once
// Base of every bridge kind: its kind, far end, coloured parts, deck and owner. One copy exists
// per racer; the course builder sets the owner and the island it leads to.
#include <vector>

#include "course/BridgeType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace pw {
class MeshRenderer;
class Transform;
}  // namespace pw

class Bridge : public pw::Component {
public:
    // After enabling, by which time the course builder has named the owner.
    static constexpr float kLayerSwitchDelay = 1.0f;

    BridgeType type = BridgeType::Normal;
    pw::Ref<pw::Transform> endPos;
    std::vector<pw::Ref<pw::MeshRenderer>> meshColor;
    float maxEnergy = 0;
    int idCharacter = 0;
    float maxScale = 0;
    // The deck: its local scale z is the built length; its first child carries the walkable collider.
    pw::Ref<pw::Transform> objLand;
    int stepNext = 0;

    // Computer racers' decks leave the player's ground layers one second after enabling, so the
    // player can only walk on its own copy.
    void OnEnable() override;
    // Every coloured part takes the owner's material; id is not used.
    virtual void SetupColor(const pw::Material& mat, int id);

protected:
    void MoveDeckToDefaultLayer();
};
