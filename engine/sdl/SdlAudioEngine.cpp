// SdlAudioEngine: effect ids map to mixer channels; a channel remembers which effect started on it
// last, so an id whose channel has since been reused for another effect reads as ended.
#include "engine/sdl/SdlAudioEngine.h"

#include "engine/base/AssetProblem.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/sdl/AudioDeviceLines.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// This many effects can sound at once. A looping effect holds its channel until it is stopped, and
// playEffect fails when none is free.
constexpr int kMixerChannels = 32;
// A larger buffer delays the sound more, a smaller one risks gaps: at 44100 Hz, 1024 frames last
// about 23 ms.
constexpr int kSampleFrames = 1024;
// The limits also bound the memory of a resampled copy: pitch 0.25 needs four times the samples of
// the original.
constexpr float kLowestPitch = 0.25f;
constexpr float kHighestPitch = 4.0f;

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. The clamp matters because SDL_mixer
// takes a negative volume as a question and changes nothing.
int mixerVolume(float unitVolume) {
    return static_cast<int>(std::lround(std::clamp(unitVolume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Uint8 panningLevel(float side) {
    return static_cast<Uint8>(std::lround(std::clamp(side, 0.0f, 1.0f) * 255.0f));
}

// Two decimals are kept, so pitches 1.501 and 1.502 share the copy under "#pitch=1.50".
// unloadEffect looks for the same "#pitch=" text, so the two must change together.
std::string pitchKey(const std::string& fullPath, float pitch) {
    char suffix[32];
    std::snprintf(suffix, sizeof(suffix), "#pitch=%.2f", pitch);
    return fullPath + suffix;
}

} // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::create() {
    // Routed before SDL audio starts, since looking for a device is what brings out these
    // messages.
    routeAudioDeviceLines();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: cannot start SDL audio: %s", SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        // Not fatal: the engine goes on, and other formats can still play.
        log("audio: no MP3 decoder in SDL_mixer: %s", Mix_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kSampleFrames) != 0) {
        log("audio: cannot open the audio device: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int outputChannels = 0;
    // The device may run at another rate or channel count than requested. The mixer converts
    // effects to the real values, so resampling for pitch has to use them too.
    Mix_QuerySpec(&frequency, &format, &outputChannels);
    return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine(frequency, format, outputChannels));
}

// The owner list gets one slot for each channel the mixer really allocated, and kInvalidEffectId
// marks a slot no effect has used yet.
SdlAudioEngine::SdlAudioEngine(int frequency, Uint16 format, int outputChannels)
    : frequency_(frequency), format_(format), outputChannels_(outputChannels),
      channelOwners_(static_cast<std::size_t>(Mix_AllocateChannels(kMixerChannels)),
                     kInvalidEffectId) {
}

// Playback stops first, then chunks and music are freed while the mixer is still open. Left to the
// members' own destructors, they would be freed only after Mix_CloseAudio.
SdlAudioEngine::~SdlAudioEngine() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    effects_.clear();
    music_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                               float gain) {
    if (file.empty()) {
        return kInvalidEffectId;
    }
    const std::string fullPath = findSound(file);
    if (fullPath.empty()) {
        return kInvalidEffectId;
    }
    Mix_Chunk* const chunk = loadEffectAtPitch(fullPath, pitch);
    if (chunk == nullptr) {
        return kInvalidEffectId;
    }
    // Channel -1 asks for a free one. The last argument counts extra repeats, so 0 plays once and
    // -1 loops without end.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("audio: cannot play effect %s: %s", file.c_str(), Mix_GetError());
        return kInvalidEffectId;
    }
    const int effectId = nextEffectId_++;
    int& owner = channelOwners_[static_cast<std::size_t>(channel)];
    // Drops the entry of the effect that used this channel before, so playing_ never holds more
    // entries than there are channels. On a fresh channel the owner is kInvalidEffectId and
    // nothing is erased.
    playing_.erase(owner);
    owner = effectId;
    playing_[effectId] = PlayingEffect{.channel = channel, .gain = std::clamp(gain, 0.0f, 1.0f)};
    // A channel keeps its volume from the effect before, so it is set on every play.
    applyChannelVolume(channel, playing_[effectId].gain);
    // Only the far side gets quieter: pan 0.5 gives left 0.5, level 128, and right 1.5, clamped to
    // 255. Pan 0 leaves both at 255.
    Mix_SetPanning(channel, panningLevel(1.0f - pan), panningLevel(1.0f + pan));
    return effectId;
}

void SdlAudioEngine::pauseEffect(int effectId) {
    // The test for a real channel matters because SDL_mixer reads -1 as every channel, so an ended
    // effect's id would pause them all.
    if (const int channel = channelOf(effectId); channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlAudioEngine::resumeEffect(int effectId) {
    if (const int channel = channelOf(effectId); channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlAudioEngine::stopEffect(int effectId) {
    if (const int channel = channelOf(effectId); channel >= 0) {
        Mix_HaltChannel(channel);
    }
    // Erased outside the test, so the entry of an effect that already ended goes too.
    playing_.erase(effectId);
}

void SdlAudioEngine::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlAudioEngine::resumeAllEffects() {
    // This also resumes effects that were paused one at a time.
    Mix_Resume(-1);
}

void SdlAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    // channelOwners_ may keep old ids; channelOf looks in playing_ first and finds none of them.
    playing_.clear();
}

bool SdlAudioEngine::isEffectPlaying(int effectId) const {
    const int channel = channelOf(effectId);
    // A paused effect reads as not playing, though it still holds its channel and can be resumed.
    return channel >= 0 && Mix_Paused(channel) == 0;
}

void SdlAudioEngine::preloadEffect(const std::string& file) {
    if (const std::string fullPath = findSound(file); !fullPath.empty()) {
        // Only the original pitch is prepared; the first play at another pitch still has to
        // resample.
        loadEffect(fullPath);
    }
}

void SdlAudioEngine::unloadEffect(const std::string& file) {
    // Asks FileUtils directly instead of findSound, so unloading a missing file logs no asset
    // problem.
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    if (fullPath.empty()) {
        return;
    }
    // Freeing a chunk halts the channels playing it, at every pitch it was loaded at.
    std::erase_if(effects_, [&fullPath](const auto& entry) {
        return entry.first == fullPath || entry.first.starts_with(fullPath + "#pitch=");
    });
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (const std::string fullPath = findSound(file); !fullPath.empty()) {
        loadMusic(fullPath);
    }
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) {
        return;
    }
    const std::string fullPath = findSound(file);
    Mix_Music* const music = fullPath.empty() ? nullptr : loadMusic(fullPath);
    if (music == nullptr) {
        return;
    }
    // Remembered so that stopBackgroundMusic can release this file's data later.
    currentMusicPath_ = fullPath;
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // Music counts whole plays, so once is 1 here where an effect takes 0.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        log("audio: cannot play music %s: %s", file.c_str(), Mix_GetError());
    }
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    // Without releaseData the path is kept, so a later call can still free the music.
    if (releaseData && !currentMusicPath_.empty()) {
        music_.erase(currentMusicPath_);
        currentMusicPath_.clear();
    }
}

void SdlAudioEngine::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

void SdlAudioEngine::rewindBackgroundMusic() {
    Mix_RewindMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    // Paused music still counts as playing for Mix_PlayingMusic, so both questions are needed.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [effectId, effect] : playing_) {
        // Entries of ended effects stay in playing_ until their channel is reused, so they are
        // skipped here.
        if (channelOf(effectId) >= 0) {
            applyChannelVolume(effect.channel, effect.gain);
        }
    }
}

std::string SdlAudioEngine::findSound(const std::string& file) const {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    if (fullPath.empty()) {
        logAssetProblem(file, "the sound file does not exist");
    }
    return fullPath;
}

// Returns a chunk that effects_ owns, valid until the effect is unloaded. A failure is not cached,
// so the next call tries the file again.
Mix_Chunk* SdlAudioEngine::loadEffect(const std::string& fullPath) {
    if (const auto found = effects_.find(fullPath); found != effects_.end()) {
        return found->second.chunk.get();
    }
    // The file is opened and closed here: Mix_LoadWAV leaves its own handle open when decoding
    // fails, which would leak one for every play of a broken file.
    SDL_RWops* const source = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (source == nullptr) {
        logAssetProblem(fullPath, std::string("cannot open the sound: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Chunk* const chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    if (chunk == nullptr) {
        logAssetProblem(fullPath,
                        std::string("not a sound the mixer can decode: ") + Mix_GetError());
        return nullptr;
    }
    effects_[fullPath].chunk.reset(chunk);
    return chunk;
}

Mix_Chunk* SdlAudioEngine::loadEffectAtPitch(const std::string& fullPath, float pitch) {
    const float clampedPitch = std::clamp(pitch, kLowestPitch, kHighestPitch);
    Mix_Chunk* const original = loadEffect(fullPath);
    // The tolerance matches the two decimals of pitchKey: 1.004 would be written as 1.00, so the
    // original serves.
    if (original == nullptr || std::fabs(clampedPitch - 1.0f) < 0.005f) {
        return original;
    }
    const std::string key = pitchKey(fullPath, clampedPitch);
    if (const auto found = effects_.find(key); found != effects_.end()) {
        return found->second.chunk.get();
    }
    // Playing the samples as if they were recorded at a higher rate raises the pitch.
    const int sourceRate = static_cast<int>(std::lround(frequency_ * clampedPitch));
    // At 44100 Hz and pitch 2 the samples are declared as 88200 Hz and converted to 44100, which
    // leaves half as many: the effect sounds an octave higher and lasts half as long.
    SDL_AudioStream* const stream = SDL_NewAudioStream(format_, outputChannels_, sourceRate,
                                                       format_, outputChannels_, frequency_);
    if (stream == nullptr) {
        log("audio: cannot change the pitch of %s: %s", fullPath.c_str(), SDL_GetError());
        return original;
    }
    SDL_AudioStreamPut(stream, original->abuf, static_cast<int>(original->alen));
    // The stream holds back its last samples until it is flushed, and the size asked for below
    // would miss them.
    SDL_AudioStreamFlush(stream);
    LoadedEffect resampled;
    resampled.resampledSamples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
    const int received = SDL_AudioStreamGet(stream, resampled.resampledSamples.data(),
                                            static_cast<int>(resampled.resampledSamples.size()));
    SDL_FreeAudioStream(stream);
    resampled.resampledSamples.resize(static_cast<std::size_t>(std::max(received, 0)));
    // Mix_QuickLoad_RAW copies nothing: the chunk points into resampledSamples, so the vector must
    // have its final size by now and live as long as the chunk.
    resampled.chunk.reset(Mix_QuickLoad_RAW(
        resampled.resampledSamples.data(), static_cast<Uint32>(resampled.resampledSamples.size())));
    if (!resampled.chunk) {
        // Playing at the normal pitch is preferred to playing nothing.
        return original;
    }
    Mix_Chunk* const chunk = resampled.chunk.get();
    // Moving the vector keeps its buffer at the same address, so the chunk's pointer into it stays
    // good.
    effects_[key] = std::move(resampled);
    return chunk;
}

Mix_Music* SdlAudioEngine::loadMusic(const std::string& fullPath) {
    if (const auto found = music_.find(fullPath); found != music_.end()) {
        return found->second.get();
    }
    Mix_Music* const music = Mix_LoadMUS(fullPath.c_str());
    if (music == nullptr) {
        logAssetProblem(fullPath, std::string("not music the mixer can decode: ") + Mix_GetError());
        return nullptr;
    }
    music_[fullPath].reset(music);
    return music;
}

// An id keeps its channel only while playing_ lists it, the channel's last owner is still that id,
// and the mixer reports it active, which includes paused.
int SdlAudioEngine::channelOf(int effectId) const {
    const auto found = playing_.find(effectId);
    if (found == playing_.end()) {
        return -1;
    }
    const int channel = found->second.channel;
    const bool stillOwned = channelOwners_[static_cast<std::size_t>(channel)] == effectId;
    return stillOwned && Mix_Playing(channel) != 0 ? channel : -1;
}

void SdlAudioEngine::applyChannelVolume(int channel, float gain) const {
    // The effect's own gain and the shared volume multiply: 0.5 and 0.5 give 0.25, mixer volume
    // 32.
    Mix_Volume(channel, mixerVolume(gain * effectsVolume_));
}

} // namespace engine
