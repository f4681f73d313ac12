/*
 * Drives each of the five fire engines in turn through rest, full gas, release and parking, and
 * checks the pitch, volume and playing state of its AudioSource against the limits held by its
 * EngineSound. The pedal is the static MyCarInput::y, so each phase sets it and then advances the
 * engine before reading the source.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/vehicle_physics.hpp"
#include "game/vehicles/engine_sound.hpp"
#include "game/vehicles/player_car.hpp"
#include "vehicle_fixture.hpp"

namespace game::test {
namespace {

class EngineSoundTest : public VehicleTest {};

// The fire engine's note rises with the revs under gas and falls back when they drop, every truck of
// the garage carries it, and a truck parked for its cannon falls silent.
TEST_F(EngineSoundTest, PitchFollowsTheRevsAndTheParkedTruckFallsSilent) {
  Ground();
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("FireEngine_" + std::to_string(n));
    // The trucks stand 25 units apart along X, from -50 for n = 1 to 50 for n = 5.
    PlayerCar* car = Truck(n, {25.0f * (n - 3), 1.0f, -100.0f});
    ASSERT_NE(car, nullptr);
    auto* sound = car->gameObject().GetComponent<EngineSound>();
    auto* source = car->gameObject().GetComponent<fc::AudioSource>();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip.name(), "truck_engine");

    MyCarInput::y = 0.0f;
    Seconds(1.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->pitch, sound->idlePitch, 0.05f) << "idles at rest";
    const float idleVolume = source->volume;

    MyCarInput::y = 1.0f;
    float highest = 0.0f;
    // The peak over the 240 frames is kept, so the check does not depend on where the pitch stands
    // at the last one.
    for (int i = 0; i < 240; ++i) {
      Frames(1);
      highest = std::max(highest, source->pitch);
    }
    EXPECT_GT(highest, sound->idlePitch + 0.3f) << "revs up under gas";
    EXPECT_LE(highest, sound->maxPitch + 0.01f);
    // The gain is measured from this truck's own resting volume and must exceed half the span
    // between its idle and load volumes.
    EXPECT_GT(source->volume, idleVolume + 0.5f * (sound->loadVolume - sound->idleVolume))
        << "louder under load";

    MyCarInput::y = 0.0f;
    Seconds(2.0);
    EXPECT_LT(source->volume, idleVolume + 0.01f) << "quietens off the gas";

    car->SetWaterGun();
    Seconds(2.0);
    EXPECT_FALSE(PlayerCar::vehiclePhysics->engineRunning);
    EXPECT_FALSE(source->isPlaying()) << "the parked truck's engine is off";
    car->gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace game::test
