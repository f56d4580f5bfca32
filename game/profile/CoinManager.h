// The coin wallet: the player's coin total, kept in "coin.dat" as plain digits (enciphered as a
// whole when `encrypted`). Long-lived: made in the start-up scene, reached through `c`.
#pragma once

#include "game/profile/ProfileFile.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class CoinManager : public platform::Behaviour, public ProfileFile {
  public:
    static inline platform::Ref<CoinManager> c;
    double totalCoins = 0; // always a whole number; pick-ups change it without saving
    // clearFile, encrypted, fileName ("coin.dat"), persistentFilePath: from ProfileFile.

    /// Flags from the configuration ("stores/CoinManager").
    CoinManager();
    explicit CoinManager(StoreSettings settings);

    /// The first wallet stays across scenes and reads its file; a later one destroys its object.
    void awake() override;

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
    /// The number in a wallet file's text (surrounding blanks allowed); nothing if there is none.
    static std::optional<double> parseCoins(std::string_view text);

  private:
    void writeTotal(double coins);
};

} // namespace game
