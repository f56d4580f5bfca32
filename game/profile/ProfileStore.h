// The base of the five long-lived profile stores: the one-instance rule, the file's life cycle at
// creation, the parsed seed, and the repair of a readable file whose values are partly broken.
//
// A store derives from ProfileStore, names its static field in claimInstance and its reading in
// readAtCreation; everything else of creation happens here, in the same order for every store.
#pragma once

#include "game/profile/FieldRule.h"
#include "game/profile/ProfileFile.h"
#include "platform/core/Json.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string_view>

namespace game {

class ProfileStore : public platform::Behaviour, public ProfileFile {
  public:
    using ProfileFile::ProfileFile;

    /// Creation: persistentFilePath is set; the first store of its class claims its static
    /// field, survives scene changes and reads its file (readAtCreation); a later one destroys
    /// its own object and reads nothing.
    void awake() final;

  protected:
    /// Makes this store its class's static instance; false when another store already is.
    virtual bool claimInstance() = 0;
    /// What the store reads at creation (checkAndCreate first, for every store).
    virtual void readAtCreation() = 0;
    /// Whether the store writes its tree indented.
    virtual bool prettyPrinted() const = 0;

    /// The one-instance rule for the static field `instance`.
    template <class Store> static bool claim(platform::Ref<Store>& instance, Store* self) {
        if (instance && instance.get() != self)
            return false;
        instance = self;
        return true;
    }

    /// The parsed seed, read once: what broken values are taken from. Null JSON without a seed.
    const platform::Json& seedTree();

    /// The file as a table of entries, each broken value taken from the entry's seed counterpart
    /// (see repairEntries). Nothing when neither the file nor the seed is a table.
    std::optional<platform::Json> readTable(const FieldChecks& fields, EntryMatch match);
    /// The file as one object whose `fields` all read, broken ones taken from the seed. Nothing
    /// when the seed cannot supply one of them.
    std::optional<platform::Json> readObject(const FieldChecks& fields);

  private:
    /// Keeps a copy of the file as it was, says what changed, and replaces the file with `tree`.
    void saveRepaired(const platform::Json& tree, std::string_view what);

    std::optional<platform::Json> m_seedTree;
};

} // namespace game
