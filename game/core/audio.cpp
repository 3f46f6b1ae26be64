/*
 * Plays sound units on a pool of controllers and runs the one music source. The play overloads all
 * narrow down to the one taking unit, position and transform, which picks the controller. Music
 * works through shared state: play_music and set_fade_off record what is wanted, and update then
 * moves the volume frame by frame. That runs on unscaled time, so slow motion does not stretch a
 * fade.
 */
#include "game/core/audio.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/_game_sets.h"
#include "game/core/debug.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"

namespace {

// Volume units per second: a fade from 1 to 0 takes four seconds.
constexpr float MusicFadePerSecond = 0.25f;

// Without a settings object sound counts as on.
bool sound_on() {
    _game_sets* sets = G::get(&G::SETS);
    return !sets || sets->enable_sound;
}

eng::Vec3 camera_position() {
    eng::Transform* cam = G::get(&G::camT);
    return cam ? cam->position() : eng::Vec3{};
}

}  // namespace

void audio::ManualStart() {
    for (auto& c : AScontrollers)
        if (c && c->AS) ASS_add(c->AS.get());
    // The loop below dereferences each unit unchecked, so null entries must be gone first.
    sUnits.erase(std::remove(sUnits.begin(), sUnits.end(), nullptr), sUnits.end());
    for (soundUnit* u : sUnits) u->reset_time();
    started = true;
}

soundUnit* audio::find_unit(std::string_view name) const {
    for (soundUnit* u : sUnits)
        if (u && u->name == name) return u;
    // Nothing plays, as asked; but a name without a unit is an authoring slip, said once.
    if (std::find(unknown_names_.begin(), unknown_names_.end(), name) == unknown_names_.end()) {
        // Kept as a string of its own, because the view may not outlive the call.
        unknown_names_.emplace_back(name);
        eng::Log::warning("audio: no sound unit is named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

void audio::play(std::string_view name) {
    if (soundUnit* u = find_unit(name)) play(u, camera_position(), nullptr);
}

void audio::play(std::string_view name, eng::Transform* follow) {
    if (soundUnit* u = find_unit(name)) play(u, follow);
}

void audio::play(std::string_view name, eng::Vec3 pos) {
    if (soundUnit* u = find_unit(name)) play(u, pos, nullptr);
}

void audio::play(soundUnit* sU) { play(sU, eng::Vec3{}, nullptr); }

void audio::play(soundUnit* sU, eng::Transform* TR) {
    if (TR) play(sU, eng::Vec3{}, TR);
    else play(sU, camera_position(), nullptr);
}

void audio::play(soundUnit* sU, eng::Vec3 pos) { play(sU, pos, nullptr); }

void audio::play(soundUnit* sU, eng::Vec3 pos, eng::Transform* TR) {
    if (!sU) return;
    for (auto& c : AScontrollers) {
        if (c && c->AS && c->is_free()) {
            sU->play(c.get(), pos, TR);
            // Without this return the unit would start on every free controller.
            return;
        }
    }
}

void audio::click() { play(show_sound); }

// The song is dereferenced unchecked, so callers test it for null first. The volume is read only
// after play, when the new song is on the source.
void audio::start_song(soundUnit* song) {
    eng::AudioSource* ms = music_source();
    if (!ms) return;
    song->play(musicAS.get(), eng::Vec3{}, nullptr);
    set_volume = ms->volume;
}

// Unless forced, a repeat of the current song is ignored, and music_game cannot replace music_boss
// while that plays. A gradual change sets currentMUSIC to the new song at once, though the old one
// still sounds; request_clip then only tells update that a fade-out is due. A null unit cancels a
// waiting request and leaves the source playing.
void audio::play_music(soundUnit* AC, bool immediately, bool set_loop, bool force) {
    eng::AudioSource* ms = music_source();
    if (!force) {
        if (AC == currentMUSIC) return;
        if (currentMUSIC && currentMUSIC->name == "music_boss" && ms && ms->isPlaying() && AC && AC->name == "music_game")
            return;
    }
    fade_off = false;
    if (ms) ms->loop = set_loop;
    currentMUSIC = AC;
    if (immediately) {
        if (AC) start_song(AC);
        request_clip = nullptr;
    } else {
        request_clip = AC;
    }
}

void audio::set_fade_off(bool SET) {
    fade_off = SET;
    eng::AudioSource* ms = music_source();
    if (!ms) return;
    // update pauses only on a frame that began with volume above 0, so an already silent source is
    // paused here.
    if (SET && ms->volume <= 0 && ms->isPlaying()) ms->pause();
    if (!SET && !ms->isPlaying()) ms->unPause();
}

// F scales the filter: 0.5 gives a cutoff of 2500 Hz and resonance 2, while 1 switches it off.
void audio::set_AimMusic(float F) {
    LOWPASS_music.cutoffHz = F * 5000.0f;
    LOWPASS_music.resonance = 3.0f - 2.0f * F;
    LOWPASS_music.enabled = F < 1.0f;
    if (eng::AudioSource* ms = music_source()) ms->setLowPass(LOWPASS_music);
}

void audio::DBG_next_song() {
    eng::AudioSource* ms = music_source();
    if (!ms || ms->length() <= 0) return;
    // Lands inside the last 0.25 s, which update takes as the song's end once the source stops: a
    // 60 s song jumps to 59.76.
    ms->setTime(std::max(0.0, ms->length() - 0.24));
}

void audio::ASS_add(eng::AudioSource* AS) {
    if (!AS) return;
    for (auto& s : ASS)
        if (s.get() == AS) return;
    // update_sound_enable reaches listed sources only, so a newcomer takes the current setting
    // here.
    AS->mute = !sound_on();
    ASS.emplace_back(AS);
}

void audio::ASS_remove(eng::AudioSource* AS) {
    // Empty references are dropped in the same pass.
    ASS.erase(std::remove_if(ASS.begin(), ASS.end(), [AS](const eng::Ref<eng::AudioSource>& s) { return !s || s.get() == AS; }),
              ASS.end());
}

void audio::update_sound_enable() {
    const bool mute = !sound_on();
    for (auto& s : ASS)
        if (s) s->mute = mute;
}

void audio::update_music_enable() {
    _game_sets* sets = G::get(&G::SETS);
    if (eng::AudioSource* ms = music_source()) ms->mute = sets && !sets->enable_music;
}

void audio::update() {
    // A developer key: it skips the song only while developer keys are on (they are cleared when
    // the game starts), so a player's M does nothing.
    debug* dbg = G::get(&G::DBG);
    if (dbg && dbg->enable_hotkeys && eng::Input::getKeyDown(eng::Key::M)) {
        DBG_next_song();
        // The hero's bike stops riding on its own while the developer listens through the songs.
        player* pl = G::get(&G::PL);
        if (biker* hero = pl ? pl->bikerS.get() : nullptr)
            if (hero->BIKE) hero->BIKE->start_ride = false;
    }

    eng::AudioSource* ms = music_source();
    if (!ms) return;
    const float dt = eng::Time::unscaledDeltaTime();
    if (!fade_off) {
        // A song faded to silence restarts from its beginning instead of resuming; the flag lasts
        // for one such frame only.
        if (fade_off_next_song && ms->volume <= 0) ms->setTime(0);
        fade_off_next_song = false;
        if (request_clip) {
            ms->volume -= MusicFadePerSecond * dt;
            // A source that is not playing has nothing to fade, so the new song starts at once.
            if (ms->volume <= 0 || !ms->isPlaying()) {
                if (currentMUSIC) start_song(currentMUSIC);
                request_clip = nullptr;
            }
        } else {
            if (ms->volume < set_volume) ms->volume = std::min(set_volume, ms->volume + MusicFadePerSecond * dt);
            if (!ms->isPlaying() && ms->clip) {
                // Stopped at its end, the song gives way to gameMUSIC; stopped anywhere else, it
                // is started again on every tenth frame.
                if (ms->time() > ms->length() - 0.25) {
                    ms->setTime(0);
                    currentMUSIC = gameMUSIC;
                    if (gameMUSIC) start_song(gameMUSIC);
                } else if (eng::Time::frameCount() % 10 == 0) {
                    ms->play();
                }
            }
        }
    } else if (ms->volume > 0) {
        // The clamp ends the fade at exactly 0, so the outer test fails afterwards and the pause
        // comes once.
        ms->volume = std::clamp(ms->volume - MusicFadePerSecond * dt, 0.0f, 1.0f);
        if (ms->volume <= 0 && ms->isPlaying()) ms->pause();
    }
}

ENG_KIND(audio)
