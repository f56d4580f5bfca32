/*
 * Gathers the report by reading the live singletons and the engine's counters. runReport() fills
 * one object section by section; each store is looked up separately, so a missing one leaves null
 * in the sections that need it while the rest is still filled. writeRunReport() takes that
 * snapshot at the moment of the call, so it must run while the stores to be reported still exist.
 */
#include "game/flow/RunReport.h"

#include "game/flow/GameController.h"
#include "game/flow/PlayScript.h"
#include "game/flow/RatingLetters.h"
#include "game/flow/WavesController.h"
#include "game/player/PlayerManager.h"
#include "game/player/UseAbilitiesOnClick.h"
#include "game/profile/CoinManager.h"
#include "game/weapons/WeaponManager.h"
#include "platform/core/Log.h"
#include "platform/core/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

#include <cmath>

namespace game {

using platform::Json;

namespace {

/// Uses of each ability in this level, from its button; an ability without a button counts none.
Json abilityUses() {
    Json uses = Json::object();
    // Walking kAbilities rather than the buttons present keeps the same keys in each level's
    // report.
    for (std::string_view name : UseAbilitiesOnClick::kAbilities) {
        const UseAbilitiesOnClick* button = UseAbilitiesOnClick::find(name);
        uses[std::string(name)] = button ? button->uses : 0;
    }
    return uses;
}

Json levelCounters(const GameController& gc) {
    return {{"availableEnemies", gc.availableEnemies},
            {"totalEnemies", gc.totalEnemies},
            {"totalHeadshot", gc.totalHeadshot},
            {"totalShoot", gc.totalShoot},
            {"totalHit", gc.totalHit},
            {"playerCurrentHealth", gc.playerCurrentHealth}};
}

std::string sceneName() {
    // Without an engine there is no scene list to read, so the name is empty. It is also empty
    // while only scene 0 is loaded, because 1 > 1 fails; with two scenes, back() names the second.
    if (!platform::Engine::exists())
        return "";
    const auto& scenes = platform::Engine::current().scenes();
    // Scene 0 holds what lives across scenes; the last one loaded is the scene being played.
    return scenes.size() > 1 ? scenes.back()->name() : "";
}

} // namespace

Json runReport() {
    Json r = Json::object();
    r["scene"] = sceneName();
    r["frames"] = platform::Time::frameCount;
    r["gameTime"] = platform::Time::time;
    // This pointer decides whether the run counts as being in a level: state, counters and
    // abilities hang on it alone, while the wave section needs the waves controller as well.
    const GameController* gc = GameController::s.get();
    r["state"] = gc ? Json(std::string(PlayScript::stateName(gc->state))) : Json();
    r["counters"] = gc ? levelCounters(*gc) : Json();
    r["abilities"] = gc ? abilityUses() : Json();
    const WavesController* waves = WavesController::s.get();
    r["wave"] =
        gc && waves ? Json{{"currentWave", waves->currentWave}, {"totalWaves", waves->totalWaves}} : Json();
    // Only a win fills these four, so a lost or still running level cannot be mistaken for one
    // that scored 0. The letter is worked out here from the score: 62 misses the band from 70,
    // reaches the one from 60 and gives "C+".
    if (gc && gc->state == GameController::State::win)
        r["result"] = {{"accuracy", gc->accuracy},
                       {"score", gc->score},
                       {"bonus", gc->bonusLevelCoin},
                       {"letter", std::string(ratingLetter(gc->score))}};
    else
        r["result"] = nullptr;
    const CoinManager* wallet = CoinManager::c.get();
    r["wallet"] = wallet ? Json(wallet->totalCoins) : Json();
    const PlayerManager* player = PlayerManager::p.get();
    r["player"] = player ? Json{{"level", player->stats.level},
                                {"XP", player->stats.XP},
                                {"health", player->stats.health},
                                {"points", player->stats.points}}
                         : Json();
    const WeaponManager* weapons = WeaponManager::s.get();
    r["weapons"] = weapons ? Json(weapons->getCurrentEquipedWeaponName()) : Json();
    const platform::FrameTimes& times = platform::Runtime::frameTimes();
    // In milliseconds to the microsecond: level frames are hundredths of a millisecond, so a
    // coarser figure would distort the p99 / p50 ratio.
    const auto toUs = [](double ms) { return std::round(ms * 1000.0) / 1000.0; };
    // A time of 0.01234 ms becomes 12.34, rounds to 12 and is reported as 0.012.
    r["frameCpuMs"] = {{"p50", toUs(times.percentile(0.5))},
                       {"p99", toUs(times.percentile(0.99))},
                       {"max", toUs(times.maxMs())}};
    // Frames in which each device gave input: what the run was played with.
    using platform::Input;
    using platform::InputDevice;
    r["devices"] = {{"keyboard", Input::framesUsed(InputDevice::keyboard)},
                    {"touch", Input::framesUsed(InputDevice::touch)},
                    {"controller", Input::framesUsed(InputDevice::controller)}};
    return r;
}

bool writeRunReport(const std::filesystem::path& file) {
    if (platform::Storage::writeTextAtomic(file, runReport().dump(2) + "\n"))
        return true;
    platform::log::error("the run report could not be written to {}", file.string());
    return false;
}

} // namespace game
