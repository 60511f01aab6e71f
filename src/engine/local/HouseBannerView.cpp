/*
 * Runs one banner through load, show, hide and destroy by setting flags and letting Update turn
 * them into a canvas on screen. A canvas is built only when the banner is both wanted and loaded,
 * so Show and Load may come in either order. Queued answers and taps hold a weak pointer, so the
 * banner must be owned by a shared_ptr, and events due after its release are dropped.
 */
#include "engine/local/HouseBannerView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/local/HouseAdArt.h"
#include "engine/local/HouseAdNetwork.h"
#include "engine/ui/Canvas.h"

namespace pw {

HouseBannerView::HouseBannerView(HouseAdNetwork& network, std::string unitId, AdSize size)
    : network_(network), unitId_(std::move(unitId)), size_(size) {}

HouseBannerView::~HouseBannerView() {
    if (GameObject* go = view_.Get()) Object::Destroy(go);
}

template <class Fn, class... Args>
void HouseBannerView::Fire(Fn BannerViewEvents::*handler, Args&&... args) {
    if (destroyed_) return;
    // Calls a copy, so a handler that replaces the events through SetEvents does not destroy
    // itself while running.
    Fn copy = events_.*handler;
    if (copy) copy(std::forward<Args>(args)...);
}

void HouseBannerView::Load(const AdRequest& request) {
    // A request made while another is pending is dropped whole, leaving the pending one's
    // collapsible choice as it was.
    if (destroyed_ || loading_) return;
    auto it = request.extras.find("collapsible");
    collapsible_ = it != request.extras.end() && it->second == "bottom";
    loading_ = true;
    std::weak_ptr<HouseBannerView> weak = weak_from_this();
    network_.RequestFill(AdFormat::Banner, [weak](const AdError* error) {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        self->loading_ = false;
        // A failed load leaves loaded_ and the view alone, so an earlier creative stays up.
        if (error) return self->Fire(&BannerViewEvents::onLoadFailed, *error);
        self->loaded_ = true;
        self->paidForLoad_ = false;
        self->loads_++;
        // A new creative replaces the one on screen.
        if (GameObject* go = self->view_.Get()) Object::Destroy(go);
        // With the reference cleared, Update finds no view and builds one with the next promo and
        // the current shape.
        self->view_.Reset();
        self->Update();
        self->Fire(&BannerViewEvents::onLoaded);
    });
}

void HouseBannerView::Show() {
    wanted_ = true;
    Update();
}

void HouseBannerView::Hide() {
    wanted_ = false;
    Update();
}

// This is final: Load, Update and Fire all return early once destroyed_ is set.
void HouseBannerView::Destroy() {
    destroyed_ = true;
    wanted_ = false;
    if (GameObject* go = view_.Get()) Object::Destroy(go);
    view_.Reset();
}

bool HouseBannerView::visible() const {
    GameObject* go = view_.Get();
    return go && go->activeSelf() && !destroyed_;
}

void HouseBannerView::Update() {
    if (destroyed_) return;
    const bool show = wanted_ && loaded_;
    GameObject* go = view_.Get();
    if (show && !go && Runtime::Current()) {
        std::weak_ptr<HouseBannerView> weak = weak_from_this();
        auto tapped = [weak] {
            if (auto self = weak.lock()) self->Fire(&BannerViewEvents::onClicked);
        };
        go = HouseAdArt::BuildBanner("HouseBanner", network_.NextPromo(), Shape(), tapped)->gameObject();
        Runtime::Current()->DontDestroyOnLoad(go);
        view_ = go;
    }
    if (go) go->SetActive(show);
    if (!show || paidForLoad_) return;
    // Set before posting, so hiding and showing again pays nothing more until another load fills.
    paidForLoad_ = true;
    std::weak_ptr<HouseBannerView> weak = weak_from_this();
    network_.Post([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->Fire(&BannerViewEvents::onImpressionRecorded);
        // Dollars to micro-units: 0.002 becomes 2000. Rounding keeps a product just under a whole
        // number from losing a unit.
        const auto micros = static_cast<int64_t>(std::llround(self->network_.RevenueUsd() * 1e6));
        self->Fire(&BannerViewEvents::onPaid, AdValue{micros, "USD", 1});
    });
}

HouseAdArt::BannerShape HouseBannerView::Shape() const {
    // The canvas is 1080 units across the screen's width in dp, so a dp is this many units.
    const float unitsPerDp = 1080.0f / float(std::max(size_.width, 1));
    HouseAdArt::BannerShape shape;
    shape.height = float(size_.height) * unitsPerDp;
    shape.collapsible = collapsible_;
    shape.expandedHeight = float(kExpandedDp) * unitsPerDp;
    return shape;
}

std::string HouseBannerView::ResponseInfo() const {
    return std::string("{ \"network\": \"") + HouseAdNetwork::kNetworkName + "\", \"format\": \"banner\", \"response\": " +
           std::to_string(loads_) + " }";
}

}  // namespace pw
