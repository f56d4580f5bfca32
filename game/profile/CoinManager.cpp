/*
 * Reads, changes and writes the coin total as text. checkAndCreate settles the total in memory
 * from the file, or seeds a missing one; addCoins changes the total and saveCoins writes it back
 * through writeTotal and coinText. parseCoins serves twice on loading: as the test that readText
 * applies to the file and as the conversion afterwards.
 */
#include "game/profile/CoinManager.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {

namespace {
constexpr const char* kFileName = "coin.dat";
constexpr std::string_view kBlanks = " \t\r\n";
} // namespace

CoinManager::CoinManager() : CoinManager(storeSettings("CoinManager")) {}

CoinManager::CoinManager(StoreSettings settings) : ProfileStore(kFileName, "", settings) {}

void CoinManager::checkAndCreate() {
    if (!exists()) {
        totalCoins = 0;
        // Zero is finite, so coinText has a text to give and the optional can be dereferenced.
        writeSeed(*coinText(0)); // a new wallet: nothing to lose yet
        return;
    }
    if (clearFile) {
        totalCoins = 0;
        writeTotal(0);
        return;
    }
    // An unreadable or non-numeric wallet is kept aside by readText and replaced by zero.
    const auto text = readText([](std::string_view t) { return parseCoins(t).has_value(); });
    totalCoins = text ? parseCoins(*text).value_or(0) : 0;
}

void CoinManager::addCoins(int coins) {
    totalCoins += coins;
    saveCoins();
}

void CoinManager::saveCoins() {
    if (clearFile) {
        writeTotal(0);
        totalCoins = 0;
        return;
    }
    if (!exists())
        platform::log::warn("{} disappeared while the game ran; writing the {} coins held in memory again",
                            persistentFilePath, coinText(totalCoins).value_or("?"));
    writeTotal(totalCoins);
}

void CoinManager::writeTotal(double coins) {
    const auto text = coinText(coins);
    if (!text) {
        platform::log::error("coin total {} is not a number; {} is left as it was", coins,
                             persistentFilePath);
        return;
    }
    writeText(*text);
}

std::optional<std::string> CoinManager::coinText(double coins) {
    if (!std::isfinite(coins))
        return std::nullopt;
    // A double's integral part has at most 309 digits.
    char buffer[320];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::trunc(coins), std::chars_format::fixed, 0);
    if (result.ec != std::errc())
        return std::nullopt;
    std::string text(buffer, result.ptr);
    // A total such as -0.4 truncates to negative zero, which prints as "-0".
    if (text == "-0")
        text = "0";
    return text;
}

std::optional<double> CoinManager::parseCoins(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be one number: "12 coins" stops before the end and is refused.
    // from_chars also accepts "inf" and "nan", hence the finite test.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    // Coins are whole; a fraction someone typed in is cut toward zero.
    const double whole = std::trunc(value);
    // -5 becomes 0 and 3000000000 becomes 2147483647. Comparing with the truncated value means
    // that only such a change is logged, not a dropped fraction: 12.9 becomes 12 silently.
    const double held = std::clamp(whole, 0.0, kMaxCoins);
    if (held != whole)
        platform::log::warn("coin total {} is outside 0 to {}; it is held at {}", text, kMaxCoins, held);
    return held;
}

} // namespace game
