// weapon.json through WeaponManager::getWeaponData and its save routine.
#include "fuzz/FuzzSupport.h"
#include "game/weapons/WeaponManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::WeaponManager;
    fuzz::setUp(fuzz::kEnciphered);
    if (!WeaponManager::s)
        fuzz::startStore<WeaponManager>();
    fuzz::roundTrip(
        "weapon.json", data, size, [] { WeaponManager::s->getWeaponData(); },
        [] {
            // The save runs as a routine, so a frame must pass before roundTrip reads the file;
            // otherwise it would compare the old bytes.
            WeaponManager::s->save();
            fuzz::stepFrame();
        },
        [] {
            // Pairs the JSON tree with the weapons built from it, so a difference in either one
            // fails the round trip.
            platform::Json records = platform::Json::array();
            for (const game::Weapon& w : WeaponManager::s->weapons)
                records.push_back(game::writeRecord<game::Weapon>(w, game::Weapon::kFields));
            return std::make_pair(WeaponManager::s->weaponData, records);
        });
    return 0;
}
