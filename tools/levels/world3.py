"""World 3, the sunset: Levels 11 to 15."""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, place, star, stone_wall, swing, waypoint)  # noqa: F401

BUCKET_BOTTOM = 0.38    # the bucket's polygon reaches 0.38 below its centre
BUCKET_HEIGHT = 0.57    # from its rim to its bottom
STEP = 0.8              # a mortared stone's height and width
PLANK = 0.25            # a wooden plank's thickness
POST = 2.0              # a plank stood on end
# Box2D keeps a thin skin around every box and polygon: a block comes to rest this much above the block or
# ground under it, a pig (a circle) this much. Tall stacks are placed where they settle, or they rise.
SETTLE = 0.0145
PIG_SETTLE = 0.0045


def level11():
    objs = common(11, 7, ["CherryTomato"] * 8, world="sunset")
    # Mortared stone steps climb towards the sunset, a pig or a bucket on each: the light cherry tomato
    # has to pick them off one step at a time.
    for i in range(6):
        x = 3.2 + STEP * i
        stone_wall(objs, "Step %d" % (i + 1), x, i + 1)
        top = GROUND_TOP + STEP * (i + 1)
        if i % 2:
            place(objs, "Pig", "Pig On Step %d" % (i + 1), x, top + PIG_SETTLE + PIG_BOTTOM)
        else:
            place(objs, "Bucket", "Bucket On Step %d" % (i + 1), x, top + SETTLE + BUCKET_BOTTOM)
    return objs


def level12():
    objs = common(12, 7, ["Pomegranate"] * 8, world="sunset")
    # An old amphitheatre sunk between mortared stone tiers: pigs watch from the tiers and the arena floor,
    # behind a high rim that a straight throw breaks on. A pomegranate bursting over the bowl rains its seeds
    # on every tier at once. Buckets stand on the rims and the middle tiers.
    tiers = (4, 3, 2, 1, 0, 0, 1, 2, 3, 4)
    for i, blocks in enumerate(tiers):
        x = 1.0 + STEP * i
        top = GROUND_TOP + STEP * blocks
        if blocks:
            stone_wall(objs, "Tier %d" % (i + 1), x, blocks)
        if blocks in (0, 1) or i == 8:
            place(objs, "Pig", "Pig On Tier %d" % (i + 1), x, top + PIG_SETTLE + PIG_BOTTOM)
        else:
            place(objs, "Bucket", "Bucket On Tier %d" % (i + 1), x, top + SETTLE + BUCKET_BOTTOM)
    return objs


def storeys(objs, name, x, base, halves, buckets):
    """Storeys of two posts under a floor plank, `halves` apart from the middle, with a pig on every floor and
    one on the roof between two buckets `buckets` from it."""
    floor = base
    for storey, half in enumerate(halves):
        place(objs, "Pig", "Pig In %s Storey %d" % (name, storey + 1), x, floor + PIG_SETTLE + PIG_BOTTOM)
        for side in (-1, 1):
            place(objs, "BrickWood", "%s Post %d%+d" % (name, storey + 1, side), x + half * side,
                  floor + SETTLE + POST / 2, 90)
        floor += SETTLE + POST + SETTLE
        place(objs, "BrickWood", "%s Floor %d" % (name, storey + 1), x, floor + PLANK / 2)
        floor += PLANK
    place(objs, "Pig", "Pig On The %s" % name, x, floor + PIG_SETTLE + PIG_BOTTOM)
    for side in (-1, 1):
        place(objs, "Bucket", "%s Bucket %+d" % (name, side), x + buckets * side, floor + SETTLE + BUCKET_BOTTOM)


def level13():
    objs = common(13, 7, ["Tomato"] * 11, world="sunset")
    # A slender watchtower of three storeys with a pig on every floor and one in the crown between two
    # buckets, and a stack of buckets at each side of its foot: a tomato bursting against the foot pushes
    # the posts out and brings the floors down on the pigs.
    x = 2.8
    storeys(objs, "Watchtower", x, GROUND_TOP, (0.7, 0.62, 0.54), 0.72)
    for side in (-1, 1):
        for k in range(3):
            place(objs, "Bucket", "Bucket Stack %+d-%d" % (side, k + 1), x + 1.3 * side,
                  GROUND_TOP + SETTLE + BUCKET_BOTTOM + (BUCKET_HEIGHT + SETTLE) * k)
    return objs


def level14():
    objs = common(14, 7, ["Tomato", "CherryTomato", "Pomegranate"] * 4, world="sunset")
    # Hoodoos, the sunset's rock pillars, each capped with a plank balanced on its top: a pig in the middle of
    # every cap, a bucket at each end, and pigs in the shade under two of the caps. A hit on one end tips the
    # cap; a crow crosses the evening sky and a hen scratches about below.
    for i, (x, blocks) in enumerate(((1.4, 2), (4.2, 4), (7.0, 3))):
        stone_wall(objs, "Hoodoo %d" % (i + 1), x, blocks)
        cap = GROUND_TOP + STEP * blocks + SETTLE
        place(objs, "BrickWood", "Cap %d" % (i + 1), x, cap + PLANK / 2)
        cap += PLANK
        place(objs, "Pig", "Pig On Cap %d" % (i + 1), x, cap + PIG_SETTLE + PIG_BOTTOM)
        for side in (-1, 1):
            place(objs, "Bucket", "Bucket On Cap %d%+d" % (i + 1, side), x + 0.66 * side, cap + SETTLE + BUCKET_BOTTOM)
        if i != 1:
            place(objs, "Pig", "Pig Under Cap %d" % (i + 1), x + (0.85 if i == 0 else -0.85),
                  GROUND_TOP + PIG_SETTLE + PIG_BOTTOM)
    background_figures(objs, (-6.0, 4.0), (12.0, 3.2), (-2.5, GROUND_TOP + 0.33), (0.2, GROUND_TOP + 0.33))
    return objs


def stone_tower(objs, name, x, base, stones):
    """Loose stone blocks stacked on a level base; returns the height of the tower's top."""
    for k in range(stones):
        base += SETTLE
        place(objs, "BrickStone", "%s %d" % (name, k + 1), x, base + STEP / 2)
        base += STEP
    return base


def level15():
    birds = ["Tomato", "Pomegranate", "Tomato", "CherryTomato", "Pepper", "Tomato", "Pomegranate", "Cucumber"] * 2
    objs = common(15, 7, birds, world="sunset")
    # The sunset's citadel crowns a hill of mortared stone: a rampart of loose stones at the front with a pig
    # sheltering behind it, a two-storey wooden hall with a pig on each floor and one on the roof between two
    # buckets, a tower of crates at the back with a pig on top, and lookouts on the hill's lower steps.
    heights = (1, 1, 2, 2, 2, 2, 2, 1, 1)
    hill = [2.6 + STEP * i for i in range(len(heights))]
    for i, (x, blocks) in enumerate(zip(hill, heights)):
        stone_wall(objs, "Hill %d" % (i + 1), x, blocks)
    plateau = GROUND_TOP + STEP * 2
    stone_tower(objs, "Rampart", hill[2], plateau, 2)
    place(objs, "Pig", "Pig Behind The Rampart", hill[2] + 0.79, plateau + PIG_SETTLE + PIG_BOTTOM)
    hall = hill[2] + 1.85
    storeys(objs, "Hall", hall, plateau, (0.6, 0.45), 0.68)
    crates = hill[6] + 0.15  # clear of the hall's floor, its weight still over the hill
    top = plateau
    for k in range(3):
        place(objs, "FarmitemCrate", "Tower Crate %d" % (k + 1), crates, top + SETTLE + STEP / 2)
        top += SETTLE + STEP
    place(objs, "Pig", "Pig On The Crates", crates, top + PIG_SETTLE + PIG_BOTTOM)
    for i in (1, 7):
        place(objs, "Pig", "Pig On Step %d" % (i + 1), hill[i], GROUND_TOP + STEP * heights[i] + PIG_SETTLE + PIG_BOTTOM)
    for i in (0, 8):
        place(objs, "Bucket", "Bucket On Step %d" % (i + 1), hill[i],
              GROUND_TOP + STEP * heights[i] + SETTLE + BUCKET_BOTTOM)
    star(objs, (1.0, 1.0), (12.0, 5.0))
    return objs


LEVELS = {11: level11, 12: level12, 13: level13, 14: level14, 15: level15}
