#pragma once
// The owner of the app's music and sound effects: five sources on its own object (so they and
// the music survive scene changes), the clip lists, and the two stored settings. Every sound the
// game makes goes through one of the named operations below; a few callers also adjust the
// public sources directly (the reel's pitch and loop, stopping sources when a scene is left).
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "shell/MusicDucking.h"

namespace brine {

class AudioController : public bc::Behaviour {
 public:
  static inline bc::Ref<AudioController> instance;

  bc::Ref<bc::AudioSource> buttonClickAudioSource;
  bc::Ref<bc::AudioSource> backGroundMusic;
  bc::Ref<bc::AudioSource> audioForSeaFx;
  bc::Ref<bc::AudioSource> otherFx;  // one-shot effects; its clip is replaced for each
  std::vector<bc::AudioClipPtr> backgroundSong;  // music tracks 0..5
  std::vector<bc::AudioClipPtr> audiofx;         // 0 rod swing, 1 drop in water, 2 line torn, 3 won, 4 lost
  bc::AudioClipPtr buttonclick;
  bc::Ref<bc::AudioSource> rottorAudioSource;  // the reel
  bc::Ref<bc::AudioSource> uiFx;  // the screens' small sounds: a panel's whoosh, coin ticks

  // The stored settings: on only when the stored value is exactly 1 (default 1).
  bool IsMusicOn() const;
  bool IsSoundOn() const;
  // Flip the setting, store it and apply it at once.
  void ChangeMusicMode();
  void ChangeSoundMode();

  void ButtonClickSound();
  // Each plays its effect only when `i` is true.
  void RodSwingSound(bool i);
  void DropInWaterSound(bool i);
  void RopeTornSound(bool i);
  void WinSoundPLay();
  void LooseSoundPlay();
  // true: starts the reel unless it is already playing; false: stops it.
  void RottorMovingSound(bool i);
  // true: plays the sea from its start; false: stops it.
  void SeaFxPlay(bool i);
  // Plays music track `n` from its start; an index outside the list is logged and ignored.
  void backGroundMusicPlay(int n);

  // Holds the music a few dB down for `seconds`, easing back afterwards, so a gameplay cue
  // stands out; the line snapping and the jingles do it themselves.
  void DuckMusic(float seconds);
  float musicDuckGain() const { return ducking_.gain(); }
  // A fish nibbling at the bait while the player waits for the bite ("Nibble"), on the one-shot
  // effects' source.
  void NibbleSound();
  // A soft whoosh as a panel opens.
  void PanelWhooshSound();
  // One tick of a coin count-up; `progress` (0 to 1) lifts its pitch a little as the count rises.
  void CoinTickSound(float progress);

  // The controller is built before the bank has made its sounds: a clip list entry or a
  // source's clip is asked for by name and filled in once made, so the first frame waits for
  // none of them. A sound asked to play before it is made is waited for then; the music that
  // starts with the game simply begins once it is made.
  void expectClip(bc::AudioClipPtr& entry, std::string name);
  void expectClip(bc::AudioSource& source, std::string name);

  void awake() override;
  void start() override;
  void update() override;

 private:
  void CheckAudioMode();
  void playEffect(int index, bool setLoopOff);
  void playUi(const char* clipName, bc::AudioClipPtr& clip, float volume, float pitch);

  struct PendingClip {
    std::string name;
    bc::AudioClipPtr* entry = nullptr;  // one of this controller's clip lists' entries, or
    bc::Ref<bc::AudioSource> source;    // a source whose clip it is
  };
  bool fill(PendingClip& pending, bool wait);
  void fillMade();
  // Waits for the clip of that entry or source if it is still being made.
  void need(const bc::AudioClipPtr* entry, const bc::AudioSource* source);
  void applyFilled();

  std::vector<PendingClip> pending_;
  int musicWaiting_ = -1;  // the track asked to play before it was made
  MusicDucking ducking_;
  float musicVolume_ = 1.0f;  // the music source's own volume, which ducking scales
  bc::AudioClipPtr nibble_;  // likewise fetched on first use
  bc::AudioClipPtr whoosh_, coinTick_;  // fetched on first use: nothing made before the first frame waits for them
};

}  // namespace brine
