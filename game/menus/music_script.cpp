/*
 * Plays a list of tracks by polling: the mission start leads to StartLevelMusic, which draws an
 * index and starts a repeating LevelMusicCheck, and that check starts the next track whenever the
 * source is idle.
 */
#include "game/menus/music_script.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/missions/mission_script.hpp"

namespace game {

fc::Ref<MusicScript> MusicScript::musicScript;

void MusicScript::OnCreate() {
  musicScript = this;
}

void MusicScript::OnFirstFrame() {
  a = gameObject().GetComponent<fc::AudioSource>();
  // The last valid index, so an empty list gives -1, which the other methods test for.
  cml = static_cast<int>(levelMusicClips.size()) - 1;
  if (MissionScript* mission = MissionScript::cMission.get()) {
    // The mission may outlive this player within a scene, so the listener checks that it still exists.
    fc::Ref<MusicScript> self = this;
    mission->onMissionStart.AddListener([self] {
      if (self) self->StartLevelMusic();
    });
  }
}

void MusicScript::StartLevelMusic() {
  // A world without tracks stays silent.
  if (cml < 0 || !a) return;
  // Drops the earlier repeating check, so a second mission start does not leave two running.
  CancelInvoke();
  a->Stop();
  // Only the index is drawn here. The first check steps on before playing, so with three tracks a
  // draw of 1 starts with track 2.
  c = fc::Engine::Current()->random().Range(0, cml + 1);
  a->volume = MyGameSaver::CMusic() * 0.1f * levelMusicClips[static_cast<size_t>(c)].startVolume;
  InvokeRepeating([this] { LevelMusicCheck(); }, 0.1f, kCheckInterval);
}

void MusicScript::LevelMusicCheck() {
  if (!a || a->isPlaying() || cml < 0) return;
  // After the last track comes 0; a list of one track repeats it.
  c = c + 1 > cml ? 0 : c + 1;
  a->clip = levelMusicClips[static_cast<size_t>(c)].audioClip;
  a->Play();
}

void MusicScript::Reflect(fc::Reflector<MusicScript>& r) {
  r.Static("musicScript", &musicScript)
      .Field("levelMusicClips", &MusicScript::levelMusicClips)
      .Field("a", &MusicScript::a)
      .Field("c", &MusicScript::c)
      .Field("cml", &MusicScript::cml)
      .Op("StartLevelMusic", &MusicScript::StartLevelMusic)
      .Op("LevelMusicCheck", &MusicScript::LevelMusicCheck);
}

}  // namespace game
