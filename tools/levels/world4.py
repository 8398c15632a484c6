"""World 4, the night: Levels 16 to 20."""
import math

from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, boss_bar_canvas, common, place, star,
                         waypoint)

# Sizes the night's structures stack by (from the templates' colliders).
STONE = 0.8             # a stone block's side
PLANK = 0.25            # a wood or ice plank's thickness; it is 2 long
POST = 2.0              # a plank stood on end
CAGE = 1.0              # a cage's box height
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


def shuttle(objs, boss, name, a, b, speed):
    """Two points in the scene that a boss shuttles between while he is healthy."""
    for suffix, (x, y) in (("A", a), ("B", b)):
        objs.append({"id": name + suffix, "name": "%s Point %s" % (name, suffix), "position": [x, y]})
    boss["components"].append({"type": "BossMovement", "pointA": "#%sA" % name, "pointB": "#%sB" % name,
                               "speed": speed})


def column(objs, name, x, bottom, count, template="BrickStone"):
    """A column of `count` stone blocks standing on `bottom`; returns its top."""
    y = bottom
    for k in range(count):
        place(objs, template, "%s %d" % (name, k + 1), x, on(y, STONE))
        y += SKIN + STONE
    return y


def plank(objs, name, x, top, template="BrickWood", scale=None):
    """A plank lying on a support whose top is at `top`; returns the plank's top."""
    o = place(objs, template, name, x, on(top, PLANK))
    if scale:
        o["scale"] = [scale, 1]
    return top + SKIN + PLANK


def post(objs, name, x, top, template="BrickWood"):
    """A plank stood on end on `top`; returns its top."""
    place(objs, template, name, x, on(top, POST), 90)
    return top + SKIN + POST


def bale(objs, name, x):
    place(objs, "FarmitemHayBale", name, x, GROUND_TOP + 0.375)
    return GROUND_TOP + 0.75


def level16():
    objs = common(16, 9, ["Pepper", "Cucumber"] * 3 + ["Tomato"], world="night")
    # The night watch: a stone bridge on three piers with a watch hut on its deck and a pig under each arch;
    # the boss guard patrols the road behind a row of hay bales.
    top = GROUND_TOP
    for k, x in enumerate((2.9, 4.8, 6.7)):
        top = column(objs, "Pier %d Stone" % (k + 1), x, GROUND_TOP, 4)
    deck = plank(objs, "Deck", 4.8, top, scale=2.0)
    for k, x in enumerate((3.85, 5.75)):
        place(objs, "Pig", "Pig Under Arch %d" % (k + 1), x, pig_on(GROUND_TOP))
    for side, x in (("Left", 3.05), ("Right", 6.55)):
        battlement = column(objs, "Battlement %s" % side, x, deck, 2)
        place(objs, "Bucket", "Lantern %s" % side, x, battlement + SKIN + BUCKET_BOTTOM)
    roof_posts = [post(objs, "Hut Post %s" % side, 4.8 + dx, deck) for side, dx in (("Left", -0.75), ("Right", 0.75))]
    place(objs, "Pig", "Pig In The Hut", 4.8, pig_on(deck))
    roof = plank(objs, "Hut Roof", 4.8, roof_posts[0])
    place(objs, "Pig", "Pig On The Roof", 4.8, pig_on(roof))
    for side, dx in (("Left", -0.75), ("Right", 0.75)):
        place(objs, "Bucket", "Roof Lamp %s" % side, 4.8 + dx, roof + SKIN + BUCKET_BOTTOM)
    for k, x in enumerate((-2.2, -1.1)):
        bale(objs, "Hay Bale %d" % (k + 1), x)
    bale(objs, "Hay Bale 3", -3.3)
    boss_y = GROUND_TOP + BOSS_BOTTOM
    boss = place(objs, "NightBossGuard", "Boss Guard", 1.0, boss_y)
    boss["id"] = "boss1"
    boss["components"] = [{"type": "BossHealth", "healthBar": "#bossbar", "maxHealth": 450}]
    shuttle(objs, boss, "Patrol", (0.6, boss_y), (1.4, boss_y), 0.6)
    waypoint(objs, "PointC", 0.4, -2.6)
    waypoint(objs, "PointD", 1.4, -1.4)
    objs.append(boss_bar_canvas("#boss1"))
    return objs


def level17():
    objs = common(17, 9, ["Pepper", "Cucumber", "Tomato", "Pomegranate", "Cucumber", "Pepper", "Cucumber", "Pomegranate"],
                  world="night")
    # The clock tower: three storeys of stone, stone and wood, a pig in each, the clock's bell on the roof; a
    # pig keeps watch from a crate stack in the square and one hides behind the tower's foot. The light wooden
    # storey goes on top: thin posts under stone would sway.
    x = 5.2
    y = GROUND_TOP
    for side, dx in (("Left", -0.85), ("Right", 0.85)):
        for inner, ddx in (("Out", -0.815 if dx < 0 else 0.815), ("In", 0)):
            column(objs, "Base %s %s" % (side, inner), x + dx + ddx, y, 2)
    place(objs, "Pig", "Pig In The Base", x, pig_on(y))
    y += 2 * (STONE + SKIN)
    y = plank(objs, "First Floor", x, y, scale=1.4)
    for side, dx in (("Left", -0.85), ("Right", 0.85)):
        column(objs, "Belfry %s" % side, x + dx, y, 2)
    place(objs, "Pig", "Pig In The Belfry", x, pig_on(y))
    y += 2 * (STONE + SKIN)
    y = plank(objs, "Clock Floor", x, y, "BrickIce", scale=1.3)
    for side, dx in (("Left", -0.8), ("Right", 0.8)):
        post(objs, "Clock Post %s" % side, x + dx, y)
    place(objs, "Pig", "Pig Under The Clock", x, pig_on(y))
    y += SKIN + POST
    y = plank(objs, "Clock Roof", x, y, scale=1.3)
    place(objs, "Bucket", "Bell", x, y + SKIN + BUCKET_BOTTOM)
    # The square in front: a crate stack with a lookout.
    for k in range(3):
        place(objs, "FarmitemCrate", "Square Crate %d" % (k + 1), 2.4, on(GROUND_TOP + (STONE + SKIN) * k, STONE))
    place(objs, "Pig", "Pig On The Crates", 2.4, pig_on(GROUND_TOP + 3 * (STONE + SKIN)))
    for k, cx in enumerate((-3.6, -2.6, -1.6, -0.6)):
        place(objs, "FarmitemCrate", "Low Crate %d" % (k + 1), cx, on(GROUND_TOP, STONE))
        place(objs, "Bucket", "Pail %d" % (k + 1), cx, GROUND_TOP + 2 * SKIN + STONE + BUCKET_BOTTOM)
    place(objs, "Pig", "Pig In The Square", 0.5, pig_on(GROUND_TOP))
    # Behind the tower's foot.
    wall = column(objs, "Back Wall", 7.85, GROUND_TOP, 4)
    place(objs, "Bucket", "Lamp On The Back Wall", 7.85, wall + SKIN + BUCKET_BOTTOM)
    place(objs, "Pig", "Pig Behind The Tower", 8.65, pig_on(GROUND_TOP))
    return objs


def level18():
    objs = common(18, 9, ["Cucumber", "Pepper", "Pomegranate", "Cucumber", "Tomato", "Cucumber", "Pepper", "Cucumber"],
                  world="night")
    # The cage stairs: stacks of cages rising three, four and five high, each crowned with a plank on which a
    # pig sits between two pails; a pig hides in each narrow gap between the stacks, under the crowns' planks,
    # for a lob or a toppled stack to reach. A pig keeps watch in the square between kerbstones.
    def cages(prefix, x, count):
        y = GROUND_TOP
        for k in range(count):
            place(objs, "Kafes", "%s Cage %d" % (prefix, k + 1), x, y + SKIN + CAGE_BOTTOM)
            y += SKIN + CAGE
        return y

    for k, x in enumerate((2.5, 4.6, 6.7)):
        name = "Stack %d" % (k + 1)
        crown = plank(objs, name + " Crown", x, cages(name, x, k + 3))
        place(objs, "Pig", "Pig On " + name, x, pig_on(crown))
        for side, dx in (("Left", -0.7), ("Right", 0.7)):
            place(objs, "Bucket", "%s %s Pail" % (name, side), x + dx, crown + SKIN + BUCKET_BOTTOM)
    for k, gx in enumerate((3.55, 5.65)):
        place(objs, "Pig", "Pig In Gap %d" % (k + 1), gx, pig_on(GROUND_TOP))
    # Cages pay nothing when they break: a stone gate behind the stairs holds the points.
    for k, gx in enumerate((7.95, 8.85)):
        gate_top = column(objs, "Gate Post %d" % (k + 1), gx, GROUND_TOP, 5)
    lintel = plank(objs, "Gate Lintel", 8.4, gate_top)
    for side, dx in (("Left", -0.75), ("Right", 0.75)):
        place(objs, "Bucket", "Gate Lamp %s" % side, 8.4 + dx, lintel + SKIN + BUCKET_BOTTOM)
    for k, cx in enumerate((-4.4, -3.5, -2.6, -1.6, -0.6)):
        kerb = column(objs, "Kerb %d" % (k + 1), cx, GROUND_TOP, 1)
        place(objs, "Bucket", "Kerb Pail %d" % (k + 1), cx, kerb + SKIN + BUCKET_BOTTOM)
    place(objs, "Pig", "Pig In The Square", 0.4, pig_on(GROUND_TOP))
    square = column(objs, "Square Stone", 1.2, GROUND_TOP, 1)
    place(objs, "Bucket", "Square Pail", 1.2, square + SKIN + BUCKET_BOTTOM)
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
    objs = common(19, 9, ["Pepper", "Cucumber", "Tomato", "Cucumber", "Pomegranate", "Cucumber", "Cucumber", "Pepper"],
                  world="night")
    # The ice chute: an icy slide runs down from a stone tower to an ice hut of pigs; a lob that lands on it
    # shoots down the ice into the hut's back, whose front is shielded by a stone wall.
    tower_top = GROUND_TOP
    # Apart: columns side by side rub and chip each other as they settle.
    for k, x in enumerate((7.7, 8.6)):
        tower_top = column(objs, "Tower %d" % (k + 1), x, GROUND_TOP, 6)
    place(objs, "Pig", "Pig On The Tower", 7.7, pig_on(tower_top))
    place(objs, "Bucket", "Tower Lamp", 8.6, tower_top + SKIN + BUCKET_BOTTOM)
    high = (7.05, GROUND_TOP + 2.5)
    ice_chute(objs, "Ice Chute", (5.05, GROUND_TOP + 0.05), high)
    # The hut at the foot of the chute: floors on stone legs, a pig on each floor and one under them.
    x = 3.6
    y = GROUND_TOP
    for floor in range(3):
        for side, dx in (("Left", -0.85), ("Right", 0.85)):
            place(objs, "BrickStone", "Hut Leg %s %d" % (side, floor + 1), x + dx, on(y, STONE))
        if floor == 0:
            place(objs, "Pig", "Pig In The Hut", x, pig_on(y))
        y += SKIN + STONE
        # A pig rolls on ice: the first floor, where one sits, is wood.
        y = plank(objs, "Hut Floor %d" % (floor + 1), x, y, "BrickWood" if floor == 0 else "BrickIce")
        if floor < 2:
            place(objs, "Pig", "Pig On Hut Floor %d" % (floor + 1), x, pig_on(y))
    place(objs, "Bucket", "Hut Lamp", x, y + SKIN + BUCKET_BOTTOM)
    # The shield before the hut and the kerb of the road.
    shield = column(objs, "Shield", 1.9, GROUND_TOP, 3)
    place(objs, "Bucket", "Shield Lamp", 1.9, shield + SKIN + BUCKET_BOTTOM)
    for k, cx in enumerate((-3.6, -2.6, -1.6, -0.6)):
        kerb = column(objs, "Kerb %d" % (k + 1), cx, GROUND_TOP, 1)
        place(objs, "Bucket", "Kerb Pail %d" % (k + 1), cx, kerb + SKIN + BUCKET_BOTTOM)
    place(objs, "Pig", "Pig On The Road", 0.5, pig_on(GROUND_TOP))
    return objs


def level20():
    objs = common(20, 8, ["Cucumber", "Tomato", "Cucumber", "Tomato", "Pomegranate", "Tomato", "Cucumber", "Tomato"],
                  world="night")
    # The midnight keep: a keep of loose stone with a double tower at its back, crates for battlements, the
    # boss king on its roof and his guard on patrol before its gate. Wounded, both take to the air between C
    # and D, out in the yard where throws pass, rather than over the keep where a flier would shove its stones.
    waypoint(objs, "PointC", 0.8, -1.4)
    waypoint(objs, "PointD", 2.4, 0.6)
    x = 5.7
    y = GROUND_TOP
    for side, dx in (("Left", -1.3), ("Right", 1.3)):
        column(objs, "Keep %s" % side, x + dx, y, 3)
    place(objs, "Pig", "Pig In The Keep", x - 0.5, pig_on(y))
    place(objs, "Pig", "Pig In The Keep Back", x + 0.5, pig_on(y))
    y += 3 * (STONE + SKIN)
    y = plank(objs, "Keep Roof", x, y, scale=1.7)
    for side, dx in (("Left", -1.3), ("Right", 1.3)):
        place(objs, "FarmitemCrate", "Battlement " + side, x + dx, on(y, STONE))
        place(objs, "Bucket", "Brazier " + side, x + dx, y + 2 * SKIN + STONE + BUCKET_BOTTOM)
    king = place(objs, "NightBossGuard", "Boss King", x, y + PIG_SKIN + BOSS_BOTTOM)
    king["id"] = "boss1"
    king["components"] = [{"type": "BossHealth", "healthBar": "#bossbar", "maxHealth": 450}]
    lookout = column(objs, "Back Tower 1", 7.95, GROUND_TOP, 7)
    place(objs, "Pig", "Pig On The Back Tower", 7.95, pig_on(lookout))
    lantern = column(objs, "Back Tower 2", 8.85, GROUND_TOP, 8)
    place(objs, "Bucket", "Lantern On The Back Tower", 8.85, lantern + SKIN + BUCKET_BOTTOM)
    guard_y = GROUND_TOP + BOSS_BOTTOM
    guard = place(objs, "NightBossGuard", "Boss Guard", 2.6, guard_y)
    guard["id"] = "boss2"
    guard["components"] = [{"type": "BossHealth", "healthBar": "#bossbar2", "maxHealth": 450}]
    shuttle(objs, guard, "Patrol", (2.4, guard_y), (2.8, guard_y), 0.4)
    for k, cx in enumerate((-4.2, -3.2, -2.2, -0.2, 0.8)):
        kerb = column(objs, "Yard Stone %d" % (k + 1), cx, GROUND_TOP, 1)
        place(objs, "Bucket", "Yard Pail %d" % (k + 1), cx, kerb + SKIN + BUCKET_BOTTOM)
    place(objs, "Pig", "Pig On The Yard Stone", -1.2, pig_on(column(objs, "Lookout Stone", -1.2, GROUND_TOP, 1)))
    star(objs, (2.0, 0.0), (8.0, 4.0))
    objs.append(boss_bar_canvas("#boss1"))
    objs.append(boss_bar_canvas("#boss2", "bossbar2"))
    return objs


LEVELS = {16: level16, 17: level17, 18: level18, 19: level19, 20: level20}
