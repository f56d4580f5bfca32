// settings.json through Settings::load; a change and its undoing make the save.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::Settings;
    fuzz::setUp(false);
    const auto save = [] {
        Settings::setInt("fuzz round trip", 1);
        Settings::deleteKey("fuzz round trip");
    };
    // The settings' state is the file they write, so each load is followed by a save.
    fuzz::roundTrip(
        "settings.json", data, size,
        [&save] {
            Settings::load();
            save();
        },
        save,
        [] {
            const auto text = fuzz::readFile(fuzz::dataFile("settings.json"));
            return platform::parseJson(text).value_or(platform::Json());
        });
    return 0;
}
