// The pool's started bikes at a new ride: the hero's bike is found among them, the other bikes go
// back to their riders (or are switched off without one), and the pool's clear keeps only a
// temporary rider seated behind the hero.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// The ride with one computer rider on his own bike beside the hero.
struct two_riders : ride_world {
    two_riders() {
        eng::GameObject* copy = world.instantiate(content.findTemplate("biker_nomad"));
        copy->transform()->setPosition(bike_pos() + eng::Vec3{5, 0, 2});
        other = copy->getComponent<biker>();
        other->BIKE_prefab = content.findTemplate("bike_dune");
        step(2);
        other_bike = other->BIKE.get();
    }
    biker* other = nullptr;
    bike* other_bike = nullptr;
};

}  // namespace

TEST(HeroBike, TheOtherStartedBikesGoBackToTheirRidersUnlessTheRideSaysNot) {
    two_riders r;
    pool_controller* pool = r.g->POOL.get();
    ASSERT_NE(r.other_bike, nullptr);
    ASSERT_EQ(r.other_bike->OWNER.get(), r.other);
    EXPECT_EQ(pool->get_hero_bike(), r.B);

    for (bool ignore : {true, false}) {
        SCOPED_TRACE(ignore ? "ignored" : "done");
        r.PL->ignore_bikes_to_owners = ignore;
        r.other->BIKE = nullptr;  // the rider lost his bike
        r.hero->BIKE = nullptr;
        pool->bikes_to_owners();
        EXPECT_EQ(r.other->BIKE.get(), ignore ? nullptr : r.other_bike);
        EXPECT_EQ(r.hero->BIKE.get(), nullptr) << "the hero's own bike is left alone";
        r.hero->BIKE = r.B;
    }

    // A started bike without an owner is switched off.
    r.other_bike->OWNER = nullptr;
    pool->bikes_to_owners();
    EXPECT_FALSE(r.other_bike->gameObject()->activeSelf());

    // No started bike of the hero's.
    r.B->OWNER = r.other;
    EXPECT_EQ(pool->get_hero_bike(), nullptr);
}

TEST(HeroBike, ANewRidesClearKeepsOnlyATemporaryRiderSeatedBehindTheHero) {
    two_riders r;
    pool_controller* pool = r.g->POOL.get();
    r.other->BACKBIKE = r.B;
    eng::GameObject* passenger = r.other->gameObject();
    eng::GameObject* stray = r.world.createObject("stray");
    eng::GameObject* other_rider = r.world.instantiate(r.content.findTemplate("biker_nomad"));
    other_rider->getComponent<biker>()->BACKBIKE = nullptr;
    pool->temp_pool = {passenger, stray, other_rider};
    const eng::Ref<eng::GameObject> other_ref = other_rider;
    const eng::Vec3 at = passenger->transform()->position();
    pool->clear();
    r.step(1);
    ASSERT_EQ(pool->temp_pool.size(), 1u);
    EXPECT_EQ(pool->temp_pool[0].get(), passenger);
    EXPECT_FALSE(passenger->activeSelf());
    EXPECT_EQ(passenger->transform()->parent(), pool->root.get());
    EXPECT_NEAR((passenger->transform()->position() - at).length(), 0, 1e-3f) << "moved under the root where it stands";
    EXPECT_EQ(r.world.find("stray"), nullptr);
    EXPECT_FALSE(other_ref) << "destroyed";
}
