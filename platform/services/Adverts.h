// The advert SDK as the game sees it: a start-up call, ad requests, and banner, interstitial and
// rewarded adverts that are created for an ad unit id, loaded with a request, asked whether they
// are loaded, shown and destroyed, and that report what happens to them through events.
//
// Every event is delivered on the game thread, from the advert host's per-frame step (never from
// inside a call such as loadAd or show), so a handler may do anything a behaviour may: start the
// next load, destroy the advert that fired, load a scene.
//
// The one implementation is the local service (LocalAdService.h): it serves house adverts drawn
// by the game, takes a moment to load and can be told to fail; nothing leaves the machine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ads {

/// A list of handlers for one event. Handlers run in the order they were added.
template <class... Args> class Event {
  public:
    using Handler = std::function<void(Args...)>;
    Event& operator+=(Handler handler) {
        m_handlers.push_back(std::move(handler));
        return *this;
    }
    void clear() { m_handlers.clear(); }
    std::size_t size() const { return m_handlers.size(); }
    void fire(Args... args) const {
        // A handler may add handlers: walk a copy of the count, not the growing list.
        const std::size_t n = m_handlers.size();
        for (std::size_t i = 0; i < n; ++i)
            m_handlers[i](args...);
    }

  private:
    std::vector<Handler> m_handlers;
};

enum class Gender { unknown, male, female };

struct Date {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
};

/// What a load asks the network for. The record keeps its items in the order they were set, so
/// the service can log exactly what it received.
class AdRequest {
  public:
    struct Item {
        std::string name;  // "testDevice", "keyword", "gender", "birthday", "childDirected", "extra"
        std::string value; // "SIMULATOR", "game", "male", "1985-01-01", "false", "color_bg=9B30FF"
        bool operator==(const Item&) const = default;
    };

    class Builder;

    /// A plain request: no targeting at all.
    AdRequest() = default;

    const std::vector<Item>& items() const { return m_items; }
    bool empty() const { return m_items.empty(); }
    /// The items as one line: "testDevice=SIMULATOR; keyword=game; ..." ("plain" when empty).
    std::string describe() const;

  private:
    std::vector<Item> m_items;
};

class AdRequest::Builder {
  public:
    Builder& addTestDevice(std::string_view id);
    Builder& addKeyword(std::string_view keyword);
    Builder& setGender(Gender gender);
    Builder& setBirthday(Date date);
    Builder& tagForChildDirectedTreatment(bool childDirected);
    Builder& addExtra(std::string_view key, std::string_view value);
    AdRequest build() const { return m_request; }

  private:
    AdRequest m_request;
};

/// Banner sizes: `smart` is the full screen width with a height the SDK chooses for the screen.
enum class AdSize { banner, smart };
enum class AdPosition { top, bottom };

struct Reward {
    double amount = 0.0;
    std::string type;
};

namespace detail {
struct AdSlot;
}

// The events of an advert live with the service's record of it, so that a handler that destroys
// its advert (a new banner replacing the old one) never pulls the event from under itself.

/// A banner: shows itself in its strip once loaded, until destroyed.
class BannerView {
    std::shared_ptr<detail::AdSlot> m_slot; // first: the events below refer into it

  public:
    BannerView(std::string_view adUnitId, AdSize size, AdPosition position);
    ~BannerView(); // destroys it
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    Event<>& OnAdLoaded;
    Event<const std::string&>& OnAdFailedToLoad; // the network's message
    Event<>& OnAdOpening;
    Event<>& OnAdClosed;
    Event<>& OnAdLeavingApplication;

    void loadAd(const AdRequest& request);
    bool isLoaded() const;
    /// Takes the banner off the screen; no event follows. Safe to call twice.
    void destroy();
};

/// A full-screen advert between screens. One load serves one showing.
class InterstitialAd {
    std::shared_ptr<detail::AdSlot> m_slot; // first: the events below refer into it

  public:
    explicit InterstitialAd(std::string_view adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    Event<>& OnAdLoaded;
    Event<const std::string&>& OnAdFailedToLoad;
    Event<>& OnAdOpening;
    Event<>& OnAdClosed;
    Event<>& OnAdLeavingApplication;

    void loadAd(const AdRequest& request);
    bool isLoaded() const;
    /// Shows it when loaded (then it is used up); otherwise nothing.
    void show();
    void destroy();
};

/// A full-screen video that pays a reward when watched to the end. Loadable again after use.
class RewardedAd {
    std::shared_ptr<detail::AdSlot> m_slot; // first: the events below refer into it

  public:
    explicit RewardedAd(std::string_view adUnitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    Event<>& OnAdLoaded;
    Event<const std::string&>& OnAdFailedToLoad;
    Event<>& OnAdOpening;
    Event<const std::string&>& OnAdFailedToShow;
    Event<const Reward&>& OnUserEarnedReward;
    Event<>& OnAdClosed;

    void loadAd(const AdRequest& request);
    bool isLoaded() const;
    /// Shows it when loaded; otherwise OnAdFailedToShow follows.
    void show();
    void destroy();
};

/// The SDK's start-up.
class MobileAds {
  public:
    /// Starts the SDK for the application id; later calls with the same id do nothing.
    static void initialize(std::string_view appId);
    static bool initialized();
    static const std::string& appId();
};

} // namespace platform::ads
