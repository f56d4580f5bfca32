/*
 * Plays the part of an advert network inside the game, with overlays built from scene objects.
 * Each advert handle shares an AdSlot with the one Service; calls on the handle change the slot's
 * state or set a pending flag, and the host object's per-frame step() moves loads and the
 * countdown on and fires the events. The service holds at most one full-screen card and one banner
 * strip at a time. Without a host no step runs, so the calls that need one go through ensureHost()
 * first.
 */
#include "platform/services/LocalAdService.h"

#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <array>
#include <cmath>
#include <optional>

namespace platform::ads {

namespace detail {

/// The service's record of one advert: its state, and the events its handle exposes.
struct AdSlot {
    // A load goes from loading to loaded or failed. A banner stays loaded while on screen; a
    // full-screen advert goes on to showing, then to idle if rewarded or used if not. Nothing in
    // load() or showCard() leads out of destroyed.
    enum class State { idle, loading, loaded, failed, showing, used, destroyed };

    AdSlot(AdFormat f, std::string_view unit) : format(f), unitId(unit) {}

    AdFormat format;
    std::string unitId;
    State state = State::idle;
    float loadLeft = 0.0f; // real seconds until the load finishes
    // Events waiting for the next per-frame step, so none fires inside a call.
    bool pendingOpening = false;
    bool pendingReward = false;
    bool pendingClosed = false;
    // Holds the reason as well as the fact that the event is due; empty means nothing to report.
    std::optional<std::string> pendingFailedToShow;

    Event<> loaded;
    Event<const std::string&> failedToLoad;
    Event<> opening;
    Event<> closed;
    Event<> leavingApplication;
    Event<const std::string&> failedToShow;
    Event<const Reward&> earnedReward;
};

} // namespace detail

using detail::AdSlot;
using State = AdSlot::State;

namespace {

constexpr Vec2 kScreenSize{1280.0f, 720.0f};
constexpr Vec2 kCardSize{1040.0f, 580.0f};
constexpr float kCardMargin = 20.0f; // between the card's frame and the game's picture
constexpr float kCloseSize = 64.0f;
constexpr float kBannerHeight = 72.0f; // the smart size's height on a landscape phone, in points

const char* formatName(AdFormat f) {
    switch (f) {
    case AdFormat::banner:
        return "banner";
    case AdFormat::interstitial:
        return "interstitial";
    case AdFormat::rewarded:
        return "rewarded";
    }
    return "?";
}

// All the state the functions below share. The Refs point at scene objects that other code may
// destroy, so they are tested before each use; the shared pointers keep a slot alive while it is
// on screen.
struct Service {
    LocalAdSettings settings;
    CreativeBuilder creative;
    std::vector<std::shared_ptr<AdSlot>> slots;
    std::vector<std::shared_ptr<AdSlot>> walking; // the frozen list a step walks; keeps its capacity
    // Indexed by the format's number, so a new AdFormat needs a longer array as well as a name in
    // formatName().
    std::array<std::optional<AdRequest>, 3> lastRequests;
    std::string appId;
    bool initialized = false;

    Ref<SceneObject> host;
    Ref<SceneObject> card;
    Ref<UiButton> closeButton;
    Ref<UiText> closeText;
    std::shared_ptr<AdSlot> cardSlot;
    float countdown = 0.0f;
    // The number last written on the close button. -1 matches no countdown of zero or more, so a
    // new card's first step writes its label.
    int shownSeconds = -1;
    Ref<SceneObject> strip;
    std::shared_ptr<AdSlot> stripSlot;
};

Service& service() {
    static Service s;
    return s;
}

void step(float dt);

/// The per-frame step of the service, on an object kept across scene loads.
class AdHost : public Behaviour {
  public:
    // Unscaled time keeps loads and countdowns moving when the game slows or stops its own clock.
    void update() override { step(Time::unscaledDeltaTime); }
};

// Does nothing when a host is there or the engine is not yet up; in the second case a later call
// tries again.
void ensureHost() {
    Service& s = service();
    if (s.host || !Engine::exists())
        return;
    SceneObject& host = SceneObject::spawn(std::make_unique<SceneObject>("Advert Host"));
    host.addBehaviour<AdHost>();
    host.dontDestroyOnLoad();
    s.host = &host;
}

/// A root kept across scene loads with a screen canvas drawn in `sortOrder`.
SceneObject& overlayRoot(const char* name, int sortOrder) {
    SceneObject& root = SceneObject::spawn(std::make_unique<SceneObject>(name));
    root.layer = service().settings.layer;
    root.addBehaviour<Canvas>().sortOrder = sortOrder;
    root.dontDestroyOnLoad();
    return root;
}

SceneObject& child(SceneObject& parent, const char* name, Vec2 position) {
    SceneObject& o = parent.createChild(name);
    // Layers are handed down from the root, so the whole overlay is on the layer the settings held
    // when it was built.
    o.layer = parent.layer;
    o.transform().setLocalPosition(position);
    return o;
}

UiImage& rect(SceneObject& parent, const char* name, Vec2 position, Vec2 size, Color color) {
    auto& image = child(parent, name, position).addBehaviour<UiImage>();
    image.size = size;
    image.color = color;
    return image;
}

UiText& text(SceneObject& parent, const char* name, Vec2 position, std::string_view line, float fontSize) {
    auto& t = child(parent, name, position).addBehaviour<UiText>(line, fontSize, true);
    t.size = {fontSize * 4.0f, fontSize * 1.4f};
    // The label lies over the close button's image and must not take the touch meant for it.
    t.raycastTarget = false;
    return t;
}

// With no creative set, the Content object stays empty and the frame, badge and button still work.
void buildContent(SceneObject& parent, Vec2 size, AdFormat format) {
    SceneObject& content = child(parent, "Content", {0, 0});
    if (service().creative)
        service().creative(content, size, format);
}

// Removes the card and forgets its slot without changing the slot's state or raising an event.
// Callers settle those themselves.
void takeCardDown() {
    Service& s = service();
    if (SceneObject* c = s.card.get())
        SceneObject::destroy(c);
    s.card.reset();
    s.closeButton.reset();
    s.closeText.reset();
    s.cardSlot.reset();
    s.countdown = 0.0f;
}

void takeStripDown() {
    Service& s = service();
    if (SceneObject* st = s.strip.get())
        SceneObject::destroy(st);
    s.strip.reset();
    s.stripSlot.reset();
}

// Reached from the close button, and from stepCountdown() when the card has vanished. A second
// call finds no slot and does nothing.
void closeCard() {
    Service& s = service();
    if (!s.cardSlot)
        return;
    AdSlot& slot = *s.cardSlot;
    if (slot.state == State::showing) {
        // A rewarded advert can be loaded again; an interstitial is used up.
        slot.state = slot.format == AdFormat::rewarded ? State::idle : State::used;
        // Only marked here, because this runs inside the button's click; stepSlot() fires it.
        slot.pendingClosed = true;
    }
    // Comes last because it clears cardSlot, through which `slot` was reached.
    takeCardDown();
}

void putUpCard(const std::shared_ptr<AdSlot>& slot) {
    Service& s = service();
    SceneObject& root = overlayRoot("House Advert", LocalAdService::kCardSortOrder);
    // The cover takes every touch, so nothing under the card can be pressed.
    rect(root, "Cover", kScreenSize * 0.5f, kScreenSize, Color{0.02f, 0.02f, 0.05f, 0.9f});
    UiImage& frame = rect(root, "Card", kScreenSize * 0.5f, kCardSize, Color{0.08f, 0.07f, 0.13f, 1.0f});
    SceneObject& cardObject = frame.object();
    // The margin comes off both sides: 1040 by 580 less 40 each way leaves the creative 1000 by
    // 540.
    buildContent(cardObject, kCardSize - Vec2{kCardMargin, kCardMargin} * 2.0f, slot->format);
    text(cardObject, "Badge", {-kCardSize.x * 0.5f + 44.0f, kCardSize.y * 0.5f - 26.0f}, "AD", 22.0f).color =
        Color{1, 1, 1, 0.7f};

    // Measured from the card's centre: 520 - 32 - 12 = 476 across and 290 - 32 - 12 = 246 up,
    // which leaves a gap of 12 to the top and right edges.
    const Vec2 closeAt{kCardSize.x * 0.5f - kCloseSize * 0.5f - 12.0f,
                       kCardSize.y * 0.5f - kCloseSize * 0.5f - 12.0f};
    UiImage& closeBack = rect(cardObject, "Close", closeAt, {kCloseSize, kCloseSize}, Color{0, 0, 0, 0.75f});
    auto& button = closeBack.object().addBehaviour<UiButton>();
    button.interactable = false; // until the countdown has run out
    // Captures nothing, so a press acts on whichever card the service holds at that moment.
    button.addListener([] { closeCard(); });
    UiText& label = text(closeBack.object(), "Text", {0, 0}, "", 30.0f);
    label.size = {kCloseSize, kCloseSize};

    s.card = &root;
    s.closeButton = &button;
    s.closeText = &label;
    s.cardSlot = slot;
    // Read once when the card goes up; a later change of the settings leaves this countdown alone.
    s.countdown =
        slot->format == AdFormat::rewarded ? s.settings.rewardedCountdown : s.settings.interstitialCountdown;
    s.shownSeconds = -1;
}

void putUpStrip(const std::shared_ptr<AdSlot>& slot) {
    // All banners share one strip. The banner that had it loses its picture, but its slot remains
    // loaded.
    takeStripDown();
    Service& s = service();
    SceneObject& root = overlayRoot("House Banner", LocalAdService::kBannerSortOrder);
    const Vec2 size{kScreenSize.x, kBannerHeight};
    // Centred at half its height, so the strip spans y from 0 to 72 over the full width.
    UiImage& back = rect(root, "Strip", {kScreenSize.x * 0.5f, kBannerHeight * 0.5f}, size,
                         Color{0.08f, 0.07f, 0.13f, 0.96f});
    buildContent(back.object(), size, AdFormat::banner);
    text(back.object(), "Badge", {-size.x * 0.5f + 36.0f, 0}, "AD", 18.0f).color = Color{1, 1, 1, 0.7f};
    s.strip = &root;
    s.stripSlot = slot;
}

/// Counts the card down on its close button; at zero the button closes it and a rewarded
/// advert has earned its reward.
void stepCountdown(float dt) {
    Service& s = service();
    if (!s.card || !s.cardSlot) {
        if (s.cardSlot) // the card was destroyed by someone else: end the showing quietly
            closeCard();
        return;
    }
    if (s.countdown > 0.0f) {
        // Clamping makes the test for exactly zero reliable: 0.3 left and a step of 0.5 gives 0,
        // not -0.2. The outer test then keeps this from running again, so a showing earns one
        // reward.
        s.countdown = std::max(0.0f, s.countdown - dt);
        if (s.countdown == 0.0f) {
            if (s.cardSlot->format == AdFormat::rewarded)
                s.cardSlot->pendingReward = true;
            if (UiButton* b = s.closeButton.get())
                b->interactable = true;
        }
    }
    // Rounding up keeps "1" on the button until the time is really over: 4.2 shows 5 and 0.1 shows
    // 1.
    const int seconds = static_cast<int>(std::ceil(s.countdown));
    // The text is set only when the number changes, not every frame.
    if (seconds == s.shownSeconds)
        return;
    s.shownSeconds = seconds;
    if (UiText* t = s.closeText.get()) {
        if (seconds > 0)
            t->setText(seconds);
        else
            t->setText("X");
    }
}

void finishLoad(const std::shared_ptr<AdSlot>& slot) {
    Service& s = service();
    // Looked at when the load ends, so switching failures on during the wait still fails this
    // load.
    if (s.settings.failLoads) {
        slot->state = State::failed;
        log::info("house adverts: {} {} failed to load", formatName(slot->format), slot->unitId);
        slot->failedToLoad.fire(LocalAdService::kNoFillMessage);
        return;
    }
    // State and strip are settled before the event, so a handler can show the advert or destroy
    // its banner at once.
    slot->state = State::loaded;
    if (slot->format == AdFormat::banner)
        putUpStrip(slot);
    slot->loaded.fire();
}

/// Fires what is due for one advert. A handler may reload or destroy the advert, so each event
/// checks the state afresh.
void stepSlot(const std::shared_ptr<AdSlot>& slot, float dt) {
    auto live = [&] { return slot->state != State::destroyed; };
    if (slot->state == State::loading) {
        slot->loadLeft -= dt;
        // A handler that calls show() from the loaded event sets pendingOpening, and the opening
        // event then follows in this same step.
        if (slot->loadLeft <= 0.0f)
            finishLoad(slot);
    }
    if (live() && slot->pendingOpening) {
        // Each flag is cleared before its event fires, so whatever a handler sets anew is kept and
        // not wiped afterwards.
        slot->pendingOpening = false;
        slot->opening.fire();
    }
    // Tested before the closed event, so when both are due the reward arrives first.
    if (live() && slot->pendingReward) {
        slot->pendingReward = false;
        slot->earnedReward.fire(service().settings.reward);
    }
    if (live() && slot->pendingClosed) {
        slot->pendingClosed = false;
        slot->closed.fire();
    }
    if (live() && slot->pendingFailedToShow) {
        // Moved out first because a handler may call show() again and store a new message in the
        // same place.
        const std::string message = std::move(*slot->pendingFailedToShow);
        slot->pendingFailedToShow.reset();
        slot->failedToShow.fire(message);
    }
}

void step(float dt) {
    Service& s = service();
    // Runs before the walk, so a reward earned or a lost card noticed here is reported in this
    // step.
    stepCountdown(dt);
    // Handlers may create or destroy adverts: walk a frozen copy and drop destroyed ones after.
    s.walking.assign(s.slots.begin(), s.slots.end());
    for (const auto& slot : s.walking)
        if (slot->state != State::destroyed)
            stepSlot(slot, dt);
    s.walking.clear();
    std::erase_if(s.slots, [](const auto& slot) { return slot->state == State::destroyed; });
}

// The handle and the service both own the slot, so it outlives a handle destroyed by its own
// event. It is in the list from the start and costs a step little while idle.
std::shared_ptr<AdSlot> makeSlot(AdFormat format, std::string_view unitId) {
    auto slot = std::make_shared<AdSlot>(format, unitId);
    service().slots.push_back(slot);
    return slot;
}

void load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) {
    // A showing slot is refused because changing its state would cut it off from the card on
    // screen.
    if (slot->state == State::destroyed || slot->state == State::showing) {
        log::warn("house adverts: load of {} {} refused while it is {}", formatName(slot->format),
                  slot->unitId, slot->state == State::destroyed ? "destroyed" : "showing");
        return;
    }
    Service& s = service();
    ensureHost();
    // One request is kept per format, whichever advert made it, and before the outcome is known.
    s.lastRequests[static_cast<std::size_t>(slot->format)] = request;
    log::info("house adverts: loading {} {} with request: {}", formatName(slot->format), slot->unitId,
              request.describe());
    // A banner that reloads leaves the screen until its new load finishes.
    if (slot == s.stripSlot)
        takeStripDown();
    slot->state = State::loading;
    // Loading again while loading restarts the wait. With 1.0 second and steps of 0.25 the load
    // ends on the fourth step; with zero it still waits for the next step.
    slot->loadLeft = s.settings.loadSeconds;
}

/// Puts a loaded full-screen advert up; the reason it cannot otherwise.
std::optional<std::string> showCard(const std::shared_ptr<AdSlot>& slot) {
    if (slot->state != State::loaded)
        return std::string("the advert is not loaded");
    if (service().card)
        return std::string("another advert is showing");
    ensureHost();
    slot->state = State::showing;
    slot->pendingOpening = true;
    putUpCard(slot);
    return std::nullopt;
}

// Safe to repeat, and used by the handles' destructors. The slot stays in the list until step()
// sweeps it, since this may run from a handler during the walk; events still pending are dropped
// with it.
void destroySlot(const std::shared_ptr<AdSlot>& slot) {
    if (!slot || slot->state == State::destroyed)
        return;
    Service& s = service();
    if (slot == s.cardSlot)
        takeCardDown();
    if (slot == s.stripSlot)
        takeStripDown();
    slot->state = State::destroyed;
}

} // namespace

// --- the SDK's advert handles ---------------------------------------------------------------

BannerView::BannerView(std::string_view adUnitId, AdSize, AdPosition)
    : m_slot(makeSlot(AdFormat::banner, adUnitId)), OnAdLoaded(m_slot->loaded),
      OnAdFailedToLoad(m_slot->failedToLoad), OnAdOpening(m_slot->opening), OnAdClosed(m_slot->closed),
      OnAdLeavingApplication(m_slot->leavingApplication) {}
BannerView::~BannerView() {
    destroy();
}
void BannerView::loadAd(const AdRequest& request) {
    load(m_slot, request);
}
// Remains true while the banner is on screen, as showing it does not change the state.
bool BannerView::isLoaded() const {
    return m_slot->state == State::loaded;
}
void BannerView::destroy() {
    destroySlot(m_slot);
}

InterstitialAd::InterstitialAd(std::string_view adUnitId)
    : m_slot(makeSlot(AdFormat::interstitial, adUnitId)), OnAdLoaded(m_slot->loaded),
      OnAdFailedToLoad(m_slot->failedToLoad), OnAdOpening(m_slot->opening), OnAdClosed(m_slot->closed),
      OnAdLeavingApplication(m_slot->leavingApplication) {}
InterstitialAd::~InterstitialAd() {
    destroy();
}
void InterstitialAd::loadAd(const AdRequest& request) {
    load(m_slot, request);
}
// Turns false as soon as show() succeeds: one load serves one showing.
bool InterstitialAd::isLoaded() const {
    return m_slot->state == State::loaded;
}
void InterstitialAd::show() {
    // A refusal is only logged; no event tells the game.
    if (auto refused = showCard(m_slot))
        log::info("house adverts: interstitial {} not shown: {}", m_slot->unitId, *refused);
}
void InterstitialAd::destroy() {
    destroySlot(m_slot);
}

RewardedAd::RewardedAd(std::string_view adUnitId)
    : m_slot(makeSlot(AdFormat::rewarded, adUnitId)), OnAdLoaded(m_slot->loaded),
      OnAdFailedToLoad(m_slot->failedToLoad), OnAdOpening(m_slot->opening),
      OnAdFailedToShow(m_slot->failedToShow), OnUserEarnedReward(m_slot->earnedReward),
      OnAdClosed(m_slot->closed) {}
RewardedAd::~RewardedAd() {
    destroy();
}
void RewardedAd::loadAd(const AdRequest& request) {
    load(m_slot, request);
}
bool RewardedAd::isLoaded() const {
    return m_slot->state == State::loaded;
}
void RewardedAd::show() {
    if (m_slot->state == State::destroyed)
        return;
    if (auto refused = showCard(m_slot)) {
        // showCard() refuses before it reaches its own ensureHost(), and the event below needs a
        // step to be delivered.
        ensureHost();
        // Two refused calls before the next step leave one message, the later one.
        m_slot->pendingFailedToShow = std::move(*refused);
    }
}
void RewardedAd::destroy() {
    destroySlot(m_slot);
}

void MobileAds::initialize(std::string_view id) {
    Service& s = service();
    // A different id goes through and replaces the old one.
    if (s.initialized && s.appId == id)
        return;
    s.appId = std::string(id);
    s.initialized = true;
    ensureHost();
    log::info("house adverts: started for application {}", s.appId);
}

bool MobileAds::initialized() {
    return service().initialized;
}

const std::string& MobileAds::appId() {
    return service().appId;
}

// --- the local service ----------------------------------------------------------------------

LocalAdSettings& LocalAdService::settings() {
    return service().settings;
}

void LocalAdService::loadSettings() {
    LocalAdSettings& st = service().settings;
    // Fallbacks come from a fresh object, not from the current settings, so values set earlier do
    // not linger. The layer is not read here and keeps its value.
    const LocalAdSettings defaults;
    st.loadSeconds = static_cast<float>(Config::getNumber("ads/local/loadSeconds", defaults.loadSeconds));
    st.failLoads = Config::getBool("ads/local/failLoads", defaults.failLoads);
    st.interstitialCountdown = static_cast<float>(
        Config::getNumber("ads/local/interstitialCountdown", defaults.interstitialCountdown));
    st.rewardedCountdown =
        static_cast<float>(Config::getNumber("ads/local/rewardedCountdown", defaults.rewardedCountdown));
    st.reward.amount = Config::getNumber("ads/local/rewardAmount", defaults.reward.amount);
    st.reward.type = Config::getString("ads/local/rewardType", defaults.reward.type);
}

void LocalAdService::setCreative(CreativeBuilder builder) {
    // Takes effect with the next card or strip; one already on screen keeps its content.
    service().creative = std::move(builder);
}

const AdRequest* LocalAdService::lastRequest(AdFormat format) {
    const auto& r = service().lastRequests[static_cast<std::size_t>(format)];
    // Points into the service's own record: null before the format's first load, and its content
    // changes with the next one.
    return r ? &*r : nullptr;
}

SceneObject* LocalAdService::card() {
    return service().card.get();
}

UiButton* LocalAdService::closeButton() {
    return service().closeButton.get();
}

SceneObject* LocalAdService::bannerStrip() {
    return service().strip.get();
}

float LocalAdService::countdownLeft() {
    return service().card ? service().countdown : 0.0f;
}

void LocalAdService::resetForTesting() {
    Service& s = service();
    takeCardDown();
    takeStripDown();
    // Handles may still hold these slots, so clearing the list is not enough: the destroyed state
    // makes their later load and show calls do nothing.
    for (const auto& slot : s.slots)
        slot->state = State::destroyed;
    s.slots.clear();
    s.lastRequests = {};
    s.settings = {};
    s.creative = nullptr;
    s.appId.clear();
    s.initialized = false;
    if (SceneObject* h = s.host.get())
        SceneObject::destroy(h);
    // With the Ref empty, the next ensureHost() spawns a new host.
    s.host.reset();
}

} // namespace platform::ads
