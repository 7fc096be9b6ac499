#!/usr/bin/env python3
"""Writes the enemy kinds' templates under assets/Enemies/ from the shared human body.

Each kind nests Enemies/Parts/HumanBody and adds its controller, its arm and weapon, its areas
and a chest colour of its own. Edit the table below and re-run; the files are committed.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Enemies")


def ref(path):
    return {"$ref": path}


# Fields every normal-enemy controller takes from the body.
BODY_FIELDS = {
    "ragdollController": ref("."),
    "animController": ref("."),
    "healthController": ref("."),
    "graySkin": ref("."),
    "collider": ref(".#CapsuleCollider"),
    "attackArea": ref("AttackArea"),
    "rootBone": ref("Armature"),
    "moveEnemy": ref("."),
    "bodyDirection": "Right",
    "faceDirection": "Right",
    "_animationExclamation": ref("Exclamation"),
}


def aim_solver(arm, aimed):
    return {"type": "AimSolver", "aimTransform": ref(aimed), "axis": [0, 0, 1], "bones": [ref(arm)]}


def area(name, radius, angle, direction=(1, 0, 0), active=True, y=1):
    node = {"name": name, "position": [0, y, 0],
            "components": [{"type": "Detect", "visionRadius": radius, "visionAngle": angle,
                            "direction": list(direction)}]}
    if not active:
        node["components"][0]["enabled"] = False
    return node


def throwing_arm(weapon):
    return {"name": "ThrowArm", "position": [0.35, 1.45, 0],
            "children": [{"name": "Hand", "position": [0, 0, 0.45],
                          "children": [{"$template": weapon, "name": "Weapon"}]}]}


def gun_arm():
    return {"name": "GunArm", "position": [0.35, 1.45, 0],
            "children": [{"$template": "Enemies/Parts/Gun", "name": "Gun",
                          "overrides": {".": {"Gun": {"aimIK": ref(".#AimSolver")}}}}]}


def shield_arm():
    return {"name": "ShieldArm", "position": [0, 1.2, 0.55],
            "children": [{"$template": "Enemies/Parts/Shield", "name": "Shield"}]}


def kind(name, controller, fields, colour, radius=6, angle=60, components=(), children=(), overrides=None,
         health=None):
    body_overrides = {
        "AttackArea": {"Detect": {"visionRadius": radius, "visionAngle": angle}},
        "Armature/Chest": {"SkinnedMeshRenderer": {"material": {"name": name + " Chest", "color": colour}}},
    }
    if health is not None:
        body_overrides["."] = {"HealthController": {"maxHealth": health, "currentHealth": health}}
    body_overrides.update(overrides or {})
    control = {"type": controller}
    control.update(BODY_FIELDS)
    control.update(fields)
    return {"$template": "Enemies/Parts/HumanBody", "name": name,
            "components": list(components) + [control],
            "children": list(children), "overrides": body_overrides}


def thrower(name, controller, weapon, colour, extra=None, **more):
    fields = {"animIK": ref("."), "parentWeapon": ref("ThrowArm/Hand"),
              "weaponTemplate": {"$asset": weapon}, "weapon": ref("ThrowArm/Hand/Weapon"),
              "hipBone": ref("Armature/Hips")}
    fields.update(extra or {})
    return kind(name, controller, fields, colour, radius=8,
                components=[aim_solver("ThrowArm", "ThrowArm/Hand")],
                children=[throwing_arm(weapon)] + more.pop("children", []), **more)


KINDS = {
    "GunNormal": kind("GunNormal", "GunNormalEnemy", {"animIK": ref("."), "gun": ref("GunArm/Gun")}, "#4A5FA8",
                      radius=8, components=[aim_solver("GunArm", "GunArm/Gun/Muzzle")], children=[gun_arm()]),
    "AxeNormal": thrower("AxeNormal", "AxeNormalEnemy", "Weapons/Axe", "#A8584A"),
    "BombNormal": thrower("BombNormal", "BombNormalEnemy", "Weapons/Bomb", "#3B3B3B"),
    "BombTutorial": thrower("BombTutorial", "BombNormalEnemy", "Weapons/BombTutorial", "#707070",
                            extra={"isTutorial": True, "targetBomb": ref("TargetBomb")},
                            children=[{"name": "TargetBomb", "position": [0, 0, 4]}]),
}


def main():
    only = set(sys.argv[1:])
    for name, data in KINDS.items():
        if only and name not in only:
            continue
        with open(os.path.join(ROOT, name + ".json"), "w") as out:
            json.dump(data, out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()
