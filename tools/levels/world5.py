"""World 5, the snow: Levels 21 to 25, where every vegetable meets packed snow, a block that one good knock
shatters, and each level has a structure of its own: a snowdrift fort, a bridge, a wooden spire, a walled
village behind a portal and the Snow King's castle."""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, keep_in_view, place, portal_pair, star, stone_wall, swing,
                         waypoint)  # noqa: F401

# Sizes the stacks are built from (the templates' colliders): a plank is 2 long and 0.25 thick, standing on
# its end it is 2 tall; snow and stone blocks are 0.8 square.
PLANK = 0.25
POST = 2.0
BLOCK = 0.8
# Blocks side by side keep apart: touching ones (skins included) push each other out of a row.
PITCH = BLOCK + 0.05
# A box comes to rest this far above the box or ground under it (the physics skin), a pig this far: a tall
# stack placed without it rises as it settles and moves before the first throw.
SKIN = 0.0135
PIG_SKIN = 0.005
# The snow levels throw gently: at six a pull of six tenths still carries to the outpost in front of each
# structure, and the many angles that fall short of its back or hit its face give a loose throw a chance.
# The camp and the spire throw faster: thrown gently they fell too easily.
THROW_SPEED = 6
FAST_THROW = 8


def on(top, height):
    """The centre height of a box `height` tall resting on a surface at `top`."""
    return top + SKIN + height / 2


def post(objs, template, name, x, base):
    """A plank standing on its end on the surface at height `base`; returns the height of its top."""
    place(objs, template, name, x, on(base, POST), 90)
    return base + SKIN + POST


def plank(objs, template, name, x, base, length=2.0):
    """A plank lying on the surface at height `base`, stretched to `length`; returns the height of its top."""
    o = place(objs, template, name, x, on(base, PLANK))
    if length != 2.0:
        o["scale"] = [length / 2.0, 1]
    return base + SKIN + PLANK


def block(objs, template, name, x, base):
    place(objs, template, name, x, on(base, BLOCK))
    return base + SKIN + BLOCK


def column(objs, name, x, base, count, template="SnowBlock"):
    """`count` blocks stacked on the surface at `base`; returns the height of the top one's top."""
    for k in range(count):
        base = block(objs, template, "%s %d" % (name, k + 1), x, base)
    return base


def pig(objs, name, x, base):
    place(objs, "Pig", name, x, base + PIG_SKIN + PIG_BOTTOM)


def hall(objs, template, name, x, base, width=1.4):
    """Two posts and a roof over them; returns the height of the roof's top."""
    post(objs, template, name + " Post Left", x - width / 2, base)
    top = post(objs, template, name + " Post Right", x + width / 2, base)
    return plank(objs, template, name + " Roof", x, top)


def wall(objs, name, x, blocks, oid):
    stone_wall(objs, name, x, blocks)
    objs[-1]["id"] = oid


def snow_bank(objs, name, x, columns, heights):
    """Columns of snow side by side from x eastwards, each as high as `heights` gives; returns their tops."""
    return [column(objs, "%s %d" % (name, k + 1), x + PITCH * k, GROUND_TOP, heights[k % len(heights)])
            for k in range(columns)]


def level21():
    objs = common(21, FAST_THROW, ["Pomegranate", "Tomato", "Pepper", "Tomato", "Cucumber", "Pomegranate",
                                   "Tomato", "Potato"], world="snow")
    # The snowdrift fort: a mound of packed snow piled up in columns, pigs on its two highest tops and in
    # its three hollows. Snow is new here: a good knock shatters a block and a falling column shatters the
    # next. A drift with a pig behind it lies in front, the first easy target.
    snow_bank(objs, "Drift", -2.0, 3, [1])
    pig(objs, "Pig Behind Drift", 0.6, GROUND_TOP)
    heights = [4, 0, 6, 7, 0, 7, 6, 0, 5]
    for k, h in enumerate(heights):
        x = 1.9 + PITCH * k
        if not h:
            pig(objs, "Pig In Hollow %d" % k, x, GROUND_TOP)
            continue
        top = column(objs, "Mound %d" % (k + 1), x, GROUND_TOP, h)
        if k in (3, 5):
            pig(objs, "Pig On Mound %d" % (k + 1), x, top)
        else:
            block(objs, "SnowBlock", "Mound %d Cap" % (k + 1), x, top)
    star(objs, (0.0, 0.5), (8.0, 4.0))
    return objs


def level22():
    objs = common(22, THROW_SPEED, ["Potato", "Pepper", "Tomato", "Pomegranate", "Tomato", "Tomato",
                                    "Cucumber", "Tomato"], world="snow")
    # A wooden bridge on three mortared piers, the gaps under its two spans packed with snow: a pig stands
    # on each span, one on the snow over the middle pier, snow parapets guard the bridge's ends, and a
    # lookout hides behind the east pier.
    piers = (1.3, 3.9, 6.5)
    for name, x in zip(("Pier West", "Pier Middle", "Pier East"), piers):
        wall(objs, name, x, 5, name.replace(" ", ""))
    deck = GROUND_TOP + 5 * BLOCK
    # One long deck over both spans, so that what stands over the middle pier stands on one body.
    top = plank(objs, "BrickWood", "Deck", piers[1], deck, length=piers[2] - piers[0] + 0.4)
    for i in range(2):
        mid = (piers[i] + piers[i + 1]) / 2
        # The parapets stand at the bridge's ends, the pigs beside the middle pier's snow.
        outwards = 1 if i else -1
        column(objs, "Parapet %d" % (i + 1), mid + 0.7 * outwards, top, 4)
        pig(objs, "Pig On Deck %d" % (i + 1), mid - 0.35 * outwards, top)
        for side, dx in (("West", -0.425), ("East", 0.425)):
            column(objs, "Packed Snow %d %s" % (i + 1, side), mid + dx, GROUND_TOP, 4)
    top = column(objs, "Snow Over Middle Pier", piers[1], top, 2)
    pig(objs, "Pig Over Middle Pier", piers[1], top)
    # Behind the east pier a lookout hides on a snow tower, its head at the deck's height.
    top = column(objs, "Lookout", piers[2] + PITCH, GROUND_TOP, 4)
    pig(objs, "Pig On Lookout", piers[2] + PITCH, top)
    # The outpost in front: a pig on a snow pile.
    cap = column(objs, "Outpost", -2.0, GROUND_TOP, 1)
    pig(objs, "Pig On Outpost", -2.0, cap)
    snow_bank(objs, "Outpost Side", -2.0 + PITCH, 2, [1])
    block(objs, "SnowBlock", "Outpost Front", -2.0 - PITCH, GROUND_TOP)
    star(objs, (0.0, 0.5), (8.0, 4.0))
    keep_in_view(objs, "PierWest", "PierEast")
    return objs


def level23():
    objs = common(23, FAST_THROW, ["Tomato", "Cucumber", "Tomato", "Pepper", "Pomegranate", "Cucumber",
                                   "Tomato"], world="snow")
    # The wooden spire: three floors of narrow halls stacked high, a pig on every floor, between two snow
    # ramparts that shelter its foot; one more pig hides in a hollow of the back rampart.
    x = 5.2
    base = GROUND_TOP
    for k in range(3):
        roof = hall(objs, "BrickWood", "Spire Floor %d" % (k + 1), x, base)
        pig(objs, "Pig In Spire %d" % (k + 1), x, base)
        base = roof
    for name, x0, heights in (("Front Rampart", 2.75, [6, 7]), ("Back Rampart", 6.65, [6, 0, 5, 4])):
        tallest = max(range(len(heights)), key=lambda k: heights[k])
        for k, h in enumerate(heights):
            cx = x0 + PITCH * k
            if not h:
                pig(objs, "Pig In %s Hollow" % name, cx, GROUND_TOP)
                continue
            top = column(objs, "%s %d" % (name, k + 1), cx, GROUND_TOP, h)
            if k == tallest:
                pig(objs, "Pig On " + name, cx, top)
            else:
                block(objs, "SnowBlock", "%s Merlon %d" % (name, k + 1), cx, top)
    cap = column(objs, "Outpost", -1.6, GROUND_TOP, 1)
    pig(objs, "Pig On Outpost", -1.6, cap)
    snow_bank(objs, "Outpost Side", -1.6 + PITCH, 2, [1])
    star(objs, (0.0, 0.5), (8.0, 4.5))
    return objs


def level24():
    objs = common(24, THROW_SPEED, ["Tomato", "Pepper", "Pomegranate", "Tomato", "Cucumber", "Pepper",
                                    "Tomato", "Pomegranate"], world="snow")
    # The walled village: a tall mortared wall with a pig on it, and behind it a two-storey wooden hut
    # walled with snow. Only a high lob clears the wall; the blue portal low in front is the shortcut, its
    # orange twin above the wall sends a throw steeply down onto the hut.
    wall(objs, "Wall", 2.0, 6, "wall")
    pig(objs, "Pig On Wall", 2.0, block(objs, "SnowBlock", "Snow On Wall", 2.0, GROUND_TOP + 6 * BLOCK))
    snow_bank(objs, "Snow Before Wall", -0.1, 2, [2])
    x = 5.2
    first = hall(objs, "BrickWood", "Hut Ground Floor", x, GROUND_TOP, width=1.7)
    pig(objs, "Pig In Hut", x - 0.35, GROUND_TOP)
    pig(objs, "Pig Beside Him", x + 0.35, GROUND_TOP)
    second = hall(objs, "BrickWood", "Hut Upper Floor", x, first, width=1.4)
    pig(objs, "Pig Upstairs", x, first)
    cap = block(objs, "SnowBlock", "Snow On Hut", x, second)
    pig(objs, "Pig On Hut", x, cap)
    for side, x0 in (("West", x - 1.85), ("East", x + 1.85)):
        tops = snow_bank(objs, "Snow Wall " + side, x0, 1, [5])
        pig(objs, "Pig On %s Snow Wall" % side, x0, tops[0])
    snow_bank(objs, "Yard", x + 1.85 + PITCH, 2, [5, 4])
    cap = column(objs, "Outpost", -2.2, GROUND_TOP, 1)
    pig(objs, "Pig On Outpost", -2.2, cap)
    block(objs, "SnowBlock", "Outpost Side", -2.2 + PITCH, GROUND_TOP)
    portal_pair(objs, (-3.2, -3.0), (3.6, 2.6), -60)
    star(objs, (0.0, 0.5), (8.0, 4.5))
    keep_in_view(objs, "wall", "portalIn", "portalOut")
    return objs


def level25():
    objs = common(25, THROW_SPEED, ["Pomegranate", "Pepper", "Tomato", "Pomegranate", "Cucumber", "Tomato",
                                    "Pomegranate", "Tomato"], world="snow")
    # The snow castle: the Snow King holds court on a mortared throne before his walls; wounded, he
    # flies about before the gate. Behind him rise the tall west tower with pigs on its battlements, an
    # ice gatehouse under a snow curtain and the broad east tower. A portal before the walls drops a throw
    # straight onto his throne; the crow and the hen watch.
    throne_x = 3.9
    # The throne is mortared: a boss at rest takes the least knock of a settling block as a wound.
    wall(objs, "Throne", throne_x, 2, "throne")
    boss = place(objs, "BossPig", "Boss Snow King", throne_x, GROUND_TOP + 2 * BLOCK + BOSS_BOTTOM)
    boss["id"] = "boss1"
    boss["components"] = [{"type": "BossHealth", "healthBar": "#bossbar", "maxHealth": 600}]
    for tag, dx, y in (("PointA", 0.0, -0.8), ("PointB", -0.3, 2.6), ("PointC", -0.5, 0.8),
                       ("PointD", 0.5, 2.0)):
        waypoint(objs, tag, throne_x + dx, y)
    west = [throne_x + 1.3 + PITCH * k for k in range(2)]
    for k, x in enumerate(west):
        top = column(objs, "West Tower %d" % (k + 1), x, GROUND_TOP, 9)
        pig(objs, "Pig On West Tower %d" % (k + 1), x, top)
    gate_x = west[-1] + 1.45
    gate = hall(objs, "BrickIce", "Gatehouse", gate_x, GROUND_TOP)
    pig(objs, "Pig In Gatehouse", gate_x, GROUND_TOP)
    # The curtain's top block bridges its two columns, so that the roof under it is loaded evenly.
    curtain = column(objs, "Curtain West", gate_x - 0.45, gate, 1)
    column(objs, "Curtain East", gate_x + 0.45, gate, 1)
    curtain = block(objs, "SnowBlock", "Curtain Top", gate_x, curtain)
    pig(objs, "Pig On Curtain", gate_x, curtain)
    east = [gate_x + 1.45 + PITCH * k for k in range(3)]
    for k, x in enumerate(east):
        top = column(objs, "East Tower %d" % (k + 1), x, GROUND_TOP, 8 if k == 1 else 9)
        if k != 1:
            pig(objs, "Pig On East Tower %d" % (k + 1), x, top)
        else:
            block(objs, "SnowBlock", "East Tower Merlon", x, top)
    cap = column(objs, "Barbican", -1.3, GROUND_TOP, 1)
    pig(objs, "Pig On Barbican", -1.3, cap)
    snow_bank(objs, "Barbican Side", -1.3 + PITCH, 2, [1])
    portal_pair(objs, (-3.2, -3.0), (throne_x, 3.8), -90)
    star(objs, (0.0, 0.5), (9.0, 4.5))
    objs.append(boss_bar_canvas("#boss1"))
    background_figures(objs, (-4.0, 4.4), (14.0, 3.6), (-1.5, GROUND_TOP + 0.33), (0.5, GROUND_TOP + 0.33))
    keep_in_view(objs, "portalIn", "portalOut", "throne")
    return objs


LEVELS = {21: level21, 22: level22, 23: level23, 24: level24, 25: level25}
