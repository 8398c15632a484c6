"""World 3, the sunset: Levels 11 to 15."""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, place, star, stone_wall, swing, waypoint)  # noqa: F401

BUCKET_BOTTOM = 0.38    # the bucket's polygon reaches 0.38 below its centre
BUCKET_HEIGHT = 0.57    # from its rim to its bottom
STEP = 0.8              # a mortared stone's height and width, and a loose stone's or crate's
PLANK = 0.25            # a wooden plank's thickness
POST = 2.0              # a plank stood on end
# Box2D keeps a thin skin around every box and polygon: a block comes to rest this much above the block or
# ground under it, a pig (a circle) this much. Tall stacks are placed where they settle, or they rise.
SETTLE = 0.0145
PIG_SETTLE = 0.0045


def sunset(level, throw_speed, vegetables):
    """A sunset level. On an upright phone the view is framed by its width and the structures sit low in it,
    under where "Tap to start" shows: there the hint moves up, clear of them."""
    objs = common(level, throw_speed, vegetables, world="sunset")
    canvas = next(o for o in objs if o.get("id") == "canvas")
    hud = next(c for c in canvas["children"] if c["name"] == "Hud")
    hint = next(c for c in hud["children"] if c["name"] == "TapToStart")
    hint["components"].append({"type": "PortraitPlacement", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                               "pivot": [0.5, 0.5], "anchoredPosition": [0, -550], "sizeDelta": [900, 90]})
    return objs


def pig(objs, name, x, floor):
    place(objs, "Pig", name, x, floor + PIG_SETTLE + PIG_BOTTOM)


def bucket(objs, name, x, floor):
    place(objs, "Bucket", name, x, floor + SETTLE + BUCKET_BOTTOM)
    return floor + SETTLE + BUCKET_HEIGHT


def buckets(objs, name, x, floor, count):
    """Buckets stacked one in another's rim; returns the height of the top rim."""
    for k in range(count):
        floor = bucket(objs, "%s %d" % (name, k + 1), x, floor)
    return floor


def column(objs, template, name, x, floor, count):
    """Loose cubes (stones or crates) stacked on a level floor; returns the height of the column's top."""
    for k in range(count):
        floor += SETTLE
        place(objs, template, "%s %d" % (name, k + 1), x, floor + STEP / 2)
        floor += STEP
    return floor


def planks(objs, name, x, floor, count):
    """Planks laid flat one on another, a woodpile; returns the height of its top."""
    for k in range(count):
        floor += SETTLE
        place(objs, "BrickWood", "%s %d" % (name, k + 1), x, floor + PLANK / 2)
        floor += PLANK
    return floor


def level11():
    objs = sunset(11, 9, ["CherryTomato"] * 8)
    # A staircase of loose stones climbs towards the sunset, a pig or a bucket on every other step and a pig
    # on the landing; a row of buckets at its foot, a pig on the middle one, is what a short pull reaches.
    for i in range(7):
        x = 1.6 + 0.84 * i
        top = column(objs, "BrickStone", "Step %d Stone" % (i + 1), x, GROUND_TOP, i + 1)
        if True:
            pig(objs, "Pig On Step %d" % (i + 1), x, top)
        else:
            bucket(objs, "Bucket On Step %d" % (i + 1), x, top)
    for k in range(5):
        top = bucket(objs, "Foot Bucket %d" % (k + 1), -2.6 + 0.7 * k, GROUND_TOP)
    pig(objs, "Pig On The Buckets", -1.2, top)
    return objs


def level12():
    objs = sunset(12, 9.5, ["Pomegranate"] * 7)
    # Grain pits sunk in a mortared terrace, a pig at the bottom of each: a pomegranate can drop into one
    # pit at a time, while its seeds sprayed over the terrace rain into all of them. Loose stones and buckets
    # stand on the walls between the pits, and the terrace's lookout sits on a woodpile in front.
    walls = [1.0 + 1.7 * i for i in range(7)]
    depth = (1, 1, 3, 4, 4, 5, 4)
    stones = (0, 0, 4, 4, 4, 4, 5)  # low at the front, where the "Tap to start" hint shows
    for i, x in enumerate(walls):
        blocks = depth[i]
        stone_wall(objs, "Pit Wall %d" % (i + 1), x, blocks)
        top = column(objs, "BrickStone", "Wall %d Stone" % (i + 1), x, GROUND_TOP + STEP * blocks, stones[i])
        if i % 2:
            pig(objs, "Pig On Wall %d" % (i + 1), x, top)
        else:
            buckets(objs, "Wall %d Bucket" % (i + 1), x, top, 1 if i == 0 else 2)
        if i + 1 < len(walls):
            pig(objs, "Pig In Pit %d" % (i + 1), x + 0.85, GROUND_TOP)
    top = planks(objs, "Woodpile", -1.2, GROUND_TOP, 5)
    pig(objs, "Pig On The Woodpile", -1.2, top)
    for side in (-1, 1):
        bucket(objs, "Woodpile Bucket %+d" % side, -1.2 + 0.68 * side, top)
    for k, x in enumerate((-3.3, 0.2)):
        buckets(objs, "Bucket By The Woodpile %d" % (k + 1), x, GROUND_TOP, 2)
    pig(objs, "Pig By The Woodpile", -2.6, GROUND_TOP)
    return objs


def storeys(objs, name, x, base, halves, buckets, lodger="Pig"):
    """Storeys of two posts under a floor plank, `halves` apart from the middle, with a pig on every floor and
    one on the roof between two buckets `buckets` from it."""
    floor = base
    for storey, half in enumerate(halves):
        if lodger == "Pig":
            pig(objs, "Pig In %s Storey %d" % (name, storey + 1), x, floor)
        else:
            bucket(objs, "Bucket In %s Storey %d" % (name, storey + 1), x, floor)
        for side in (-1, 1):
            place(objs, "BrickWood", "%s Post %d%+d" % (name, storey + 1, side), x + half * side,
                  floor + SETTLE + POST / 2, 90)
        floor += SETTLE + POST + SETTLE
        place(objs, "BrickWood", "%s Floor %d" % (name, storey + 1), x, floor + PLANK / 2)
        floor += PLANK
    place(objs, "Pig", "Pig On The %s" % name, x, floor + PIG_SETTLE + PIG_BOTTOM)
    for side in (-1, 1):
        place(objs, "Bucket", "%s Bucket %+d" % (name, side), x + buckets * side, floor + SETTLE + BUCKET_BOTTOM)
    return floor


def level13():
    objs = sunset(13, 7, ["Tomato"] * 8)
    # A slender watchtower of three storeys, a bucket on every floor and a pig in the crown between two more,
    # stands between two walls of crates; a pig rests on the buckets at its foot and another by the road,
    # and a woodpile waits behind. Few pigs for a tower of pieces: a tomato that hits wins the level, one that
    # bursts in the air only pushes.
    x = 4.0
    storeys(objs, "Watchtower", x, GROUND_TOP, (0.7, 0.62, 0.54), 0.72, lodger="Bucket")
    for side in (-1, 1):
        for k in range(2):
            # The outer wall towards the slingshot stays under the "Tap to start" hint.
            low = side < 0 and k == 1
            top = column(objs, "FarmitemCrate", "Crate Wall %+d-%d" % (side, k + 1), x + (1.5 + STEP * k) * side,
                         GROUND_TOP, 2 if low else 4 - k)
            if not low:
                bucket(objs, "Crate Wall Bucket %+d-%d" % (side, k + 1), x + (1.5 + STEP * k) * side, top)
    for k, bx in enumerate((0.0, 0.7)):
        top = bucket(objs, "Foot Bucket %d" % (k + 1), bx, GROUND_TOP)
    pig(objs, "Pig On The Buckets", 0.35, top)
    top = planks(objs, "Woodpile", 8.4, GROUND_TOP, 8)
    for side in (-1, 1):
        bucket(objs, "Woodpile Bucket %+d" % side, 8.4 + 0.6 * side, top)
    pig(objs, "Pig By The Road", -0.8, GROUND_TOP)
    return objs


def level14():
    objs = sunset(14, 6, ["Tomato", "Pomegranate", "Tomato", "CherryTomato"] * 2)
    # Hoodoos, the sunset's rock pillars, each capped with a plank balanced on its top: a pig in the middle of
    # every cap and a bucket at each end, with fallen stones piled at their feet and a pig on two of the piles.
    # A hit on one end tips the cap. A woodcutter's pile by the road holds the nearest pig; a crow crosses the
    # evening sky and a hen scratches about below.
    for i, (x, blocks) in enumerate(((1.2, 1), (5.0, 6), (8.8, 4))):
        stone_wall(objs, "Hoodoo %d" % (i + 1), x, blocks)
        cap = GROUND_TOP + STEP * blocks + SETTLE
        place(objs, "BrickWood", "Cap %d" % (i + 1), x, cap + PLANK / 2)
        cap += PLANK
        pig(objs, "Pig On Cap %d" % (i + 1), x, cap)
        for side in (-1, 1):
            bucket(objs, "Bucket On Cap %d%+d" % (i + 1, side), x + 0.66 * side, cap)
        for side in (-1, 1):
            # The first hoodoo's piles stay under the "Tap to start" hint.
            top = column(objs, "BrickStone", "Hoodoo %d Rubble %+d" % (i + 1, side), x + 1.5 * side, GROUND_TOP,
                         (3 if side < 0 else 2) - (i == 0))
            if side < 0:
                buckets(objs, "Bucket On Rubble %d" % (i + 1), x - 1.5, top, 1 if i == 0 else 2)
        if i != 1:
            pig(objs, "Pig By Hoodoo %d" % (i + 1), x + 1.5, top)
        else:
            buckets(objs, "Bucket By Hoodoo %d" % (i + 1), x + 1.5, top, 2)
    top = planks(objs, "Woodcutter's Pile", -2.4, GROUND_TOP, 4)
    pig(objs, "Pig On The Woodcutter's Pile", -2.4, top)
    for side in (-1, 1):
        bucket(objs, "Woodcutter's Bucket %+d" % side, -2.4 + 0.68 * side, top)
    background_figures(objs, (-6.0, 4.0), (12.0, 3.2), (-2.5, GROUND_TOP + 0.33), (0.2, GROUND_TOP + 0.33))
    return objs


def level15():
    birds = ["Tomato", "Pomegranate", "CherryTomato", "Pepper", "Tomato", "Cucumber", "Tomato", "Pomegranate"]
    objs = sunset(15, 6.35, birds)
    # The sunset's citadel crowns a long hill of mortared stone: a rampart of loose stones at the front with a
    # pig sheltering behind it, a two-storey wooden hall with a pig on each floor and one on the roof, a keep of
    # stacked stones at the back with a pig on its roof, lookouts on the hill's lower steps, and before the
    # hill the citadel's firewood, stacked in three piles.
    heights = (1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1)
    hill = [2.6 + STEP * i for i in range(len(heights))]
    for i, (x, blocks) in enumerate(zip(hill, heights)):
        stone_wall(objs, "Hill %d" % (i + 1), x, blocks)
    plateau = GROUND_TOP + STEP * 2
    for k, x in enumerate((4.3, 5.14)):
        top = column(objs, "BrickStone", "Rampart %d" % (k + 1), x, plateau, 4)
        buckets(objs, "Rampart %d Bucket" % (k + 1), x, top, 4)
    pig(objs, "Pig Behind The Rampart", 6.0, plateau)
    storeys(objs, "Hall", 7.3, plateau, (0.6, 0.45), 0.72)
    for k, x in enumerate((8.9, 9.74, 10.58)):
        top = column(objs, "BrickStone", "Keep %d" % (k + 1), x, plateau, 4)
    top += SETTLE
    place(objs, "BrickWood", "Keep Roof", 9.74, top + PLANK / 2)
    top += PLANK
    pig(objs, "Pig On The Keep", 9.74, top)
    for side in (-1, 1):
        buckets(objs, "Keep Bucket %+d" % side, 9.74 + 0.7 * side, top, 4)
    pig(objs, "Pig On Step 2", hill[1], GROUND_TOP + STEP * heights[1])
    pig(objs, "Pig On Step 12", hill[11], GROUND_TOP + STEP * heights[11])
    buckets(objs, "Bucket On Step 1", hill[0], GROUND_TOP + STEP * heights[0], 2)
    buckets(objs, "Bucket On Step 13", hill[12], GROUND_TOP + STEP * heights[12], 5)
    # The pile under the "Tap to start" hint stays low.
    for name, x, count, lodger, rims in (("Near", -3.0, 5, True, False), ("Middle", -0.88, 6, False, True),
                                         ("Far", 1.15, 4, True, True)):
        top = planks(objs, "%s Firewood" % name, x, GROUND_TOP, count)
        if lodger:
            pig(objs, "Pig On The %s Firewood" % name, x, top)
        if rims:
            for side in (-1, 1):
                bucket(objs, "%s Firewood Bucket %+d" % (name, side), x + 0.68 * side, top)
    star(objs, (1.0, 1.0), (12.0, 5.0))
    return objs


LEVELS = {11: level11, 12: level12, 13: level13, 14: level14, 15: level15}
