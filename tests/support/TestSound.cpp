// Every test process plays its worlds' sounds on the null back end, as a headless run does: a
// world that loads the game scene starts its music, and on a sound card (or OpenAL's own null
// output) each synthesised clip is rendered in the background, which costs a test about a fifth
// of its time and checks nothing. Voices still start, run and end on the null back end's clock;
// the tests of the OpenAL path open that device themselves.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"

namespace {

class TestSound : public ::testing::Environment {
public:
    void SetUp() override { eng::AudioSystem::setDefaultBackend(eng::AudioDeviceOptions::Backend::Null); }
};

[[maybe_unused]] ::testing::Environment* const test_sound = ::testing::AddGlobalTestEnvironment(new TestSound);

}  // namespace
