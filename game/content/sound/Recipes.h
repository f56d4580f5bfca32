// The recipe families, each adding its builders to the list SoundRecipes runs.
#pragma once

#include "platform/audio/AudioClip.h"

#include <functional>
#include <string_view>
#include <vector>

namespace game::sound {

using Recipe = std::function<platform::AudioClip()>;

void addGunRecipes(std::vector<Recipe>& out);
void addEffectRecipes(std::vector<Recipe>& out);
void addMusicRecipes(std::vector<Recipe>& out);

/// A recipe with the name of the clip it makes, known before it runs.
struct NamedRecipe {
    std::string_view name;
    Recipe make;
};
/// The music recipes by clip name (the same ones addMusicRecipes adds).
std::vector<NamedRecipe> musicRecipes();

} // namespace game::sound
