#pragma once
// The special mode's bomb: its damage on the way back comes from the thrower, and its size scales
// its throw and its damage radius.

#include "gameplay/weapons/Bomb.h"

namespace engine {
class Registry;
}

class BombSpecial : public Bomb {
public:
    // Set by the thrower at each throw.
    int damageReturn = 0;

    void SetDamageReturn(int value) { damageReturn = value; }

    static void Register(engine::Registry& r);

protected:
    int DamageReturn() const override { return damageReturn; }
    float DamageRadius() const override;
    bool MultipliesScale() const override { return true; }
};
