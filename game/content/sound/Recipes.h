// The recipe families, each adding its builders to the list SoundRecipes runs.
#pragma once

#include "platform/audio/AudioClip.h"

#include <functional>
#include <vector>

namespace game::sound {

using Recipe = std::function<platform::AudioClip()>;

void addGunRecipes(std::vector<Recipe>& out);
void addEffectRecipes(std::vector<Recipe>& out);
void addMusicRecipes(std::vector<Recipe>& out);

} // namespace game::sound
