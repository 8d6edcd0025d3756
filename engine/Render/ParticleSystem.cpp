/*
 * Simulates a particle emitter and draws its particles. update passes the frame's time to
 * simulate, which ages and moves the living particles, removes expired ones and, while playing,
 * has emitOver turn the elapsed span into bursts and steady emission through emit and spawn. The
 * state, the cycle clock time_ and the fraction in rateCarry_ carry over from step to step. awake
 * seeds the generator, so it has to run before start or play spawns anything. draw and bounds only
 * read the particles.
 */
#include "engine/Render/ParticleSystem.h"

#include <algorithm>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Render/DrawContext.h"
#include "engine/Render/Texture.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float gravity = 9.81f;

// Blends the two keys around t. With three keys, t = 0.75 gives pos 1.5, so keys 1 and 2 are mixed
// half and half.
template <class T, class Lerp>
T overLife(const std::vector<T>& keys, float t, T fallback, Lerp lerp) {
    if (keys.empty()) return fallback;
    if (keys.size() == 1) return keys[0];
    float pos = std::clamp(t, 0.0f, 1.0f) * float(keys.size() - 1);
    // At t = 1 pos is the last index; i is held one lower so that i + 1 stays inside, and the
    // weight becomes 1.
    size_t i = std::min(size_t(pos), keys.size() - 2);
    return lerp(keys[i], keys[i + 1], pos - float(i));
}
}  // namespace

void ParticleSystem::reflect(Fields<ParticleSystem>& f) {
    f.base<Renderer>()
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnStart", &ParticleSystem::playOnStart)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("rotationSpeed", &ParticleSystem::rotationSpeed)
        .field("startColor", &ParticleSystem::startColor)
        .field("startColors", &ParticleSystem::startColors)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("emitterRadius", &ParticleSystem::emitterRadius)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace)
        .field("additive", &ParticleSystem::additive)
        .field("sprite", &ParticleSystem::sprite)
        .field("seed", &ParticleSystem::seed);
}

// A seed other than 0 makes the random sequence repeatable. With 0 the instance id is multiplied
// up, so that neighbouring ids get seeds far apart.
void ParticleSystem::awake() { rng_.seed(seed ? seed : unsigned(instanceId() * 2654435761u + 1)); }

// Once the clock has moved, a system that was played and stopped earlier is not started again
// here.
void ParticleSystem::start() {
    if (playOnStart && state_ == State::Stopped && time_ == 0) play();
}

// A paused system resumes where it was. A stopped one begins a new cycle and keeps the particles
// still alive from the last.
void ParticleSystem::play() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    time_ = 0;
    rateCarry_ = 0;
    // Spans exclude their start, so the first step would miss a burst at time 0. The negative
    // start catches it and also switches off the steady rate for this call.
    emitOver(-1, 0);  // bursts at time 0
}

void ParticleSystem::stop(bool clearParticles) {
    state_ = State::Stopped;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::clear() { particles_.clear(); }

// A one-shot system stays Playing past its duration until its last particle dies, so the state
// alone doesn't answer this.
bool ParticleSystem::isEmitting() const { return state_ == State::Playing && (looping || time_ < duration); }

float ParticleSystem::range(Vector2 r) {
    // A fixed value takes nothing from the generator, so turning it into a range changes the
    // numbers drawn after it for the same seed.
    if (r.x == r.y) return r.x;
    return std::uniform_real_distribution<float>(std::min(r.x, r.y), std::max(r.x, r.y))(rng_);
}

// In local simulation the emitter is the origin of the object's own space, and draw applies the
// transform later.
Vector2 ParticleSystem::emitterPosition() const {
    return simulateInWorldSpace ? Vector2(transform().position()) : Vector2{};
}

void ParticleSystem::spawn() {
    // At the limit a particle is dropped, not postponed.
    if (int(particles_.size()) >= maxParticles) return;
    Particle p;
    // A direction of 90 with a spread of 60 gives angles between 60 and 120 degrees.
    float angle = (direction + range({-spread / 2, spread / 2})) * DEG2RAD;
    Vector2 dir{std::cos(angle), std::sin(angle)};
    // The square root spreads the points evenly over the disc's area: a draw of 0.25 lands at half
    // the radius, which encloses a quarter of the area.
    float r = emitterRadius > 0 ? emitterRadius * std::sqrt(range({0, 1})) : 0;
    float a = range({0, 2 * PI});
    p.position = emitterPosition() + Vector2{std::cos(a) * r, std::sin(a) * r};
    p.velocity = dir * range(startSpeed);
    // The lower bound keeps draw from dividing the age by zero.
    p.lifetime = std::max(0.01f, range(startLifetime));
    p.size = range(startSize);
    p.rotation = range(startRotation);
    p.spin = range(rotationSpeed);
    if (startColors.empty()) p.color = startColor;
    else p.color = startColors[std::uniform_int_distribution<size_t>(0, startColors.size() - 1)(rng_)];
    particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

// Bursts whose time falls in (from, to], and the steady rate over that span.
void ParticleSystem::emitOver(float from, float to) {
    for (const Burst& b : bursts)
        if (b.time > from && b.time <= to) emit(b.count);
    if (from >= 0 && rateOverTime > 0) {
        // At 10 per second and steps of 0.016 s each step adds 0.16, so the seventh reaches 1.12,
        // emits one particle and carries 0.12 on.
        rateCarry_ += (to - from) * rateOverTime;
        int n = int(rateCarry_);
        rateCarry_ -= float(n);
        emit(n);
    }
}

void ParticleSystem::simulate(float dt) {
    if (state_ == State::Paused || dt <= 0) return;
    // Age and move what lives.
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes first, so this step's gravity already counts in this step's move. In
        // local simulation, down is the object's own negative y.
        p.velocity.y -= gravity * gravityModifier * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removing before emitting frees places under maxParticles. New particles start at age 0 and
    // first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // A stopped system gets this far so that its remaining particles can finish their lives.
    if (state_ != State::Playing) return;
    float next = time_ + dt;
    if (looping && duration > 0) {
        // One long step may cross several cycle ends: with duration 1, time_ 0.2 and dt 2.5, next
        // is 2.7, so two cycles finish here and 0.7 is left for the span below. The test for a
        // positive duration keeps this loop from running forever.
        while (next >= duration) {
            emitOver(time_, duration);
            next -= duration;
            time_ = 0;
            emitOver(-1, 0);
        }
        emitOver(time_, next);
        time_ = next;
    } else {
        // The last span is cut at duration, so a step past the end emits nothing for the excess.
        if (time_ < duration) emitOver(time_, std::min(next, duration));
        time_ = next;
        // A single cycle that has ended and left nothing stops by itself.
        if (time_ >= duration && particles_.empty()) state_ = State::Stopped;
    }
}

void ParticleSystem::update() {
    simulate(float(Time::deltaTime()));
}

void ParticleSystem::draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    std::shared_ptr<Texture> tex = sprite ? sprite->texture() : Texture::softDot();
    Rect src = sprite ? sprite->rect() : Rect{0, 0, float(tex->width()), float(tex->height())};
    Affine2D toWorld = simulateInWorldSpace ? Affine2D{} : Affine2D::fromMatrix(transform().localToWorldMatrix());
    // Transforms apply from right to left: place first for each particle, then toWorld, then the
    // camera.
    Affine2D base = ctx.worldToScreen() * toWorld;
    auto lerpF = [](float a, float b, float t) { return a + (b - a) * t; };
    auto lerpC = [](Color a, Color b, float t) { return Color::lerp(a, b, t); };
    // size is the height and the width follows the sprite: 64 x 32 at size 1 is 2 wide.
    float aspect = src.height > 0 ? src.width / src.height : 1;
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        float size = p.size * overLife(sizeOverLifetime, life, 1.0f, lerpF);
        Color c = p.color * overLife(colorOverLifetime, life, Color::white(), lerpC);
        float rad = p.rotation * DEG2RAD, cs = std::cos(rad), sn = std::sin(rad);
        Affine2D place{cs, sn, -sn, cs, p.position.x, p.position.y};
        Rect local{-size * aspect / 2, -size / 2, size * aspect, size};
        ctx.drawTexture(tex, src, local, base * place, c, drawMaterial(), false, false,
                        additive ? BlendMode::Additive : BlendMode::Alpha);
    }
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Renderer::bounds();
    Vector2 lo = particles_[0].position, hi = lo;
    for (const Particle& p : particles_) {
        lo = {std::min(lo.x, p.position.x - p.size), std::min(lo.y, p.position.y - p.size)};
        hi = {std::max(hi.x, p.position.x + p.size), std::max(hi.y, p.position.y + p.size)};
    }
    Vector3 center = (Vector3(lo) + Vector3(hi)) * 0.5f, ext = (Vector3(hi) - Vector3(lo)) * 0.5f;
    if (!simulateInWorldSpace) center = transform().transformPoint(center);
    return {center, ext};
}

}  // namespace engine
