// The sound player of a scene: short effects from a fixed table of clips, played as overlapping
// one-shots on its own sound source, switched off by the settings key "Sound".
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform {
class AudioClip;
class AudioSource;
} // namespace platform

namespace game {

class SoundController : public platform::Behaviour {
  public:
    static constexpr int cHEADSHOT = 0;
    static constexpr int cCOIN_TAKE = 1;
    static constexpr int cJUMP = 2;
    static constexpr int cGRENADE = 3;
    static constexpr int cGUN_COCKING = 4;
    static constexpr int cEMPTY_BULLET_CLICK = 5;
    static constexpr int cBARRETA = 6;
    static constexpr int cUZI = 7;
    static constexpr int cSHOTGUN = 8;
    static constexpr int cPINDAD_S22 = 9;
    static constexpr int cMP45 = 10;
    static constexpr int cMP4A = 11;
    static constexpr int cAK47 = 12;
    static constexpr int cLASER = 13;
    static constexpr int cLEVEL_UP = 14;
    static constexpr int cSMOKE_PUFF = 15;
    static constexpr int cBUTTON_CLICK = 16;

    /// The sound player created last; every scene that makes sound carries its own.
    static inline platform::Ref<SoundController> s;

    bool disable = false;                               // effects are off
    platform::AudioSource* audio = nullptr;             // the source on the same object
    std::vector<const platform::AudioClip*> audioClips; // indexed by the constants above
    std::vector<const platform::AudioClip*> bloodHits;  // variants of a bullet striking flesh

    void awake() override;
    /// Restores the on/off choice from "Sound" (and writes it back, 0 when absent).
    void onEnable() override;

    /// Unless off, plays the clip of a constant once over whatever is sounding. An index
    /// outside the table is logged and ignored.
    void playSound(int index);
    void playSound(const platform::AudioClip& clip);
    /// One blood-hit variant, each equally likely.
    void playHit();
    void disableSound();
    void enableSound();

    /// The game's clip table and blood hits, from the synthesized clip library.
    void useGameClips();
};

} // namespace game
