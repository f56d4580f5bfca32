// The profile cipher on a profile-sized text: every save and every load of an enciphered profile
// file pays one Encrypt or one Decrypt, each dominated by the key derivation (3 blocks x 1000
// HMAC-SHA1 iterations).
#include "game/profile/EncryptHelper.h"
#include "game/profile/ProfileFile.h"
#include "platform/core/Json.h"
#include "platform/services/Crypto.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// About 4 KB of JSON shaped like a weapon table.
std::string profileText() {
    platform::Json weapons = platform::Json::array();
    for (int i = 0; weapons.dump(2).size() < 4096; ++i)
        weapons.push_back({{"name", "Weapon " + std::to_string(i)},
                           {"locked", i > 2},
                           {"damage", 10 + i},
                           {"bulletCapacity", 30},
                           {"fireRate", 0.125}});
    std::string text = weapons.dump(2);
    text.resize(4096, ' ');
    return text;
}

void BM_EncryptProfile(benchmark::State& state) {
    game::loadDefaultConfigIfNeeded();
    const std::string text = profileText();
    for (auto _ : state) {
        auto cipher = game::EncryptHelper::Encrypt(text);
        auto clear = game::EncryptHelper::Decrypt(*cipher);
        benchmark::DoNotOptimize(clear);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_EncryptProfile)->Unit(benchmark::kMillisecond);

// The derivation alone, to show how much of a cipher call it is.
void BM_ProfileKeyDerivation(benchmark::State& state) {
    const std::string salt(game::EncryptHelper::kSaltSize, 'S');
    for (auto _ : state) {
        auto stream =
            platform::crypto::pbkdf2HmacSha1("abcde123", salt, game::EncryptHelper::kIterations,
                                             game::EncryptHelper::kKeySize + game::EncryptHelper::kIvSize);
        benchmark::DoNotOptimize(stream);
    }
}
BENCHMARK(BM_ProfileKeyDerivation)->Unit(benchmark::kMicrosecond);

} // namespace
