#include "game/missions/fire_script.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/mission_script.hpp"
#include "game/missions/sounds.hpp"

namespace game {

void FireScript::Reflect(fc::Reflector<FireScript>& r) {
  r.Field("health", &FireScript::health)
      .Field("startHealth", &FireScript::startHealth)
      .Field("particleGameObject", &FireScript::particleGameObject)
      .Field("colliderGameObject", &FireScript::colliderGameObject)
      .Field("additionalFire", &FireScript::additionalFire)
      .Field("particleStartScale", &FireScript::particleStartScale)
      .Field("colliderStartScale", &FireScript::colliderStartScale)
      .Field("aSource", &FireScript::aSource)
      .Field("showAdditionalFire", &FireScript::showAdditionalFire)
      .Op("SetDamage", &FireScript::SetDamage);
}

void FireScript::OnFirstFrame() {
  startHealth = health;
  startRead = true;
  if (particleGameObject) particleStartScale = particleGameObject->transform().localScale();
  if (colliderGameObject) {
    colliderStartScale = colliderGameObject->transform().localScale();
    // The hit volume's mesh only helps placing it in the editor.
    if (auto* mesh = colliderGameObject->GetComponent<fc::MeshRenderer>()) mesh->SetEnabled(false);
  }
  aSource = gameObject().GetComponent<fc::AudioSource>();

  if (!additionalFire) return;
  auto* flare = additionalFire->GetComponentInChildren<fc::ParticleEmitter>(true);
  if (!flare) return;
  // Armed: it starts from no particles and no sound when it bursts out.
  flare->settings.prewarm = false;
  if (auto* sound = additionalFire->GetComponent<fc::AudioSource>()) sound->mute = true;
  auto& children = additionalFire->transform().children();
  for (size_t i = 0; i < 2 && i < children.size(); ++i) children[i]->gameObject().SetActive(false);
  showAdditionalFire = true;
}

void FireScript::SetDamage() {
  health -= 1;
  if (MissionScript* mission = MissionScript::cMission.get()) {
    mission->fireHp -= 1;
    if (MyGUIManager* hud = MyGUIManager::myGuiManager.get())
      if (mission->startFireHp > 0) hud->SetFireHp(mission->fireHp, mission->startFireHp);
  }
  if (health <= 0) {
    PutOut();
    return;
  }
  if (showAdditionalFire && health <= startHealth / 2) FlareUp();

  const float r = startHealth > 0 ? static_cast<float>(health) / static_cast<float>(startHealth) : 0.0f;
  if (aSource) aSource->volume = 0.25f + 0.75f * r;
  if (particleGameObject)
    particleGameObject->transform().SetLocalScale(particleStartScale * (0.25f + 0.75f * r));
  if (colliderGameObject)
    colliderGameObject->transform().SetLocalScale(colliderStartScale * (0.5f + 0.5f * r));
}

void FireScript::WidenHitVolume(float factor) {
  if (!colliderGameObject) return;
  fc::Transform& t = colliderGameObject->transform();
  t.SetLocalScale(t.localScale() * factor);
  // The volume shrinks from the start scale with each hit: widened alone, the first hit would narrow it
  // back to the start scale. Before the fire's first frame that scale is still to be read from the volume.
  if (startRead) colliderStartScale *= factor;
}

void FireScript::PutOut() {
  // Flames already in the air live out their life; the fire itself never reignites.
  if (particleGameObject)
    for (auto* emitter : particleGameObject->GetComponentsInChildren<fc::ParticleEmitter>(true))
      emitter->Stop();
  // No further particle can hit a fire that is out.
  if (colliderGameObject) colliderGameObject->SetActive(false);
  if (aSource) aSource->Stop();
  if (MissionScript* mission = MissionScript::cMission.get()) mission->CheckFire();
  if (MyGameManager* world = MyGameManager::myGameManager.get()) PlaySoundOnce(world->fireDoneSound);
}

void FireScript::FlareUp() {
  if (MyGameManager* world = MyGameManager::myGameManager.get())
    PlaySoundOnce(world->fireAdditionalSound, world->fireAdditionalVolume);
  if (auto* sound = additionalFire->GetComponent<fc::AudioSource>()) sound->mute = false;
  auto& children = additionalFire->transform().children();
  for (size_t i = 0; i < 2 && i < children.size(); ++i) children[i]->gameObject().SetActive(true);
  showAdditionalFire = false;
}

}  // namespace game
