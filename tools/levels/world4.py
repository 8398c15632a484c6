"""World 4, the night: Levels 16 to 20."""
import math

from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, keep_in_view, place, portal_pair, star, stone_wall, swing,
                         waypoint)  # noqa: F401

# Sizes the night's structures stack by (from the templates' colliders).
STONE = 0.8             # a stone block's side
PLANK = 0.25            # a wood or ice plank's thickness; it is 2 long
POST = 2.0              # a plank stood on end
CAGE = 1.0              # a cage's box height
WALL_BLOCK = 0.8        # one mortared block of a stone wall
BUCKET_BOTTOM = 0.38    # the bucket's polygon reaches this far below its centre
# Two boxes resting on each other settle this far apart (their collision skins), a circle on a box a third of
# it: a tall stack built without it rises as it settles and its top moves before the first throw.
SKIN = 0.015
PIG_SKIN = 0.005


def on(top, height):
    """The centre height of a box `height` tall that rests on a box whose top is at `top`."""
    return top + SKIN + height / 2


def pig_on(top):
    return top + PIG_SKIN + PIG_BOTTOM


def wall_top(blocks):
    return GROUND_TOP + WALL_BLOCK * blocks


def shuttle(objs, boss, name, a, b, speed):
    """Two points in the scene that a boss shuttles between while he is healthy."""
    for suffix, (x, y) in (("A", a), ("B", b)):
        objs.append({"id": name + suffix, "name": "%s Point %s" % (name, suffix), "position": [x, y]})
    boss["components"].append({"type": "BossMovement", "pointA": "#%sA" % name, "pointB": "#%sB" % name,
                               "speed": speed})


def level16():
    objs = common(16, 7, ["Tomato"] * 8, world="night")
    # The night watch: a boss patrols a walled yard. Healthy, he shuttles along the ground between the walls;
    # wounded, he takes to the air between C and D. A pig keeps watch on each wall.
    stone_wall(objs, "Front Wall", 4.6, 3)
    stone_wall(objs, "Back Wall", 12.6, 4)
    place(objs, "Pig", "Pig On Front Wall", 4.6, wall_top(3) + PIG_BOTTOM)
    place(objs, "Pig", "Pig On Back Wall", 12.6, wall_top(4) + PIG_BOTTOM)
    boss_y = GROUND_TOP + BOSS_BOTTOM
    boss = place(objs, "NightBossGuard", "Boss Guard", 7.8, boss_y)
    boss["id"] = "boss1"
    boss["components"] = [{"type": "BossHealth", "healthBar": "#bossbar", "maxHealth": 600}]
    shuttle(objs, boss, "Patrol", (6.2, boss_y), (9.4, boss_y), 1.6)
    waypoint(objs, "PointC", 7.0, 0.4)
    waypoint(objs, "PointD", 10.0, 1.6)
    # A pig out in front on a hay bale, the first easy target.
    place(objs, "FarmitemHayBale", "Hay Bale", 2.4, GROUND_TOP + 0.375)
    place(objs, "Pig", "Pig On Hay", 2.4, GROUND_TOP + 0.75 + PIG_BOTTOM)
    objs.append(boss_bar_canvas("#boss1"))
    return objs


def level17():
    objs = common(17, 7, ["Tomato", "Pepper", "Tomato", "Potato"] * 3 + ["Tomato"], world="night")
    # The clock tower: storeys of stone, wood, crates and ice with a pig on two floors and a bucket on top;
    # toppled, it falls onto the pigs camped around its foot.
    x = 8.4
    y = GROUND_TOP
    for side, dx in (("Left", -0.9), ("Right", 0.9)):
        for k in range(2):
            place(objs, "BrickStone", "Column %s %d" % (side, k + 1), x + dx, on(y + (STONE + SKIN) * k, STONE))
    place(objs, "Pig", "Pig In The Tower", x, pig_on(y))
    y += 2 * (STONE + SKIN)
    place(objs, "BrickWood", "Lower Floor", x, on(y, PLANK))
    y += SKIN + PLANK
    # A hair apart: crates pressed side by side push each other off the floor.
    for side, dx in (("Left", -0.42), ("Right", 0.42)):
        place(objs, "FarmitemCrate", "Crate " + side, x + dx, on(y, STONE))
    y += SKIN + STONE
    place(objs, "BrickIce", "Ice Floor", x, on(y, PLANK))
    y += SKIN + PLANK
    for side, dx in (("Left", -0.6), ("Right", 0.6)):
        place(objs, "BrickWood", "Upper Post " + side, x + dx, on(y, POST), 90)
    place(objs, "Pig", "Pig Under The Clock", x, pig_on(y))
    y += SKIN + POST
    place(objs, "BrickWood", "Roof", x, on(y, PLANK))
    y += SKIN + PLANK
    place(objs, "Bucket", "Bell", x, y + SKIN + BUCKET_BOTTOM)
    for name, px in (("Pig Camped Left", 6.0), ("Pig Camped Right", 10.2)):
        place(objs, "Pig", name, px, GROUND_TOP + PIG_BOTTOM)
    # A pig on a pile of crates, in reach of the tower's fall.
    for k in range(2):
        place(objs, "FarmitemCrate", "Pile Crate %d" % (k + 1), 13.0, GROUND_TOP + STONE * k + STONE / 2)
    place(objs, "Pig", "Pig On The Pile", 13.0, GROUND_TOP + 2 * STONE + PIG_BOTTOM)
    return objs


def level18():
    objs = common(18, 7, ["Tomato", "Pomegranate"] * 6 + ["Tomato"], world="night")
    # Stacked cages: a column of three on the ground, two on a stone-legged deck, and four high at the back,
    # each crowned with a pig, and a pig hiding between the first two stacks.
    def cages(prefix, x, bottom, count):
        for k in range(count):
            place(objs, "Kafes", "%s Cage %d" % (prefix, k + 1), x, bottom + CAGE * k + CAGE_BOTTOM)
        place(objs, "Pig", "Pig On " + prefix, x, bottom + CAGE * count + PIG_BOTTOM)

    cages("Front Stack", 5.8, GROUND_TOP, 3)
    place(objs, "Pig", "Pig Between The Stacks", 7.5, GROUND_TOP + PIG_BOTTOM)
    for side, dx in (("Left", -0.55), ("Right", 0.55)):
        place(objs, "BrickStone", "Deck Leg " + side, 9.3 + dx, GROUND_TOP + STONE / 2)
    place(objs, "BrickWood", "Deck", 9.3, GROUND_TOP + STONE + PLANK / 2)
    cages("Deck Stack", 9.3, GROUND_TOP + STONE + PLANK, 2)
    cages("Back Stack", 12.4, GROUND_TOP, 4)
    return objs


def ice_chute(objs, name, low, high):
    """A slide of ice laid in mortar from `low` up to `high`: scenery that throws run down and nothing moves."""
    dx, dy = high[0] - low[0], high[1] - low[1]
    length = math.hypot(dx, dy)
    pieces = max(1, round(length / 2.0))
    piece = length / pieces
    slope = math.degrees(math.atan2(dy, dx))
    objs.append({"name": name, "position": [(low[0] + high[0]) / 2, (low[1] + high[1]) / 2],
                 "rotation": slope, "components": [
        {"type": "BoxCollider2D", "size": [length, PLANK], "sharedMaterial": {"friction": 0.05, "bounciness": 0}}],
        "children": [{"name": "Ice%d" % i, "position": [-length / 2 + piece / 2 + piece * i, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/brick_ice.svg", "size": [piece, PLANK], "sortingOrder": 2}]}
            for i in range(pieces)]})
    return slope


def level19():
    objs = common(19, 7, ["Tomato"] * 9, world="night")
    # The ice chute: an icy slide runs down from a mortared tower to an ice hut of pigs. A throw into the blue
    # portal comes out of the orange one at the top of the chute and shoots down the ice into the hut.
    stone_wall(objs, "Chute Tower", 13.4, 5)
    place(objs, "Pig", "Pig On The Tower", 13.4, pig_on(wall_top(5)))
    slope = ice_chute(objs, "Ice Chute", (8.4, GROUND_TOP + 0.05), (13.0, wall_top(3)))
    portal_pair(objs, (2.2, 1.2), (12.2, wall_top(3) + 0.2), slope, blue_exit=(-1, 0), orange_exit=(-1, 0))
    # The hut at the foot of the chute: ice floors on stone legs, a pig on each floor and one under them.
    x = 6.6
    y = GROUND_TOP
    for floor in range(2):
        for side, dx in (("Left", -0.8), ("Right", 0.8)):
            place(objs, "BrickStone", "Hut Leg %s %d" % (side, floor + 1), x + dx, on(y, STONE))
        if floor == 0:
            place(objs, "Pig", "Pig In The Hut", x, pig_on(y))
        y += SKIN + STONE
        place(objs, "BrickIce", "Hut Floor %d" % (floor + 1), x, on(y, PLANK))
        y += SKIN + PLANK
        place(objs, "Pig", "Pig On Hut Floor %d" % (floor + 1), x, pig_on(y))
    # A wall of mortared stone before the hut: straight throws glance off it, lobs and the chute get in.
    stone_wall(objs, "Front Wall", 4.2, 3)
    return objs


def level20():
    objs = common(20, 7, ["Pepper", "Tomato"] * 8, world="night")
    # The midnight keep: a stone keep between two towers, crates for battlements, the boss king on its roof and
    # his guard patrolling the yard in front. The king wounded flies C and D, then the loop of all four; the
    # guard only C and D.
    waypoint(objs, "PointA", 12.8, 0.8)
    waypoint(objs, "PointB", 7.6, 2.8)
    waypoint(objs, "PointC", 8.2, 0.8)
    waypoint(objs, "PointD", 12.2, 2.2)
    stone_wall(objs, "Left Tower", 5.4, 4)
    stone_wall(objs, "Right Tower", 14.8, 5)
    place(objs, "Pig", "Pig On Left Tower", 5.4, wall_top(4) + PIG_BOTTOM)
    place(objs, "Bucket", "Lantern On Right Tower", 14.8, wall_top(5) + SKIN + BUCKET_BOTTOM)
    x = 11.2
    y = GROUND_TOP
    for side, dx in (("Left", -1.3), ("Right", 1.3)):
        for k in range(3):
            place(objs, "BrickStone", "Keep Column %s %d" % (side, k + 1), x + dx, on(y + (STONE + SKIN) * k, STONE))
    place(objs, "Pig", "Pig In The Keep", x, pig_on(y))
    y += 3 * (STONE + SKIN)
    roof = place(objs, "BrickWood", "Keep Roof", x, on(y, PLANK))
    roof["scale"] = [1.7, 1]  # over both columns from end to end
    y += SKIN + PLANK
    for side, dx in (("Left", -1.32), ("Right", 1.32)):
        place(objs, "FarmitemCrate", "Battlement " + side, x + dx, on(y, STONE))
    king = place(objs, "BossPig", "Boss King", x, y + PIG_SKIN + BOSS_BOTTOM)
    king["id"] = "boss1"
    king["components"] = [{"type": "BossHealth", "healthBar": "#bossbar", "maxHealth": 620}]
    guard_y = GROUND_TOP + BOSS_BOTTOM
    guard = place(objs, "NightBossGuard", "Boss Guard", 7.4, guard_y)
    guard["id"] = "boss2"
    guard["components"] = [{"type": "BossHealth", "healthBar": "#bossbar2", "maxHealth": 470}]
    shuttle(objs, guard, "Patrol", (6.8, guard_y), (8.4, guard_y), 1.2)
    star(objs, (2.0, 0.0), (13.0, 4.0))
    objs.append(boss_bar_canvas("#boss1"))
    objs.append(boss_bar_canvas("#boss2", "bossbar2"))
    return objs


LEVELS = {16: level16, 17: level17, 18: level18, 19: level19, 20: level20}
