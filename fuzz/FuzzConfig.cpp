// A configuration file through Config::load; a loaded one, written out and loaded again, holds
// the same tree, and the readers of its values take whatever it holds.
#include "fuzz/FuzzSupport.h"
#include "game/profile/EncryptHelper.h"
#include "game/profile/ProfileFile.h"
#include "platform/core/Config.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::Config;
    fuzz::setUp(false);
    const auto file = fuzz::dataFile("config.json");
    fuzz::writeFile(file, std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    if (!Config::load(file, error)) {
        fuzz::require(!error.empty(), "a refused configuration says why");
        return 0;
    }
    const platform::Json first = Config::tree();
    game::storeSettings("WeaponManager");
    game::EncryptHelper::ready();
    Config::getInt("adverts/interval", 0);
    Config::getString("web/rate", "");
    fuzz::writeFile(file, first.dump(2, ' ', false, platform::Json::error_handler_t::replace));
    fuzz::require(Config::load(file, error), "a written configuration loads");
    fuzz::require(Config::tree() == first, "a written configuration reads back the same");
    return 0;
}
