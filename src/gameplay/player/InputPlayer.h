#pragma once
// Drag-to-aim: the finger-down point is the anchor, anchor to finger is the aim, lifting fires.
// Raises the aim callbacks with an integer angle, live only while a level is played.

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "gameplay/player/ScreenToWorld.h"

#include <any>

class InputPlayer : public ScreenToWorld {
public:
    // Whole degrees 0-359, counter-clockwise from screen-up (up 0, left 90, down 180, right 270).
    int angle = 0;
    // Screen pixels, z = 0.
    engine::Vec3 anchor;
    engine::Vec3 finger;
    engine::Event<int> OnStartAim;
    engine::Event<int> OnStayAim;
    engine::Event<int> OnEndAim;

    int Angle() const { return angle; }
    // finger - anchor, in pixels.
    engine::Vec3 Direction() const { return finger - anchor; }

    // Bus handlers: PlayGame switches input on, EndGame off.
    void OnPlayGame(const std::any& payload);
    void OnEndGame(const std::any& payload);
    void OnEnterHandler(engine::Vec3 p);
    void OnStayHandler(engine::Vec3 p);
    void OnExitHandler(engine::Vec3 p);

    // The aim angle of a drag vector against screen-up, as described on `angle`.
    static int AngleOf(engine::Vec2 a);

    static void Register(engine::Registry& r);

protected:
    // The bus handlers live from creation to destruction.
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
};
