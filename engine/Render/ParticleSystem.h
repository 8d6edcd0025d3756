#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/Render/Renderer.h"
#include "engine/Render/Sprite.h"

namespace engine {

// Sprite particles: bursts and continuous emission from a circle around the object,
// with lifetime, speed, direction and spread, size and colour over life, and gravity.
// Ranges are [min, max] pairs picked at random per particle.
class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 10;
        static void reflect(Fields<Burst>& f) { f.field("time", &Burst::time).field("count", &Burst::count); }
    };

    float duration = 1;  // one cycle
    bool looping = false;
    bool playOnStart = true;
    Vector2 startLifetime{1, 1};
    Vector2 startSpeed{3, 5};
    Vector2 startSize{0.3f, 0.3f};
    Vector2 startRotation{0, 0};  // degrees
    Vector2 rotationSpeed{0, 0};  // degrees per second
    Color startColor = Color::white();
    std::vector<Color> startColors;        // when set, each particle takes one of these instead
    float direction = 90;                  // degrees; 90 = up
    float spread = 360;                    // the full angle of the cone around the direction
    float emitterRadius = 0;
    float gravityModifier = 0;             // times 9.81 units/s² downwards
    float rateOverTime = 0;                // particles per second while emitting
    std::vector<Burst> bursts;
    std::vector<float> sizeOverLifetime;   // evenly spaced factors from birth to death
    std::vector<Color> colorOverLifetime;  // evenly spaced tints from birth to death
    int maxParticles = 1000;
    bool simulateInWorldSpace = true;      // particles stay behind when the object moves
    bool additive = false;
    std::shared_ptr<Sprite> sprite;        // none: a soft round dot
    unsigned seed = 0;                     // 0: a seed of its own

    static void reflect(Fields<ParticleSystem>& f);

    void play();
    // Stops emitting; the living particles finish their lives unless `clearParticles`.
    void stop(bool clearParticles = false);
    void pause();
    void clear();
    void emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const;
    // Emitting or with particles still alive.
    bool isAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }

    void awake() override;
    void start() override;
    void update() override;
    void draw(DrawContext& context) override;
    Bounds bounds() const override;

    // Advances the simulation by `dt` seconds (update does this with the frame's time).
    void simulate(float dt);

private:
    enum class State { Stopped, Playing, Paused };
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1, size = 1, rotation = 0, spin = 0;
        Color color;
    };
    float range(Vector2 r);
    void spawn();
    void emitOver(float from, float to);
    Vector2 emitterPosition() const;

    State state_ = State::Stopped;
    float time_ = 0, rateCarry_ = 0;
    std::vector<Particle> particles_;
    std::mt19937 rng_;
};

}  // namespace engine
