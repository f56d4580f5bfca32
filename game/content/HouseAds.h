// The game's own adverts, served by the local advert service: a poster of a gun from the
// armoury on the full-screen card, and a line about it on the banner strip. Also the advert
// service's object for the start-up scene, with its ids from the configuration.
#pragma once

namespace platform {
class Scene;
}

namespace game {

/// Points the local advert service at this game: its settings, its UI layer and the posters.
void installHouseAds();

/// The advert service object (ids from "ads/..." of the configuration) and the advert helper.
void addAdverts(platform::Scene& scene);

} // namespace game
