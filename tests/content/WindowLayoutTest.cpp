// The game's panels laid out in windows of every shape: the home panel, the in-match panel and
// the end panels keep every button inside the view the game draws in, none over another, and
// none under the bottom banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "content/EndOfMatch.h"
#include "content/HomePanels.h"
#include "content/Scenes.h"
#include "content/SkinModels.h"
#include "core/DataManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/local/HouseAdArt.h"
#include "engine/render/GameView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "racers/CanvasAutoScale.h"
#include "screens/CanvasManager.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

struct WindowSize {
    int width, height;
};
constexpr WindowSize kWindows[] = {{540, 960}, {960, 540}, {540, 300}, {1000, 1000}, {1280, 1024}, {360, 740},
                                   {412, 915}};

struct LayoutFixture : pwtest::StoreFixture {
    LayoutFixture() {
        pw::Runtime& rt = world.runtime();
        content::RegisterScenes(rt);
        pw::GameObject* managers = world.Create("AppManagers");
        rt.DontDestroyOnLoad(managers);
        world.Create("FirebaseManager", managers->transform())->AddComponent<AnalyticsManager>()->isRemoteDone = true;
        auto* data = world.Create("DataManager", managers->transform())->AddComponent<DataManager>();
        for (int i = 0; i < content::kSkinCount; ++i)
            data->skinRegister.listSkin.push_back({PlayerSkin(i), "", rt.templates().Find(content::SkinName(i))});
        data->LoadData();
        pw::Canvas* ui = pw::UiBuilder::CreateCanvas("Canvas");
        ui->gameObject()->AddComponent<CanvasAutoScale>();
        rt.DontDestroyOnLoad(ui->gameObject());
        canvas = ui->gameObject()->AddComponent<CanvasManager>();
        content::BuildHomePanel(*canvas);
        content::BuildShopPanel(*canvas);
        content::BuildMatchPanels(*canvas, ui->transform());
        pw::HouseAdArt::BannerShape shape;
        banner = pw::HouseAdArt::BuildBanner("Banner", 0, shape, {});
    }

    // Lays the panel out in the view a window of that size gives the game.
    void ShowIn(WindowSize window, PanelKind kind) {
        const pw::ViewBox view = pw::GameView::Fit(window.width, window.height);
        pw::Screen::SetSize(view.width, view.height);
        for (int k = 0; k < int(PanelKind::Count); ++k) canvas->SetPanelActive(PanelKind(k), false);
        canvas->ShowPanel(kind);
        world.StepSeconds(2.5);  // panels that fade or hold a button back have shown it by now
    }

    struct Placed {
        std::string name;
        pw::Rect rect;
    };
    // The buttons a finger can reach, in screen pixels; a full-screen catcher behind a popup
    // (a tap outside it) is not one.
    std::vector<Placed> Buttons() {
        std::vector<pw::Button*> all;
        world.runtime().FindObjectsOfType(all);
        std::vector<Placed> out;
        const float screen = float(pw::Screen::width()) * float(pw::Screen::height());
        for (pw::Button* b : all) {
            if (!b->gameObject()->activeInHierarchy() || !b->IsInteractable()) continue;
            auto* rect = pw::RectTransform::Of(b->gameObject());
            if (rect->canvas() == banner) continue;
            const pw::Rect r = rect->screenRect();
            if (r.width * r.height >= 0.8f * screen) continue;
            out.push_back({b->gameObject()->name + " at " + std::to_string(int(r.y)) + "+" + std::to_string(int(r.height)), r});
        }
        return out;
    }
    pw::Rect BannerStrip() const {
        return pw::RectTransform::Of(banner->gameObject()->transform()->GetChild(0)->gameObject())->screenRect();
    }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    CanvasManager* canvas = nullptr;
    pw::Canvas* banner = nullptr;
};

bool Inside(const pw::Rect& r, float w, float h) {
    constexpr float kSlack = 0.5f;
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= w + kSlack && r.y + r.height <= h + kSlack;
}

bool Overlap(const pw::Rect& a, const pw::Rect& b) {
    constexpr float kSlack = 0.5f;
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}

TEST_F(LayoutFixture, EveryPanelKeepsItsButtonsInTheViewApartAndClearOfTheBanner) {
    for (PanelKind kind : {PanelKind::Home, PanelKind::InGame, PanelKind::EndGame, PanelKind::UnlockSkin}) {
        for (WindowSize window : kWindows) {
            SCOPED_TRACE("panel " + std::to_string(int(kind)) + " in a " + std::to_string(window.width) + "x" +
                         std::to_string(window.height) + " window");
            ShowIn(window, kind);
            const float w = float(pw::Screen::width()), h = float(pw::Screen::height());
            const std::vector<Placed> buttons = Buttons();
            if (kind != PanelKind::EndGame) {  // the end panel is a banner only
                EXPECT_FALSE(buttons.empty());
            }
            const pw::Rect strip = BannerStrip();
            for (size_t i = 0; i < buttons.size(); ++i) {
                EXPECT_TRUE(Inside(buttons[i].rect, w, h)) << buttons[i].name << " leaves the view";
                if (kind != PanelKind::UnlockSkin) {  // the skin offer is a popup over everything
                    EXPECT_FALSE(Overlap(buttons[i].rect, strip)) << buttons[i].name << " is under the banner";
                }
                for (size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(Overlap(buttons[i].rect, buttons[j].rect))
                        << buttons[i].name << " overlaps " << buttons[j].name;
            }
        }
    }
}

}  // namespace
