#pragma once
// The registry of every panel on the app's one canvas, plus the small screen behaviours others
// call: the overlay before an interstitial, the one-time rating prompt and the no-network notice.
#include <array>
#include <functional>

#include "core/SingletonComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "screens/PanelKind.h"

class PanelEndGame;
class PanelInGame;
class PanelUnlockSkin;
class PanelShop;
class PanelAdsBlock;

class CanvasManager : public SingletonComponent<CanvasManager> {
public:
    using Callback = std::function<void()>;

    // Panels that are plain scene objects.
    pw::Ref<pw::GameObject> panelHome;
    pw::Ref<pw::GameObject> panelSetting;
    pw::Ref<pw::GameObject> panelNetwork;
    pw::Ref<pw::GameObject> panelRate;
    // Panels with their own component. Set them with RegisterPanel so the registry also knows
    // their scene objects (which it shows and hides without knowing the panel's class).
    pw::Ref<PanelEndGame> panelEndGame;
    pw::Ref<PanelInGame> panelInGame;
    pw::Ref<PanelUnlockSkin> panelUnlockSkin;
    pw::Ref<PanelShop> panelShop;
    pw::Ref<PanelAdsBlock> objAdsSplash;

    // The 0-based level index ShowRate judges by; the match controller's level once it exists.
    // Until set it reads the stored "Level".
    std::function<int()> levelIndex;
    // The 1-based level number from which the rating prompt may open; RemoteValues' RateInLevel
    // until set (the ad manager may point it at its own field).
    std::function<int()> rateInLevel;

    CanvasManager() { isDontDestroy = true; }

    // Registers itself and serves the ad manager's pre-ad overlay (the ad manager wakes first).
    void Awake() override;
    void OnDestroy() override;

    // Registers the scene object of a panel kind (a null object clears it).
    void RegisterPanel(PanelKind kind, pw::GameObject* panel);
    // Sets a typed panel field and registers its scene object in one step.
    template <class T>
    void RegisterPanel(PanelKind kind, pw::Ref<T>& field, T* panel) {
        field = panel;
        RegisterPanel(kind, panel ? panel->gameObject() : nullptr);
    }
    // The scene object of a panel kind, or null when none is registered (or it was destroyed).
    pw::GameObject* GetPanel(PanelKind kind) const;
    // Show or hide one panel; nothing happens for a missing one.
    void ShowPanel(PanelKind kind) { SetPanelActive(kind, true); }
    void HidePanel(PanelKind kind) { SetPanelActive(kind, false); }
    void SetPanelActive(PanelKind kind, bool active);

    void ShowAdsSplash(Callback c, float waitTime);
    void ShowRate();
    void ClosePanelNetwork();

private:
    pw::Ref<pw::GameObject>* NamedField(PanelKind kind);
    pw::GameObject* AdsSplashObject() const;
    std::array<pw::Ref<pw::GameObject>, size_t(PanelKind::Count)> panelObjects_;
};
