#pragma once
// The special mode's axe: its damage comes from the template, its damage on the way back from the
// thrower, and its size scales its throw and its damage radius.

#include "gameplay/weapons/Axe.h"

namespace engine {
class Registry;
}

class AxeSpecial : public Axe {
public:
    int damage = 10;
    // Set by the thrower at each throw.
    int damageReturn = 0;

    void SetDamageReturn(int value) { damageReturn = value; }

    static void Register(engine::Registry& r);

protected:
    int DamageFor(bool returning) const override { return returning ? damageReturn : damage; }
    float DamageRadius() const override;
    bool MultipliesScale() const override { return true; }
};
