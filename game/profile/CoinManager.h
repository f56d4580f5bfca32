// The coin wallet: the player's coin total, kept in "coin.dat" as plain digits (enciphered as a
// whole when `encrypted`). Long-lived: made in the start-up scene, reached through `c`.
#pragma once

#include "game/profile/ProfileStore.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class CoinManager : public ProfileStore {
  public:
    static inline platform::Ref<CoinManager> c;
    double totalCoins = 0; // always a whole number; pick-ups change it without saving
    // clearFile, encrypted, fileName ("coin.dat"), persistentFilePath: from ProfileFile.

    /// Flags from the configuration ("stores/CoinManager").
    CoinManager();
    explicit CoinManager(StoreSettings settings);

    /// Creates "coin.dat" with zero (also whenever clearFile is set), or loads the total from it.
    void checkAndCreate();
    void addCoins(int coins);
    /// Writes the total. With clearFile set, writes zero and empties the wallet. A file removed
    /// while the game runs is written again with the total held in memory, so no coins are lost.
    void saveCoins();

    std::optional<std::string> seedText() const override { return "0"; }

    /// Plain digits, no decimal point, separators or exponent, whatever the locale; nothing for
    /// a total that is not finite.
    static std::optional<std::string> coinText(double coins);
    /// The number in a wallet file's text (surrounding blanks allowed), cut to a whole number;
    /// nothing if there is none. A total outside 0 to kMaxCoins is held at that range (logged), so
    /// every reader may take it as a 32-bit integer.
    static std::optional<double> parseCoins(std::string_view text);

    static constexpr double kMaxCoins = 2147483647.0;

  private:
    bool claimInstance() override { return claim(c, this); }
    void readAtCreation() override { checkAndCreate(); }
    bool prettyPrinted() const override { return false; }
    void writeTotal(double coins);
};

} // namespace game
