/*
 * Holds a non-owning override shared by the whole program; each lookup checks it again, so a
 * change applies from the next call.
 */
#include "engine/particles/ParticleCollision.h"

#include "engine/particles/PhysicsParticleCollision.h"

namespace eng {

namespace {
ParticleCollisionQuery* g_default = nullptr;
}  // namespace

ParticleCollisionQuery* defaultParticleCollisionQuery() { return g_default ? g_default : &PhysicsParticleCollision::instance(); }
void setDefaultParticleCollisionQuery(ParticleCollisionQuery* query) { g_default = query; }

}  // namespace eng
