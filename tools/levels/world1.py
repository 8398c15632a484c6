"""World 1, the meadow: Levels 1 to 5."""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, place, star, stone_wall, swing, waypoint)  # noqa: F401


def level1():
    objs = common(1, 7, ["Tomato", "Tomato", "Tomato"])
    # A wooden hut on the ground: two posts and a roof with a bucket on it, one pig inside,
    # a second pig on a hay bale beside it and a stone block shielding the front.
    place(objs, "BrickStone", "Stone", 4.6, -3.6)
    place(objs, "BrickWood", "Post Left", 5.7, -3.0, 90)
    place(objs, "BrickWood", "Post Right", 7.5, -3.0, 90)
    place(objs, "BrickWood", "Roof", 6.6, -1.875)
    place(objs, "Bucket", "Bucket", 6.6, -1.37)
    place(objs, "Pig", "Pig Inside", 6.6, GROUND_TOP + PIG_BOTTOM)
    place(objs, "FarmitemHayBale", "Hay Bale", 8.7, -3.625)
    place(objs, "Pig", "Pig On Hay", 8.7, -3.25 + PIG_BOTTOM)
    return objs


def level2():
    objs = common(2, 7, ["Tomato", "Tomato", "Tomato", "Tomato"])
    # A caged pig between two stone columns, a plank bridge growing in over them, a pig on the bridge.
    place(objs, "BrickStone", "Column Left 1", 4.4, -3.6)
    place(objs, "BrickStone", "Column Left 2", 4.4, -2.8)
    place(objs, "BrickStone", "Column Right 1", 7.2, -3.6)
    place(objs, "BrickStone", "Column Right 2", 7.2, -2.8)
    place(objs, "Kafes", "Cage", 5.8, GROUND_TOP + CAGE_BOTTOM)
    bridge = place(objs, "BrickWood", "Bridge", 5.8, -2.275)
    bridge["scale"] = [1.6, 1]
    bridge["components"] = [{"type": "BrickAppearance"}]
    # The pig grows in with the bridge that carries it: a bridge growing in under it would let it fall.
    pig = place(objs, "Pig", "Pig On Bridge", 5.8, -2.15 + PIG_BOTTOM)
    pig["components"] = [{"type": "BrickAppearance"}]
    place(objs, "FarmitemCrate", "Crate", 8.5, -3.6)
    place(objs, "Pig", "Pig On Crate", 8.5, -3.2 + PIG_BOTTOM)
    return objs


def level3():
    objs = common(3, 7, ["Cucumber", "Pepper", "Potato", "Tomato", "Cucumber"])
    # A pig behind a high stone wall (the cucumber jumps it), a two-post barn with a pig on a crate under
    # its roof and one on top, and a pig further out on a hay bale (the pepper's dash reaches it).
    place(objs, "BrickStone", "Wall 1", 3.6, -3.6)
    place(objs, "BrickStone", "Wall 2", 3.6, -2.8)
    place(objs, "Pig", "Pig Behind Wall", 4.6, GROUND_TOP + PIG_BOTTOM)
    place(objs, "BrickWood", "Barn Post Left", 7.0, -3.0, 90)
    place(objs, "BrickWood", "Barn Post Right", 8.8, -3.0, 90)
    place(objs, "BrickWood", "Barn Roof", 7.9, -1.875)
    place(objs, "FarmitemCrate", "Barn Crate", 7.9, -3.6)
    place(objs, "Pig", "Pig In Barn", 7.9, -3.2 + PIG_BOTTOM)
    place(objs, "Pig", "Pig On Roof", 7.9, -1.75 + PIG_BOTTOM)
    place(objs, "FarmitemHayBale", "Far Hay Bale", 10.8, -3.625)
    place(objs, "Pig", "Pig Far Out", 10.8, -3.25 + PIG_BOTTOM)
    return objs


def level4():
    objs = common(4, 7, ["CherryTomato", "Pomegranate", "Tomato", "Pomegranate", "CherryTomato"])
    # A pig sheltering behind a cage up front, a stone bench with a pig under its plank and one on it (the
    # pomegranate's seeds rain on both), and a pig on a stack of crates behind.
    place(objs, "Kafes", "Cage", 4.4, GROUND_TOP + CAGE_BOTTOM)
    place(objs, "Pig", "Pig Behind Cage", 5.5, GROUND_TOP + PIG_BOTTOM)
    place(objs, "BrickStone", "Bench Leg Left", 7.4, -3.6)
    place(objs, "BrickStone", "Bench Leg Right", 9.2, -3.6)
    place(objs, "BrickWood", "Bench Plank", 8.3, -3.075)
    place(objs, "Pig", "Pig Under Bench", 8.3, GROUND_TOP + PIG_BOTTOM)
    place(objs, "Pig", "Pig On Bench", 8.3, -2.95 + PIG_BOTTOM)
    place(objs, "FarmitemCrate", "Crate Low", 11.0, -3.6)
    place(objs, "FarmitemCrate", "Crate High", 11.0, -2.8)
    place(objs, "Pig", "Pig On Crates", 11.0, -2.4 + PIG_BOTTOM)
    return objs


def level5():
    objs = common(5, 7, ["Tomato"] * 8)
    # The boss king rests on a stone pedestal beside a hut; wounded, he takes to the air between the
    # way-points C and D, and near the end flies the loop of all four.
    waypoint(objs, "PointA", 11.0, 0.2)
    waypoint(objs, "PointB", 7.0, 2.6)
    waypoint(objs, "PointC", 6.2, 0.6)
    waypoint(objs, "PointD", 10.2, 2.0)
    place(objs, "BrickStone", "Pedestal 1", 8.2, -3.6)
    place(objs, "BrickStone", "Pedestal 2", 8.2, -2.8)
    boss = place(objs, "BossPig", "Boss King", 8.2, -2.4 + BOSS_BOTTOM)
    boss["id"] = "boss1"
    boss["components"] = [{"type": "BossHealth", "healthBar": "#bossbar", "maxHealth": 650}]
    swing(objs, "Swing", 4.2)
    place(objs, "BrickStone", "Hut Left", 10.0, -3.6)
    place(objs, "BrickStone", "Hut Right", 12.0, -3.6)
    place(objs, "BrickWood", "Hut Roof", 11.0, -3.075)
    place(objs, "Pig", "Pig In Hut", 11.0, GROUND_TOP + PIG_BOTTOM)
    place(objs, "Pig", "Pig On Roof", 11.0, -2.95 + PIG_BOTTOM)
    star(objs, (1.0, -1.0), (12.0, 4.0))
    background_figures(objs, (-4.0, 4.2), (16.0, 3.4), (-1.5, GROUND_TOP + 0.33), (2.5, GROUND_TOP + 0.33))
    objs.append(boss_bar_canvas("#boss1"))
    return objs


LEVELS = {1: level1, 2: level2, 3: level3, 4: level4, 5: level5}
