#pragma once
// The sound and music manager: the pooled sources every sound unit plays on (the first free one
// in array order), the units other code requests by name, the music source with its song
// requests, fades and fade-off, the aiming low-pass, and the mute list the sound setting silences.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "game/core/audio_source_controller.h"
#include "game/core/soundUnit.h"

class audio : public eng::Behaviour {
public:
    eng::Ref<audio_source_controller> musicAS;
    soundUnit* request_clip = nullptr;  // a song waiting for the current one to fade out
    soundUnit* currentMUSIC = nullptr;
    float set_volume = 0;  // the volume the current song started with
    soundUnit* gameMUSIC = nullptr;
    bool fade_off = false;
    bool fade_off_next_song = false;
    eng::AudioLowPass LOWPASS_music;
    bool started = false;
    soundUnit* show_sound = nullptr;  // the interface click
    std::vector<eng::Ref<audio_source_controller>> AScontrollers;
    std::vector<soundUnit*> sUnits;
    std::vector<eng::Ref<eng::AudioSource>> ASS;  // the mute list

    template <class V> void fields(V& v) {
        v("musicAS", musicAS)("request_clip", request_clip)("currentMUSIC", currentMUSIC)("set_volume", set_volume)
         ("gameMUSIC", gameMUSIC)("fade_off", fade_off)("fade_off_next_song", fade_off_next_song)
         ("started", started)("show_sound", show_sound)("AScontrollers", AScontrollers)("sUnits", sUnits);
    }
    template <class M> static void methods(M& m) { m("click", &audio::click)("set_fade_off", &audio::set_fade_off); }

    // Start-up: the pooled sources join the mute list, missing units go, every unit is reset.
    void ManualStart();

    // A unit by its asset name; null when none bears it.
    soundUnit* find_unit(std::string_view name) const;
    void play(std::string_view name);                             // at the camera rig
    void play(std::string_view name, eng::Transform* follow);     // following (camera rig when null)
    void play(std::string_view name, eng::Vec3 pos);
    void play(soundUnit* sU);                                     // at the world origin
    void play(soundUnit* sU, eng::Transform* TR);
    void play(soundUnit* sU, eng::Vec3 pos);
    // The dispatch: the first free pooled source plays sU; nothing when all are busy.
    void play(soundUnit* sU, eng::Vec3 pos, eng::Transform* TR);
    void click();

    void play_music(soundUnit* AC, bool immediately, bool set_loop) { play_music(AC, immediately, set_loop, false); }
    void play_music(soundUnit* AC, bool immediately, bool set_loop, bool force);
    void set_fade_off(bool SET);
    // Aiming slow motion: a low-pass on the music, off at 1.
    void set_AimMusic(float F);
    void DBG_next_song();

    void ASS_add(eng::AudioSource* AS);
    void ASS_remove(eng::AudioSource* AS);
    void update_sound_enable();
    void update_music_enable();
    void update_audio_enable() {
        update_sound_enable();
        update_music_enable();
    }

    void update() override;

private:
    // The song starts on the music source; its start volume becomes the one to fade back up to.
    void start_song(soundUnit* song);
    eng::AudioSource* music_source() const { return musicAS ? musicAS->AS.get() : nullptr; }
    mutable std::vector<std::string> unknown_names_;  // names already reported missing
};
