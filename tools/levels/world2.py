"""World 2, the orchard: Levels 6 to 10."""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, place, star, stone_wall, swing, waypoint)  # noqa: F401


def level6():
    objs = common(6, 7, ["Tomato"] * 5)
    # A stone wall higher than any throw shields the pigs; the blue portal above the swing sends a tomato out
    # of the orange one behind the wall, heading down onto the pigs' shelter.
    blue = place(objs, "PortalBlue", "Portal In", 3.0, 1.6)
    blue["id"] = "portalIn"
    orange = place(objs, "PortalOrange", "Portal Out", 15.0, 2.2, rotation=40)
    orange["id"] = "portalOut"
    blue["components"] = [{"type": "PortalRight", "destination": "#portalOut", "exitDirection": [1, 0]}]
    orange["components"] = [{"type": "PortalRight", "destination": "#portalIn", "exitDirection": [-1, 0]}]
    swing(objs, "Swing", 3.0)
    stone_wall(objs, "Wall", 8.0, 10)
    place(objs, "BrickWood", "Shelter Post Left", 10.6, -3.0, 90)
    place(objs, "BrickWood", "Shelter Post Right", 12.4, -3.0, 90)
    place(objs, "BrickWood", "Shelter Roof", 11.5, -1.875)
    place(objs, "Pig", "Pig Sheltered", 11.5, GROUND_TOP + PIG_BOTTOM)
    place(objs, "Pig", "Pig On Shelter", 11.5, -1.75 + PIG_BOTTOM)
    place(objs, "FarmitemCrate", "Crate", 13.8, -3.6)
    place(objs, "Pig", "Pig On Crate", 13.8, -3.2 + PIG_BOTTOM)
    star(objs, (1.0, -1.0), (13.0, 4.0))
    background_figures(objs, (18.0, 3.8), (-2.0, 4.4), (4.5, GROUND_TOP + 0.33), (7.0, GROUND_TOP + 0.33))
    return objs


def level7():
    objs = common(7, 7, ["Tomato"] * 7, world="orchard")
    # A two-storey barn with a pig on each floor, and beside it an ice plank on two stones with a third pig.
    place(objs, "BrickWood", "Post Left", 5.7, -3.0, 90)
    place(objs, "BrickWood", "Post Right", 7.5, -3.0, 90)
    place(objs, "BrickWood", "Floor", 6.6, -1.875)
    place(objs, "BrickWood", "Upper Post Left", 5.9, -0.75, 90)
    place(objs, "BrickWood", "Upper Post Right", 7.3, -0.75, 90)
    place(objs, "BrickWood", "Roof", 6.6, 0.375)
    place(objs, "Pig", "Pig Downstairs", 6.6, GROUND_TOP + PIG_BOTTOM)
    place(objs, "Pig", "Pig Upstairs", 6.6, -1.75 + PIG_BOTTOM)
    place(objs, "BrickStone", "Stone Left", 9.6, -3.6)
    place(objs, "BrickStone", "Stone Right", 11.2, -3.6)
    place(objs, "BrickIce", "Ice Plank", 10.4, -3.075)
    place(objs, "Pig", "Pig On Ice", 10.4, -2.95 + PIG_BOTTOM)
    return objs


def level8():
    objs = common(8, 7, ["Tomato"] * 7, world="orchard")
    # A pyramid of crates with a pig on top, a pig in the gap, and a stack of hay bales carrying a third.
    for row, xs in enumerate([(5.6, 6.4, 7.2), (6.0, 6.8), (6.4,)]):
        for k, x in enumerate(xs):
            place(objs, "FarmitemCrate", "Crate %d-%d" % (row + 1, k + 1), x, -3.6 + 0.8 * row)
    place(objs, "Pig", "Pig On Crates", 6.4, -1.6 + PIG_BOTTOM)
    place(objs, "Pig", "Pig In The Gap", 8.4, GROUND_TOP + PIG_BOTTOM)
    place(objs, "FarmitemHayBale", "Hay Bale 1", 9.6, -3.625)
    place(objs, "FarmitemHayBale", "Hay Bale 2", 9.6, -2.875)
    place(objs, "Pig", "Pig On Hay", 9.6, -2.5 + PIG_BOTTOM)
    return objs


def level9():
    objs = common(9, 7, ["Tomato"] * 8, world="orchard")
    # A stone gate under an ice lintel, a pig beneath it and one on top, and a pig sitting on a cage.
    for side, x in (("Left", 5.2), ("Right", 7.0)):
        for k in range(3):
            place(objs, "BrickStone", "Column %s %d" % (side, k + 1), x, -3.6 + 0.8 * k)
    place(objs, "BrickIce", "Lintel", 6.1, -1.475)
    place(objs, "Pig", "Pig Under The Gate", 6.1, GROUND_TOP + PIG_BOTTOM)
    place(objs, "Pig", "Pig On The Gate", 6.1, -1.35 + PIG_BOTTOM)
    place(objs, "Kafes", "Cage", 8.5, GROUND_TOP + CAGE_BOTTOM)
    place(objs, "Pig", "Pig On The Cage", 8.5, -3.0 + PIG_BOTTOM)
    return objs


LEVELS = {6: level6, 7: level7, 8: level8, 9: level9}
