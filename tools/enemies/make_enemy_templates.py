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
    # The shield's up axis is its face: turned to point back along -z, which the enemy's yaw
    # makes world -x for an enemy facing right, so a character in front is pushed to the right.
    return {"name": "ShieldArm", "position": [0, 1.2, 0.6],
            "children": [{"$template": "Enemies/Parts/Shield", "name": "Shield", "rotation": [-90, 0, 0],
                          "overrides": {".": {"Shield": {"shieldNormalEnemy": {"$ref": "."}}}}}]}


def kind(name, controller, fields, colour, radius=6, angle=60, components=(), children=(), overrides=None,
         health=None, patrol="MoveEnemy"):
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
    move = {"type": patrol, "enabled": False, "normalEnemy": ref("."), "_animController": ref(".")}
    control["moveEnemy"] = ref(".#" + patrol)
    return {"$template": "Enemies/Parts/HumanBody", "name": name,
            "components": list(components) + [move, control],
            "children": list(children), "overrides": body_overrides}


def thrower(name, controller, weapon, colour, extra=None, **more):
    fields = {"animIK": ref("."), "parentWeapon": ref("ThrowArm/Hand"),
              "weaponTemplate": {"$asset": weapon}, "weapon": ref("ThrowArm/Hand/Weapon"),
              "hipBone": ref("Armature/Hips")}
    fields.update(extra or {})
    return kind(name, controller, fields, colour, radius=8,
                components=[aim_solver("ThrowArm", "ThrowArm/Hand")],
                children=[throwing_arm(weapon)] + more.pop("children", []), **more)


def rebase_refs(value, prefix):
    if isinstance(value, dict):
        if set(value) == {"$ref"}:
            path = value["$ref"]
            value["$ref"] = prefix if path == "." else prefix + path[1:] if path.startswith(".#") else prefix + "/" + path
            return
        for item in value.values():
            rebase_refs(item, prefix)
    elif isinstance(value, list):
        for item in value:
            rebase_refs(item, prefix)


def cube(name, position, scale, colour, shape="Cube", extra=None, children=()):
    node = {"name": name, "position": list(position),
            "children": [{"name": "Shape", "scale": list(scale),
                          "components": [{"type": "MeshRenderer", "shape": shape,
                                          "material": {"name": name, "color": colour}}]}] + list(children)}
    node["components"] = list(extra or [])
    return node


def bar(name, y, colour, fill):
    return {"name": name, "position": [0, y, 0],
            "components": [{"type": "RectTransform", "sizeDelta": [1.6, 0.18]},
                           {"type": "Image", "color": colour, "imageType": "Filled", "fillMethod": "Horizontal",
                            "fillAmount": fill}]}


def boss(name, controller, health, colour, fields, points, radius=8, angle=60, model_children=(),
         root_children=(), components=(), knocked="ModelVenom", model_siblings=()):
    ragdoll_bone = "Model/%s/Body" % knocked
    control = {"type": controller, "ragdollController": ref("."), "animController": ref("."),
               "healthController": ref("."), "graySkin": ref("."), "collider": ref(".#BoxCollider"),
               "boxCollider": ref(".#BoxCollider"), "attackArea": ref("AttackArea"), "rootBone": ref("Model"),
               "model": ref("Model"), "canvas": ref("Canvas"), "hpBar": ref("Canvas/HpBar#Image"),
               "attackBar": ref("Canvas/AttackBar#Image"), "fxHit": ref("FxHit#ParticleSystem"),
               "bodyDirection": "Right", "faceDirection": "Right",
               "points": []}
    control.update(fields)
    body = {
        "name": "Boss", "tag": "MiniBoss", "layer": "Enemy",
        "components": [
            {"type": "RigidBody", "mass": 20, "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "center": [0, 1.2, 0], "size": [1.4, 2.4, 1.2]},
            {"type": "HealthController", "maxHealth": health, "currentHealth": health},
            {"type": "Animator", "controller": {"$asset": "Animators/MiniBoss"}},
            {"type": "EnemyAnimController", "AnimDefault": "BossGolbin_001|Look", "_animator": ref(".")},
            {"type": "GraySkin", "grayMaterial": {"$asset": "Materials/EnemyGray"}, "duration": 1.0},
            {"type": "RagdollController", "ragdollRigidbodies": [ref(ragdoll_bone + "#RigidBody")],
             "ragdollColliders": [ref(ragdoll_bone + "#BoxCollider")]},
        ] + list(components) + [control],
        "children": [
            {"name": "Model", "rotation": [0, 90, 0], "children": [
                {"name": knocked, "children": [
                    {"name": "Body", "layer": "Ragdoll", "position": [0, 1.1, 0],
                     "components": [{"type": "RigidBody", "mass": 2, "isKinematic": True},
                                    {"type": "BoxCollider", "enabled": False, "size": [1.2, 2.0, 1.0]}],
                     "children": [{"name": "Shape", "scale": [1.2, 2.0, 1.0],
                                   "components": [{"type": "SkinnedMeshRenderer", "shape": "Cube",
                                                   "material": {"name": name + " Body", "color": colour}}]}]},
                    cube("Head", (0, 2.45, 0), (0.8, 0.8, 0.8), colour, shape="Sphere"),
                ] + list(model_children)}] + list(model_siblings)},
            area("AttackArea", radius, angle),
            {"name": "Canvas", "position": [0, 3.2, 0],
             "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
             "children": [bar("HpBar", 0.25, "#E53935", 1), bar("AttackBar", 0, "#FFC107", 0)]},
            {"name": "FxHit", "components": [{"type": "ParticleSystem"}]},
        ] + list(root_children),
    }
    # The template's root holds the boss and its way-points, so the boss's references start at "Boss".
    for component in body["components"]:
        rebase_refs(component, "Boss")
    control["points"] = [ref("Points/P%d" % (i + 1)) for i in range(len(points))]
    return {"name": name, "children": [
        body, {"name": "Points", "children": [{"name": "P%d" % (i + 1), "position": list(p)}
                                              for i, p in enumerate(points)]}]}


def point_label():
    return {"name": "PointLabel", "position": [0, 2.9, 0],
            "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
            "children": [{"name": "Point", "components": [
                {"type": "RectTransform", "sizeDelta": [1.2, 0.6]},
                {"type": "Text", "enabled": False, "text": "0", "fontSize": 48, "alignment": "MiddleCenter"},
                {"type": "EnemyPoint", "point": ref("PointLabel/Point#Text")}]}]}


def special(data, points):
    data["overrides"]["."] = {"HealthController": {"maxHealth": points, "currentHealth": points}}
    data["children"].append(point_label())
    data["components"][-1]["_enemyPoint"] = ref("PointLabel/Point")
    return data


KINDS = {
    "Normal": kind("Normal", "PatrolNormalEnemy", {}, "#3A7D44"),
    "SwordNormal": kind("SwordNormal", "SwordNormalEnemy",
                        {"feelArea": ref("FeelArea"), "detectArea": ref("DetectArea")}, "#B03A2E",
                        radius=2.2, angle=120,
                        children=[area("FeelArea", 9, 170), area("DetectArea", 6, 100, active=False),
                                  cube("Sword", (0.45, 1.2, 0.5), (0.08, 0.08, 1.1), "#C0C0C0")],
                        overrides={"AttackArea": {"Detect": {"visionRadius": 2.2, "visionAngle": 120,
                                                             "enabled": False}}}),
    "GunSwordNormal": kind("GunSwordNormal", "GunSwordNormalEnemy",
                           {"feelArea": ref("FeelArea"), "swordArea": ref("SwordArea"), "animIKGun": ref("."),
                            "gun": ref("GunArm/Gun")}, "#D35400", radius=8,
                           components=[aim_solver("GunArm", "GunArm/Gun/Muzzle")],
                           children=[gun_arm(), area("FeelArea", 10, 170), area("SwordArea", 2.2, 120),
                                     cube("Sword", (-0.45, 1.2, 0.5), (0.08, 0.08, 1.1), "#C0C0C0")]),
    "ShieldNormal": kind("ShieldNormal", "ShieldNormalEnemy",
                         {"parentWeapon": ref("ShieldArm"), "shield": ref("ShieldArm/Shield"),
                          "hipBone": ref("Armature/Hips")}, "#2E86C1", radius=5, patrol="ShieldEnemyMove",
                         children=[shield_arm()]),
    "AxeSpecial": special(thrower("AxeSpecial", "AxeEnemySpecial", "Weapons/AxeSpecial", "#E67E22",
                                  extra={"fastAttack": ref("FastAttackArea")},
                                  children=[area("FastAttackArea", 3, 359)]), 12),
    "BombSpecial": special(thrower("BombSpecial", "BombEnemySpecial", "Weapons/BombSpecial", "#5D6D7E",
                                   extra={"fastAttack": ref("FastAttackArea")},
                                   children=[area("FastAttackArea", 3, 359)]), 12),
    "SwordSpecial": special(kind("SwordSpecial", "SwordEnemySpecial",
                                 {"feelArea": ref("FeelArea"), "detectArea": ref("DetectArea")}, "#922B21",
                                 children=[area("FeelArea", 9, 170), area("DetectArea", 6, 100, active=False),
                                           cube("Sword", (0.45, 1.2, 0.5), (0.08, 0.08, 1.1), "#C0C0C0")],
                                 overrides={"AttackArea": {"Detect": {"visionRadius": 2.2, "visionAngle": 120,
                                                                      "enabled": False}}}), 12),
    "GunNormal": kind("GunNormal", "GunNormalEnemy", {"animIK": ref("."), "gun": ref("GunArm/Gun")}, "#4A5FA8",
                      radius=8, components=[aim_solver("GunArm", "GunArm/Gun/Muzzle")], children=[gun_arm()]),
    "AxeNormal": thrower("AxeNormal", "AxeNormalEnemy", "Weapons/Axe", "#A8584A"),
    "BombNormal": thrower("BombNormal", "BombNormalEnemy", "Weapons/Bomb", "#3B3B3B"),
    "BombTutorial": thrower("BombTutorial", "BombNormalEnemy", "Weapons/BombTutorial", "#707070",
                            extra={"isTutorial": True, "targetBomb": ref("TargetBomb")},
                            children=[{"name": "TargetBomb", "position": [0, 0, 4]}]),
    "Docter": boss("Docter", "Docter", 30, "#8E44AD",
                   {"modelVenom": ref("Model/ModelVenom"), "body": ref("ShotOrigin"),
                    "layerMask": 4294967295}, [(-3, 0, 0), (3, 0, 0)],
                   root_children=[{"name": "ShotOrigin", "position": [0, 1.4, 0]}]),
    "Venom": boss("Venom", "Venom", 30, "#27AE60",
                  {"modelVenom": ref("Model/ModelVenom"), "hitArea": ref("HitArea"),
                   "rotationLeft": [0, -135, 0], "rotationRight": [0, 135, 0]},
                  [(-3, 0, 0), (3, 0, 0)], radius=5,
                  root_children=[area("HitArea", 3, 120, active=False)]),
    "Goblin": boss("Goblin", "Goblin", 30, "#6D8B3A",
                   {"modelGoblin": ref("Model/ModelGoblin"), "modelHoverboard": ref("Model/ModelHoverboard"),
                    "animIK": ref("."), "parentBomb": ref("ThrowArm/Hand"),
                    "bombTemplate": {"$asset": "Enemies/Parts/BombGoblin"},
                    "bomb": ref("ThrowArm/Hand/Bomb"), "bomb2": ref("Model/ModelGoblin/Bomb2")},
                   [(-3, 1, 0), (3, 1, 0)], radius=10, angle=90, knocked="ModelGoblin",
                   model_siblings=[cube("ModelHoverboard", (0, 0.1, 0), (1.8, 0.15, 0.8), "#00BCD4")],
                   model_children=[{"$template": "Enemies/Parts/BombGoblin", "name": "Bomb2",
                                    "position": [0, 1.2, -0.7]}],
                   components=[aim_solver("ThrowArm", "ThrowArm/Hand")],
                   root_children=[
                       {"name": "ThrowArm", "position": [0.5, 1.8, 0], "children": [
                           {"name": "Hand", "position": [0, 0, 0.5], "children": [
                               {"$template": "Enemies/Parts/BombGoblin", "name": "Bomb"}]}]}]),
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
