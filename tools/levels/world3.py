"""World 3, the sunset: Levels 11 to 15."""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, place, star, stone_wall, swing, waypoint)  # noqa: F401

BUCKET_BOTTOM = 0.38    # the bucket's polygon reaches 0.38 below its centre
BUCKET_HEIGHT = 0.57    # from its rim to its bottom
STEP = 0.8              # a mortared stone's height and width


def keep_in_view(objs, obj, oid):
    """Frames the opening view around a piece of scenery too: the ability button then covers that, not a pig."""
    obj["id"] = oid
    camera = next(o for o in objs if o.get("id") == "camera")
    framing = next(c for c in camera["components"] if c["type"] == "CameraFraming")
    framing["keepInView"].append("#" + oid)


def level11():
    objs = common(11, 7, ["CherryTomato"] * 8, world="sunset")
    # Mortared stone steps climb towards the sunset, a pig or a bucket on each: the light cherry tomato
    # has to pick them off one step at a time.
    for i in range(6):
        x = 3.2 + STEP * i
        stone_wall(objs, "Step %d" % (i + 1), x, i + 1)
        top = GROUND_TOP + STEP * (i + 1)
        if i % 2:
            place(objs, "Pig", "Pig On Step %d" % (i + 1), x, top + PIG_BOTTOM)
        else:
            place(objs, "Bucket", "Bucket On Step %d" % (i + 1), x, top + BUCKET_BOTTOM)
    return objs


def level12():
    objs = common(12, 7, ["Pomegranate"] * 8, world="sunset")
    # Pigs hide at the bottom of deep wells between mortared stone chimneys, out of reach of a straight
    # throw; a pomegranate bursting above them rains its seeds in. Buckets sit on the chimney tops.
    heights = (3, 4, 3, 4, 3)
    for i, blocks in enumerate(heights):
        x = 1.0 + 1.7 * i
        stone_wall(objs, "Chimney %d" % (i + 1), x, blocks)
        place(objs, "Bucket", "Bucket On Chimney %d" % (i + 1), x, GROUND_TOP + STEP * blocks + BUCKET_BOTTOM)
        if i < len(heights) - 1:
            place(objs, "Pig", "Pig In Well %d" % (i + 1), x + 0.85, GROUND_TOP + PIG_BOTTOM)
    return objs


# Box2D keeps a thin skin around every box and polygon: a block comes to rest this much above the block or
# ground under it, a pig (a circle) this much. Tall stacks are placed where they settle, or they rise.
SETTLE = 0.0145
PIG_SETTLE = 0.0045
PLANK = 0.25            # a wooden plank's thickness; standing, it is a 2.0 post
POST = 2.0


def level13():
    objs = common(13, 7, ["Tomato"] * 11, world="sunset")
    # A slender watchtower of three storeys, wood on buckets on wood, a pig on every floor and one in the
    # crown: a tomato bursting against it pushes the buckets out and brings the floors down on the pigs.
    x = 5.2
    floor = GROUND_TOP + SETTLE
    for side in (-1, 1):
        place(objs, "BrickWood", "Ground Post %+d" % side, x + 0.7 * side, floor + POST / 2, 90)
    place(objs, "Pig", "Pig On The Ground Floor", x, GROUND_TOP + PIG_SETTLE + PIG_BOTTOM)
    floor += POST + SETTLE
    place(objs, "BrickWood", "First Floor", x, floor + PLANK / 2)
    place(objs, "Pig", "Pig On The First Floor", x, floor + PLANK + PIG_SETTLE + PIG_BOTTOM)
    floor += PLANK + SETTLE
    for side in (-1, 1):
        for k in range(2):
            place(objs, "Bucket", "Bucket %+d-%d" % (side, k + 1), x + 0.72 * side,
                  floor + BUCKET_BOTTOM + (BUCKET_HEIGHT + SETTLE) * k)
    floor += 2 * (BUCKET_HEIGHT + SETTLE)
    place(objs, "BrickWood", "Second Floor", x, floor + PLANK / 2)
    place(objs, "Pig", "Pig On The Second Floor", x, floor + PLANK + PIG_SETTLE + PIG_BOTTOM)
    floor += PLANK + SETTLE
    for side in (-1, 1):
        place(objs, "BrickWood", "Upper Post %+d" % side, x + 0.6 * side, floor + POST / 2, 90)
    floor += POST + SETTLE
    place(objs, "BrickWood", "Roof", x, floor + PLANK / 2)
    place(objs, "Pig", "Pig In The Crown", x, floor + PLANK + PIG_SETTLE + PIG_BOTTOM)
    floor += PLANK + SETTLE
    for side in (-1, 1):
        place(objs, "Bucket", "Crown Bucket %+d" % side, x + 0.72 * side, floor + BUCKET_BOTTOM)
    stone_wall(objs, "Garden Wall", x + 2.8, 2)
    keep_in_view(objs, objs[-1], "gardenWall")
    return objs


LEVELS = {11: level11, 12: level12, 13: level13}
