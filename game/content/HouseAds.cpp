/*
 * Builds an advert from the weapon store's current contents and hands the drawing routine to the
 * local advert service as a callback. For a banner the callback draws one line of text beside a
 * small gun; for other formats it fills a whole card. Both layouts choose their gun through the
 * same picker when they are drawn, so a purchase made since start-up shows in the next advert.
 * Start-up code enters through addAdverts, which installs the callback and settings before it
 * creates the objects that use adverts.
 */
#include "game/content/HouseAds.h"

#include "game/content/UiKit.h"
#include "game/content/art/Palette.h"
#include "game/rewards/AdsController.h"
#include "game/rewards/GoogleMobileAdScript.h"
#include "game/weapons/WeaponManager.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LocalAdService.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace game {

using namespace platform;
using platform::ads::AdFormat;

namespace {

// A price of 0 means the gun is already owned; card and strip choose their wording by testing
// price > 0.
struct Poster {
    std::string name;
    std::string sprite;
    int damage = 0;
    int clip = 0;
    int price = 0;
};

/// The picture of a catalogue gun: the guns share six drawings.
std::string gunSprite(std::string name) {
    // The name arrives by value, so lowering its case leaves the catalogue untouched. The unsigned
    // char parameter matters because std::tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* own : {"uzi", "shotgun", "bazooka", "laser"})
        if (name == own)
            return std::string("gun/") + own;
    return name == "barreta" ? "gun/pistol" : "gun/rifle";
}

/// The next gun the player can buy (the cheapest still locked), else the strongest one owned.
Poster pickPoster() {
    // This fallback is returned when there is no weapon store or its list is empty, so a poster
    // can be drawn without either.
    Poster poster{"Barreta", "gun/pistol", 20, 12, 0};
    const WeaponManager* store = WeaponManager::s.get();
    if (!store || store->weapons.empty())
        return poster;
    // The strict comparisons keep the earlier gun on a tie: with locked guns at 900, 400 and 400,
    // the second is picked. The damage loop runs only when nothing is locked.
    const Weapon* pick = nullptr;
    for (const Weapon& w : store->weapons)
        if (w.locked && (!pick || w.price < pick->price))
            pick = &w;
    if (!pick)
        for (const Weapon& w : store->weapons)
            if (!pick || w.damage > pick->damage)
                pick = &w;
    poster = {pick->name, gunSprite(pick->name), pick->damage, pick->bulletCapacity,
              pick->locked ? static_cast<int>(pick->price) : 0};
    return poster;
}

/// A gun picture at its own proportions, as large as fits `box`, muzzle to the right.
void gunPicture(SceneObject& parent, Vec2 at, const std::string& sprite, Vec2 box) {
    UiImage& gun = ui::image(parent, "Gun", at, sprite, box);
    gun.raycastTarget = false;
    gun.setNativeSize();
    // The smaller ratio keeps both sides inside the box. A 200x100 picture in a 460x170 box gives
    // min(2.3, 1.7) = 1.7 and becomes 340x170. The test avoids dividing by zero when the picture
    // has no size.
    if (gun.size.x > 0 && gun.size.y > 0) {
        const float fit = std::min(box.x / gun.size.x, box.y / gun.size.y);
        gun.size = gun.size * fit;
    }
    // Guns are drawn facing left; the poster points the muzzle right, into the night.
    gun.object().transform().setLocalScale({-1, 1, 1});
}

void card(SceneObject& area, Vec2 size, AdFormat format) {
    const Poster poster = pickPoster();
    // The night sky of the menus, from indigo at the top to dusk violet below.
    UiImage& back = ui::image(area, "Poster", {0, 0}, "", size);
    back.color = art::kSkyTop;
    // Offsets are from the poster's centre. At a height of 720 this band is 360 high and centred
    // at -180, so it covers exactly the lower half.
    ui::image(back.object(), "Dusk", {0, -size.y * 0.25f}, "", {size.x, size.y * 0.5f}).color =
        art::kSkyHorizon;
    ui::image(back.object(), "Moon", {size.x * 0.5f - 130, size.y * 0.5f - 120}, "bg/moon", {170, 170})
        .raycastTarget = false;
    ui::label(back.object(), "Headline", {0, 200}, poster.price > 0 ? "NEW IN THE ARMOURY" : "YOUR BEST GUN",
              34, true, art::kCoin)
        .size = {700, 50};
    gunPicture(back.object(), {0, 60}, poster.sprite, {460, 170});
    ui::label(back.object(), "Name", {0, -70}, poster.name, 60, true).size = {700, 80};
    const std::string stats =
        "Damage " + std::to_string(poster.damage) + "    Clip " + std::to_string(poster.clip);
    ui::label(back.object(), "Stats", {0, -130}, stats, 28, false).size = {700, 40};
    std::string offer = poster.price > 0 ? std::to_string(poster.price) + " coins in the Armoury"
                                         : "Upgrade it in the Armoury";
    // A rewarded advert replaces the offer line whichever gun was picked; the headline still
    // follows the price.
    if (format == AdFormat::rewarded)
        offer = "Watch to the end - then back to the fight";
    ui::label(back.object(), "Offer", {0, -200}, offer, 30, true, art::kSuccess).size = {900, 44};
}

// The gun is placed from the left edge but the text sits at a fixed offset from the middle. At a
// width of 1280 the picture is centred at -470 and reaches at most -395, just clear of the
// 900-wide label starting at -390. A narrower strip makes them overlap.
void strip(SceneObject& area, Vec2 size) {
    const Poster poster = pickPoster();
    gunPicture(area, {-size.x * 0.5f + 170, 0}, poster.sprite, {150, 56});
    const std::string line = poster.price > 0 ? "The " + poster.name + " waits in the Armoury - " +
                                                    std::to_string(poster.price) + " coins"
                                              : "Upgrade your " + poster.name + " in the Armoury";
    ui::label(area, "Line", {60, 0}, line, 28, true, art::kCoin).size = {900, 44};
}

// A key that yields no value becomes an empty string, so start-up carries on without that id.
std::string setting(const char* path) {
    if (auto value = Config::requireString(path))
        return *value;
    return {};
}

} // namespace

void installHouseAds() {
    ads::LocalAdService::loadSettings();
    // Set after loadSettings so that the game's UI layer is the value left in place.
    ads::LocalAdService::settings().layer = ui::kUiLayer;
    // The lambda captures nothing, so the service can keep it for as long as it likes without
    // holding on to a scene.
    ads::LocalAdService::setCreative([](SceneObject& area, Vec2 size, AdFormat format) {
        if (format == AdFormat::banner)
            strip(area, size);
        else
            card(area, size, format);
    });
}

void addAdverts(Scene& scene) {
    installHouseAds();
    auto& service = scene.createRoot("GoogleMobileAds").addBehaviour<GoogleMobileAdScript>();
    service.appId = setting("ads/appId");
    service.bannerAdId = setting("ads/bannerAdId");
    service.interstialAdId = setting("ads/interstitialAdId");
    service.RewardAdId = setting("ads/rewardedAdId");
    scene.createRoot("AdsController").addBehaviour<AdsController>();
}

} // namespace game
