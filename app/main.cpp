// Nightguard: command line, then a windowed or headless run of the game.
#include "game/GameLayers.h"
#include "game/content/Content.h"
#include "game/content/StartupScene.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/PlayScript.h"
#include "game/flow/QuitSave.h"
#include "game/flow/QuitWhenOver.h"
#include "game/flow/RunReport.h"
#include "game/flow/SceneController.h"
#include "game/player/AutoPlayer.h"
#include "game/player/PadBotHands.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/ClipCache.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Storage.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/AppFocus.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlDriverWarmUp.h"
#include "platform/render/PhysicsDebugOverlay.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Frontend.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

int main(int argc, char** argv) {
    using namespace platform;
    std::string error;
    const auto cl = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::cerr << "nightguard: " << error << "\n\n" << CommandLine::usage();
        return 2;
    }
    if (cl->help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (cl->version) {
        std::cout << "nightguard " << NIGHTGUARD_VERSION << "\n";
        return 0;
    }

    // A window's GL driver loads while everything before the renderer is made.
    const auto env = [](const char* name) { return std::getenv(name) ? std::getenv(name) : ""; };
    GlDriverWarmUp glDriverWarmUp(!cl->headless &&
                                  GlDriverWarmUp::worthwhile(env("DISPLAY"), env("SDL_VIDEODRIVER")));

    // A bad script stops the program before anything runs.
    std::optional<game::PlayScript> script;
    if (!cl->playScript.empty()) {
        std::string scriptError;
        script = game::PlayScript::load(cl->playScript, scriptError);
        if (!script) {
            std::cerr << scriptError << "\n";
            return 2;
        }
    }

    Log::init(cl->verbose);
    Storage::setDataDir(cl->dataDir.empty() ? Storage::defaultDataDir() : std::filesystem::path(cl->dataDir));
    Log::openFile(Storage::dataPath("nightguard.log"));
    if (!Storage::writable())
        std::cerr << "nightguard: cannot write in the data directory " << Storage::dataDir().string() << " ("
                  << Storage::whyNotWritable() << "); progress cannot be saved (--data-dir picks another)\n";
    // The stores read their flags from the configuration when the start-up scene builds them.
    std::string configError;
    if (!Config::load(cl->configFile.empty() ? Resources::assetsDir() / "config.json"
                                             : std::filesystem::path(cl->configFile),
                      configError)) {
        platform::log::error("{}", configError);
        std::cerr << "nightguard: " << configError << "\n";
        return 2;
    }
    Settings::load();

    // Sound first, so that it outlives every source; headless runs record instead of playing.
    // A window shows its first screen without waiting for the music; a headless run waits, so
    // it stays exactly repeatable.
    Audio audio({.silent = cl->headless});
    // Music still being made when the run ends, on any path out of here, is waited for while the
    // libraries it uses are up: their exit handlers run once main has returned.
    struct WaitForMusic {
        ~WaitForMusic() { platform::AudioClips::waitForPending(); }
    } waitForMusic;
    // The clips are made while the window opens; they are added before the first scene.
    game::sound::SoundRegistration sounds = game::sound::startRegisteringAll(
        cl->headless ? game::sound::MusicTiming::atOnce : game::sound::MusicTiming::later);

    // A window's painted atlas is kept beside the clips, one file per installed program; a headless
    // run paints its pictures afresh. Writing it clears away the files of programs that are gone.
    if (const auto folder = ClipCache::defaultFolder(); folder && !cl->headless) {
        const std::string owner = ClipCache::pathOfThisProgram();
        SpriteAtlas::keepPagesIn(*folder /
                                     ("atlas-" + std::to_string(std::hash<std::string>{}(owner)) + ".pages"),
                                 ClipCache::keyOfThisProgram(), ClipCache::keyOfAGoneProgram);
    }

    RuntimeOptions options;
    options.headless = cl->headless;
    options.maxFrames = cl->frames;
    // A screenshot is taken after the last frame; without --frames that is the first one.
    if (!cl->screenshot.empty() && options.maxFrames <= 0)
        options.maxFrames = 1;
    options.seed = cl->seed;
    Runtime runtime(options);
    game::AutoPlayer::playsEveryLevel = cl->autoplay;
    game::PadBotHands::inEveryLevel = cl->autoplayDevice == "controller";
    game::AutoPlayer::runSeed = cl->seed;
    game::AutoPlayer::spendsBeforeLevels = cl->autoplay;
    game::QuitWhenOver::inEveryLevel = cl->autoplay;
    game::registerContent();
    if (!cl->scene.empty() && !SceneManager::hasScene(cl->scene)) {
        std::cerr << "nightguard: unknown scene \"" << cl->scene << "\"; the scenes are:";
        for (const std::string& name : game::sceneNames())
            std::cerr << " \"" << name << "\"";
        std::cerr << "\n";
        return 2;
    }

    DisplayOptions display;
    display.headless = cl->headless;
    display.buildsEveryFrame = cl->drawLists;
    display.fullscreen = cl->fullscreen;
    if (cl->width > 0) {
        display.width = cl->width;
        display.height = cl->height;
    }
    display.showFps = cl->showFps;
    display.screenshotPath = cl->screenshot;
    display.screenshotFrame = options.maxFrames;
    // While the renderer is made the game thread does nothing with sound, so it lends the sound to
    // a helper: the clips reach the mixer (each converted to its format), then the music that
    // arrives until the window is up (converted already by the thread that made it).
    std::atomic<bool> windowMade{false};
    std::thread soundHandOver;
    display.whileRendererIsMade = [&sounds, &windowMade, &soundHandOver](float pixelScale) {
        platform::GlyphAtlas::instance().prepareInBackground(game::firstScreenTexts(), pixelScale);
        soundHandOver = std::thread([&sounds, &windowMade] {
            sounds.finish();
            while (!windowMade) {
                AudioClips::collectReady();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    };
    Frontend frontend(runtime.engine(), display);
    windowMade = true;
    if (soundHandOver.joinable())
        soundHandOver.join(); // the sound is the game thread's again
    if (!frontend.ok()) {
        std::cerr << "nightguard: no window could be opened (see above); --headless runs without one\n";
        return 1;
    }
    sounds.finish();
    const int focusListener = AppFocus::addListener([&audio](bool focused) { audio.setMuted(!focused); });
    PhysicsWorld physics;
    game::applyGameCollisionMatrix(physics);
    physics.setDebugDraw(cl->debugPhysics);
    platform::PhysicsDebugOverlay physicsOverlay(physics);
    if (cl->debugPhysics)
        frontend.display().addOverlay(physicsOverlay);
    runtime.engine().addSystem(physics);

    // Every run starts in the start-up scene, so the long-lived stores exist; --scene only picks
    // the scene it hands over to.
    game::SceneController::firstScene =
        cl->scene.empty() || cl->scene == game::kStartupScene ? std::string(game::kMenuScene) : cl->scene;
    runtime.startScene(game::kStartupScene);
    if (script) {
        runtime.engine().addSystem(*script);
        script->begin();
    }
    runtime.run();
    frontend.display().writePendingScreenshot();
    game::saveProfileOnQuit();
    int exitCode = 0;
    if (!cl->report.empty() && !game::writeRunReport(cl->report)) {
        std::cerr << "nightguard: the report " << cl->report << " was not written (see the log)\n";
        exitCode = 1;
    }
    if (script)
        runtime.engine().removeSystem(*script);
    AppFocus::removeListener(focusListener);
    frontend.display().removeOverlay(physicsOverlay);
    if (!cl->screenshot.empty() && !frontend.display().screenshotWritten()) {
        std::cerr << "nightguard: the screenshot " << cl->screenshot << " was not written (see the log)\n";
        exitCode = 1;
    }
    return exitCode;
}
