#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/template.hpp"

namespace fc {
template <class T>
class Reflector;
class GameObject;
}  // namespace fc

namespace game {

// The configuration of a world scene (templates, sounds, volumes, traffic tuning), read by the rest of
// the game through myGameManager. Creating it builds the playable situation: the current mission, the
// player's vehicle at the start point and the player's map marker.
class MyGameManager : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MyGameManager>& r);

  // The world manager of the current scene.
  static fc::Ref<MyGameManager> myGameManager;
  // The player flies the helicopter instead of driving a fire engine. Set by the garage before a world
  // loads; not saved, so it lives until the app ends.
  static bool helicopter;

  fc::Asset<fc::Template> PlayerMap;
  fc::Asset<fc::Template> helicopterPrefab;
  // Fire engines and their water capacities, by vehicle index.
  std::vector<fc::Asset<fc::Template>> playerCarList;
  std::vector<int> carWaterList;
  fc::Asset<fc::Template> fpsPlayerPrefab;
  fc::Asset<fc::Template> destinationPointPrefab;

  fc::Asset<fc::AudioClip> winSound;
  fc::Asset<fc::AudioClip> fSound;
  fc::Asset<fc::AudioClip> coinSound;
  fc::Asset<fc::AudioClip> fireDoneSound;
  fc::Asset<fc::AudioClip> doorHitSound;
  fc::Asset<fc::AudioClip> doorDestroySound;
  fc::Asset<fc::AudioClip> gunRotationSound;
  fc::Asset<fc::AudioClip> fireAdditionalSound;
  fc::Asset<fc::AudioClip> sirenAudioClip;
  fc::Asset<fc::AudioClip> radioAudioClip;
  fc::Asset<fc::AudioClip> helicopterAudioClip;
  fc::Asset<fc::AudioClip> newsAudioClip;
  std::vector<fc::Asset<fc::AudioClip>> carAIHornList;
  std::vector<fc::Asset<fc::AudioClip>> fpsHitSoundList;

  float gunRotationVolume = 0.0f;
  float fireAdditionalVolume = 0.0f;
  float carAIHornVolume = 0.0f;
  float fpsHitVolume = 0.0f;
  float sirenVolume = 0.0f;
  float radioVolume = 0.0f;
  float helicopterVolume = 0.0f;
  float newsVolume = 0.0f;

  fc::Asset<fc::Template> aiSoundPrefab;
  fc::Asset<fc::Template> startMissionFireSoundPrefab;

  // Traffic: spawn only closer than spawnDistance to the camera, remove beyond despawnDistance from the
  // player's vehicle; cruising speed in units per second; a spawner on every cInterval-th waypoint.
  float spawnDistance = 50.0f;
  float despawnDistance = 65.0f;
  float carAISpeed = 7.0f;
  int cInterval = 4;
  std::vector<fc::Asset<fc::Template>> carAIPrefabs;
  float carAIMass = 100.0f;
  // Shortest and longest stop of a traffic car after a collision, seconds.
  float carAIHitMinTime = 10.0f;
  float carAIHitMaxTime = 20.0f;
  fc::Asset<fc::Template> carAICrushPrefab;
  // The player's vehicle rams traffic cars away (the mission shop's speed upgrade).
  bool aiCrush = false;

  fc::Ref<fc::GameObject> playerMapObj;
  // The world's missions in play order.
  std::vector<fc::Asset<fc::Template>> world1MissionList;

  void OnCreate();

  // The mission being played: the saved mission index clamped into the current world's mission list, so
  // an index saved past the end plays the last mission. The saved index itself when no world is loaded.
  static int CurrentMission();
  // Missions in the current world's list; 0 when no world is loaded.
  static int MissionCount();

  // The vehicle number at the end of a hand-placed fire engine's name (an 11-character prefix, then the
  // number counted from 1), as a 0-based vehicle index; -1 when the rest is not a plain decimal number.
  static int VehicleIndexFromName(const std::string& name);
};

}  // namespace game
