"""World 5, the snow: Levels 21 to 25, the hardest of the game, where every vegetable and every level object
meets the others."""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, keep_in_view, place, portal_pair, star, stone_wall, swing,
                         waypoint)  # noqa: F401

# Sizes the stacks are built from (the templates' colliders): a plank is 2 long and 0.25 thick, standing on
# its end it is 2 tall; stone blocks and crates are 0.8 square.
PLANK = 0.25
POST = 2.0
BLOCK = 0.8
# Blocks side by side keep apart: touching ones (skins included) push each other out of a row.
PITCH = BLOCK + 0.05


def post(objs, template, name, x, base):
    """A plank standing on its end on the surface at height `base`; returns the height of its top."""
    place(objs, template, name, x, base + POST / 2, 90)
    return base + POST


def plank(objs, template, name, x, base, length=2.0):
    """A plank lying on the surface at height `base`, stretched to `length`; returns the height of its top."""
    o = place(objs, template, name, x, base + PLANK / 2)
    if length != 2.0:
        o["scale"] = [length / 2.0, 1]
    return base + PLANK


def block(objs, template, name, x, base):
    place(objs, template, name, x, base + BLOCK / 2)
    return base + BLOCK


def pig(objs, name, x, base):
    place(objs, "Pig", name, x, base + PIG_BOTTOM)


def hall(objs, template, name, x, base, width=1.8):
    """Two posts and a roof over them; returns the height of the roof's top."""
    post(objs, template, name + " Post Left", x - width / 2, base)
    top = post(objs, template, name + " Post Right", x + width / 2, base)
    return plank(objs, template, name + " Roof", x, top)


def wall(objs, name, x, blocks, oid):
    stone_wall(objs, name, x, blocks)
    objs[-1]["id"] = oid


def snow_wall(objs, name, x, pig_west):
    """Two columns of snow, two blocks high, from x eastwards: a pig on one, a merlon of snow on the other."""
    columns = (x, x + PITCH)
    for k, cx in enumerate(columns):
        top = block(objs, "SnowBlock", "%s %d-1" % (name, k + 1), cx, GROUND_TOP)
        top = block(objs, "SnowBlock", "%s %d-2" % (name, k + 1), cx, top)
    pig(objs, "Pig On " + name, columns[0 if pig_west else 1], top)
    block(objs, "SnowBlock", name + " Merlon", columns[1 if pig_west else 0], top)


def level21():
    objs = common(21, 7, ["Pepper", "Pomegranate", "Tomato", "Cucumber", "CherryTomato", "Potato", "Tomato",
                          "Pepper", "Tomato", "Pomegranate", "Tomato"], world="snow")
    # The ice palace. Snow blocks (new here) shatter at one good knock: a snow gatehouse in front, a mortared
    # wall, then the palace: two ice halls and a tower room over the first, pigs in every room, on a roof
    # and on the wall.
    for side, x in (("West", 3.4), ("East", 5.0)):
        base = GROUND_TOP
        for k in range(3):
            base = block(objs, "SnowBlock", "Gate %s %d" % (side, k + 1), x, base)
    lintel = plank(objs, "BrickIce", "Gate Lintel", 4.2, base)
    pig(objs, "Pig On Gate", 4.2, lintel)
    pig(objs, "Pig Under Gate", 4.2, GROUND_TOP)
    wall(objs, "Palace Wall", 6.4, 4, "palaceWall")
    roof = hall(objs, "BrickIce", "West Hall", 8.6, GROUND_TOP)
    hall(objs, "BrickIce", "East Hall", 10.9, GROUND_TOP)
    pig(objs, "Pig In West Hall", 8.6, GROUND_TOP)
    pig(objs, "Pig In East Hall", 10.9, GROUND_TOP)
    pig(objs, "Pig On East Roof", 10.9, roof)
    hall(objs, "BrickIce", "Tower", 8.6, roof, width=1.4)
    pig(objs, "Pig In Tower", 8.6, roof)
    pig(objs, "Pig On Wall", 6.4, GROUND_TOP + 4 * BLOCK)
    star(objs, (2.0, 0.5), (12.0, 4.0))
    keep_in_view(objs, "palaceWall")
    return objs


def level22():
    objs = common(22, 7, ["Pepper", "Potato", "Tomato", "Pomegranate", "Cucumber", "Tomato", "CherryTomato",
                          "Pepper", "Tomato", "Tomato"], world="snow")
    # A long wooden bridge over a gap between two mortared walls, carried by two mortared piers: pigs guard
    # its deck behind snow parapets, more shelter in the gap below, one behind a cage; a swing hangs before
    # the bridge.
    supports = (4.0, 7.2, 10.4, 13.6)
    for name, x in zip(("Wall West", "Pier West", "Pier East", "Wall East"), supports):
        wall(objs, name, x, 4, name.replace(" ", ""))
    deck = GROUND_TOP + 4 * BLOCK
    for i in range(3):
        x = (supports[i] + supports[i + 1]) / 2
        top = plank(objs, "BrickWood", "Deck %d" % (i + 1), x, deck, length=3.16)
        block(objs, "SnowBlock", "Parapet %d" % (i + 1), x - 0.9, top)
        pig(objs, "Pig On Deck %d" % (i + 1), x + 0.2, top)
    swing(objs, "Swing", 2.2)
    pig(objs, "Pig Under West Span", 5.6, GROUND_TOP)
    place(objs, "Kafes", "Cage Under Middle Span", 8.3, GROUND_TOP + CAGE_BOTTOM)
    pig(objs, "Pig Under Middle Span", 9.4, GROUND_TOP)
    place(objs, "FarmitemHayBale", "Hay Under East Span", 12.0, GROUND_TOP + 0.375)
    pig(objs, "Pig On Hay", 12.0, GROUND_TOP + 0.75)
    star(objs, (3.0, 0.5), (13.0, 4.0))
    keep_in_view(objs, "WallWest", "WallEast")
    return objs


def level23():
    objs = common(23, 7, ["Tomato", "Pepper", "Pomegranate", "Cucumber", "Pomegranate", "Pepper",
                          "CherryTomato", "Potato", "Tomato", "Pomegranate", "Tomato"], world="snow")
    # A stepped pyramid of mortared stone with pigs at every height, each on a cap of snow: on the front steps
    # a pig hides behind a snow pile, on the back steps the pigs are out of sight of the slingshot. The
    # seeds rain on the steps and shatter the snow, the pepper's dash reaches the high ones.
    heights = [1, 2, 2, 3, 3, 4, 3, 3, 2, 2, 1]
    west = 4.0
    for i, h in enumerate(heights):
        stone_wall(objs, "Pyramid %d" % (i + 1), west + PITCH * i, h)
        objs[-1]["id"] = "pyramid%d" % (i + 1)
    for i, h in enumerate(heights):
        x, top = west + PITCH * i, GROUND_TOP + BLOCK * h
        # A step's outer column (towards the slingshot in front, away from it behind) holds the snow pile.
        outer = i - 1 if i < 5 else i + 1
        piled = 0 < i < 10 and i != 5 and heights[outer] != h
        cap = block(objs, "SnowBlock", "Snow On Step %d" % (i + 1), x, top)
        if piled:
            block(objs, "SnowBlock", "Snow Pile On Step %d" % (i + 1), x, cap)
        else:
            pig(objs, "Pig On Step %d" % (i + 1), x, cap)
    star(objs, (3.0, 0.5), (13.0, 4.5))
    keep_in_view(objs, *("pyramid%d" % (i + 1) for i in range(len(heights))))
    return objs


def tower(objs, template, name, x, floors):
    """Narrow halls stacked `floors` high on the ground, a pig on every floor and one on the roof."""
    base = GROUND_TOP
    for k in range(floors):
        roof = hall(objs, template, "%s Floor %d" % (name, k + 1), x, base, width=1.4)
        pig(objs, "Pig In %s %d" % (name, k + 1), x, base)
        base = roof
    pig(objs, "Pig On " + name, x, base)


def level24():
    objs = common(24, 7, ["Tomato", "Pepper", "Cucumber", "Pomegranate", "Tomato", "Potato", "CherryTomato",
                          "Tomato", "Pepper", "Tomato"], world="snow")
    # Two towers: a wooden one in front of a tall mortared wall and an ice one behind it, a pig on each
    # floor. Only a high lob clears the wall; the blue portal over the swing is the shortcut, its orange
    # twin above the wall sends a throw steeply down onto the ice tower.
    tower(objs, "BrickWood", "Wood Tower", 5.6, 2)
    wall(objs, "Wall", 8.2, 7, "wall")
    tower(objs, "BrickIce", "Ice Tower", 10.6, 2)
    block(objs, "SnowBlock", "Snow Beside Ice Tower 1", 12.2, GROUND_TOP)
    block(objs, "SnowBlock", "Snow Beside Ice Tower 2", 12.2, GROUND_TOP + BLOCK)
    pig(objs, "Pig On Snow", 12.2, GROUND_TOP + 2 * BLOCK)
    portal_pair(objs, (2.0, 1.8), (9.7, 2.6), -65)
    swing(objs, "Swing", 2.0)
    star(objs, (2.0, 0.5), (12.0, 4.5))
    keep_in_view(objs, "wall", "portalIn", "portalOut")
    return objs


def level25():
    objs = common(25, 7, ["Tomato", "Pomegranate", "Pepper", "Tomato", "CherryTomato", "Potato", "Cucumber",
                          "Tomato", "Pomegranate", "Tomato", "Pepper", "Tomato", "Tomato", "Cucumber"],
                  world="snow")
    # The snow castle: two mortared towers with pigs on their battlements, curtain walls of snow between
    # them and a snow barbican before them, an ice gatehouse, and in the courtyard the Snow King on his
    # throne; wounded, he circles the castle. A portal before the walls drops a throw straight onto his
    # throne; the crow and the hen watch.
    waypoint(objs, "PointA", 13.0, 1.5)
    waypoint(objs, "PointB", 8.0, 4.0)
    waypoint(objs, "PointC", 6.5, 1.0)
    waypoint(objs, "PointD", 12.0, 3.5)
    wall(objs, "Tower West", 5.0, 6, "towerWest")
    wall(objs, "Tower East", 14.2, 6, "towerEast")
    battlement = GROUND_TOP + 6 * BLOCK
    for side, x in (("West", 5.0), ("East", 14.2)):
        cap = block(objs, "SnowBlock", "Snow On %s Tower" % side, x, battlement)
        pig(objs, "Pig On %s Tower" % side, x, cap)
    snow_wall(objs, "West Curtain", 5.9, pig_west=False)
    gate = hall(objs, "BrickIce", "Gatehouse", 8.3, GROUND_TOP, width=1.4)
    pig(objs, "Pig In Gatehouse", 8.3, GROUND_TOP)
    pig(objs, "Pig On Gatehouse", 8.3, gate)
    throne = GROUND_TOP
    for k in range(2):
        throne = block(objs, "BrickStone", "Throne %d" % (k + 1), 10.2, throne)
    boss = place(objs, "BossPig", "Boss Snow King", 10.2, throne + BOSS_BOTTOM)
    boss["id"] = "boss1"
    boss["components"] = [{"type": "BossHealth", "healthBar": "#bossbar", "maxHealth": 600}]
    snow_wall(objs, "East Curtain", 12.5, pig_west=True)
    place(objs, "Kafes", "Cage In Courtyard", 11.45, GROUND_TOP + CAGE_BOTTOM)
    snow_wall(objs, "Barbican", 3.3, pig_west=True)
    portal_pair(objs, (1.2, 1.4), (10.2, 2.6), -90)
    star(objs, (2.0, 0.5), (14.0, 5.0))
    background_figures(objs, (-4.0, 4.4), (18.0, 3.6), (-1.5, GROUND_TOP + 0.33), (1.0, GROUND_TOP + 0.33))
    objs.append(boss_bar_canvas("#boss1"))
    keep_in_view(objs, "towerWest", "towerEast", "portalIn", "portalOut")
    return objs


LEVELS = {21: level21, 22: level22, 23: level23, 24: level24, 25: level25}
