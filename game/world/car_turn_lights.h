#pragma once
// The one set of turn lights (held by the player): moved onto whichever traffic car changes
// lanes; it blinks, lets the lane change happen after half a second, and hides itself once the
// car has drifted into its new lane or is gone.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

class car;

class car_turn_lights : public eng::Behaviour {
public:
    static constexpr float kSignalSeconds = 0.5f;
    static constexpr float kInLane = 0.4f;        // lateral distance at which the change is done
    static constexpr float kBlinkRate = 15;       // sin(turn_flash x 15) > 0: lit

    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::GameObject> GO;
    eng::Ref<eng::MeshRenderer> MR;
    float turn_culldown = 0;
    float turn_flash = 0;
    eng::Ref<car> CAR;

    template <class V> void fields(V& v) {
        v("TR", TR)("GO", GO)("MR", MR)("turn_culldown", turn_culldown)("turn_flash", turn_flash)("CAR", CAR);
    }

    void update() override;
    void lateUpdate() override;

    // Puts the lights on newCAR (nothing when null) and starts the signal.
    void TurnCar(car* newCAR);
    // The lights take the car's position and angles.
    void placing();
    bool shown() const;
    // The lane a car in `line` changes to: toward the neighbouring lane of the same side, never
    // across the centre.
    static int next_lane(int line);
    // The lane the car under the lights is heading for: its next lane while the signal runs, its
    // (already changed) lane while it drifts over; 0 when the lights are on no car.
    int heading_lane() const;

private:
    eng::GameObject* go() { return GO ? GO.get() : gameObject(); }
    eng::Transform* tr() { return TR ? TR.get() : transform(); }
};
