#pragma once
// A test runtime holding the whole game: silent sound with every clip, the default config, and
// every scene, template and sprite registered — what a content test needs before it loads a scene.
#include "game/content/Content.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "tests/support/TestRuntime.h"

struct GameRuntime {
    platform::Audio audio{{.silent = true}};
    bool soundsAndConfig = prepare(); // after the audio, before the runtime
    platform::TestRuntime rt;

    GameRuntime() { game::registerContent(); }

  private:
    static bool prepare() {
        if (!platform::AudioClips::has(game::sound::kMenuMusic))
            game::sound::registerAll();
        game::loadDefaultConfigIfNeeded();
        return true;
    }
};
