"""World 1, the meadow: Levels 1 to 5.

The meadow teaches the game one thing at a time: the pull (1), the cage (2), the cucumber's jump (3), the
pepper's dash (4), and then the boss king's castle (5), stormed with the vegetables met so far.
"""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, place, star, waypoint)

CRATE = 0.8        # crates and stone blocks are 0.8 cubes
HAY_HEIGHT = 0.75  # a hay bale is 1.0 wide and 0.75 tall
PLANK = 0.25       # a plank's thickness; it is 2.0 long
CAGE_TOP = 0.42    # the cage's box reaches 0.42 above its centre
GAP = 0.04         # between blocks side by side: touching boxes push each other apart
SKIN = 0.012       # what each box in a stack stands off what carries it once it has settled


def stack_y(row, height=CRATE):
    """Where the centre of a box of `height` settles in the `row`-th layer (from 0) of a stack of crates."""
    return GROUND_TOP + SKIN + (CRATE + SKIN) * row + height / 2


def stack_top(rows):
    """The top of a stack of `rows` crates, once settled."""
    return GROUND_TOP + (CRATE + SKIN) * rows


def crate(objs, name, x, y, health=205):
    """A wooden crate on the ground or on what carries it. Farm items go at 200, so a crate of 205 breaks
    at the first knock of 1 unit/s or more yet never wears down by itself."""
    o = place(objs, "FarmitemCrate", name, x, y)
    # No worn look: a crate this frail breaks at its first real knock, and a light touch must not mark it.
    o["components"] = [{"type": "Farmitems", "Health": health, "damagedSprite": None}]
    return o


def pig(objs, name, x, y, health=None):
    o = place(objs, "Pig", name, x, y + PIG_BOTTOM)
    if health is not None:
        o["components"] = [{"type": "Pig", "Health": health}]
    return o


def crate_pile(objs, name, x, columns, rows, health=205):
    """Crates on the ground in `rows` rows of `columns`, left edge at x; returns the top's height."""
    for row in range(rows):
        for col in range(columns):
            crate(objs, "%s %d-%d" % (name, row + 1, col + 1), x + CRATE / 2 + (CRATE + GAP) * col,
                  stack_y(row), health)
    return stack_top(rows)


def level1():
    objs = common(1, 7.5, ["Tomato"] * 8)
    # The crate stack behind the farm: a staircase of frail crates climbing away from the slingshot, and on
    # its top step the pig's hut, two crates and a plank roof. The pig is frail too: whatever knocks the hut
    # about (a tomato, its burst, a tumbling crate) finishes it. A handcart of crates stands close by, for the
    # soft pulls.
    crate_pile(objs, "Cart", -2.6, 3, 2)
    columns, rows, x0 = 8, 6, 3.4

    def column_x(col):
        return x0 + CRATE / 2 + (CRATE + GAP) * col

    for row in range(rows):
        for col in range(row, columns):
            crate(objs, "Stack %d-%d" % (row + 1, col + 1), column_x(col), stack_y(row))
    for side, col in (("Left", columns - 3), ("Right", columns - 1)):
        crate(objs, "Hut Wall %s" % side, column_x(col), stack_y(rows))
    place(objs, "BrickWood", "Hut Roof", column_x(columns - 2), stack_y(rows + 1, PLANK))
    pig(objs, "Pig In The Hut", column_x(columns - 2), stack_top(rows), 5)  # any knock finishes him
    return objs


STY_PIG = 20  # a light knock finishes a pig of the sty


def level2():
    objs = common(2, 7.5, ["Tomato"] * 8)
    # The pig sty, three storeys high: three cages are the ground floor's walls, with a crate in each pen;
    # above them two lofts of crate posts and plank floors, filled with crates but for the near bay of each,
    # where a pig lives. The feed store of crates stands on its far side. These first cages are weak, so
    # that a good hit bursts one and shows what a cage does.
    crate_pile(objs, "Cart", -2.6, 3, 1)
    walls = (3.6, 5.8, 8.0)
    bays = (4.7, 6.9)
    cage_y = GROUND_TOP + SKIN + CAGE_BOTTOM
    for k, x in enumerate(walls):
        place(objs, "Kafes", "Sty Wall %d" % (k + 1), x, cage_y)["components"] = [{"type": "Kafes", "Health": 60}]
    floor = cage_y + CAGE_TOP + SKIN
    for k, x in enumerate(bays):
        crate(objs, "Crate In Pen %d" % (k + 1), x, GROUND_TOP + SKIN + CRATE / 2)
    for storey, pig_bay in ((1, 0), (2, 0)):
        for k, x in enumerate(bays):
            # Stout floorboards: a light plank under a loft of crates sags at the start and shakes its pigs.
            place(objs, "BrickWood", "Floor %d-%d" % (storey, k + 1), x, floor + PLANK / 2)["components"] = [
                {"type": "Rigidbody2D", "mass": 5}]
        floor += PLANK + SKIN
        for k, x in enumerate(walls):
            for row in range(2):
                crate(objs, "Post %d-%d-%d" % (storey, k + 1, row + 1), x, floor + (CRATE + SKIN) * row + CRATE / 2)
        for k, x in enumerate(bays):
            if k == pig_bay:
                pig(objs, "Pig In Loft %d" % storey, x, floor - SKIN, STY_PIG)
            else:
                for row in range(2):
                    crate(objs, "Bay %d-%d-%d" % (storey, k + 1, row + 1), x, floor + (CRATE + SKIN) * row + CRATE / 2)
        floor += 2 * (CRATE + SKIN)
    for k, x in enumerate(bays):
        place(objs, "BrickWood", "Roof %d" % (k + 1), x, floor + PLANK / 2)
    crate(objs, "Crate On The Roof", walls[1], floor + PLANK + SKIN + CRATE / 2)
    crate_pile(objs, "Feed Store", walls[-1] + 0.95, 2, 5)
    return objs


HIGH_PIG = 30  # a pig up on a loft or a roof: a falling crate or bale finishes him, settling ones do not


def bale(objs, name, x, y, health=205):
    """A hay bale as frail as the crates."""
    o = place(objs, "FarmitemHayBale", name, x, y)
    o["components"] = [{"type": "Farmitems", "Health": health, "damagedSprite": None}]
    return o


def level3():
    objs = common(3, 4.5, ["Cucumber"] * 8)
    # A soft sling: the tall hay loft stands beyond the reach of any plain throw, and only a cucumber that
    # jumps near the top of its flight gets there (one rolling in along the grass may shake it). Crates of
    # cucumbers lie at the slingshot's feet.
    crate_pile(objs, "Cucumber Crates", -3.9, 4, 2)
    columns, rows, x0 = 3, 10, 9.6
    pitch = 1.0 + GAP
    for row in range(rows):
        for col in range(columns):
            bale(objs, "Loft Bale %d-%d" % (row + 1, col + 1), x0 + 0.5 + pitch * col,
                 GROUND_TOP + SKIN + (HAY_HEIGHT + SKIN) * row + HAY_HEIGHT / 2)
    top = GROUND_TOP + (HAY_HEIGHT + SKIN) * rows
    for k, col in enumerate((0, 2)):
        pig(objs, "Pig On The Loft %d" % (k + 1), x0 + 0.5 + pitch * col, top, HIGH_PIG)
    return objs


def level4():
    objs = common(4, 4, ["Pepper"] * 8)
    # A weak sling and the tall barn far out in the field: six storeys of crates under a plank roof, a pig
    # in the loft under the roof and two on it. A plain throw comes down in the grass short of it; the
    # pepper's dash carries it on into the barn's front.
    crate_pile(objs, "Pepper Crates", -4.2, 3, 2)
    columns, rows, x0, loft = 5, 6, 8.0, 1

    def column_x(col):
        return x0 + CRATE / 2 + (CRATE + GAP) * col

    for row in range(rows):
        for col in range(columns):
            if row < rows - 1 or col != loft:
                crate(objs, "Barn %d-%d" % (row + 1, col + 1), column_x(col), stack_y(row))
    pig(objs, "Pig In The Loft", column_x(loft), stack_top(rows - 1), HIGH_PIG)
    roof_y = stack_top(rows) + SKIN + PLANK / 2
    roofs = (column_x(loft), 0.5 * (column_x(columns - 2) + column_x(columns - 1)))
    for k, x in enumerate(roofs):
        place(objs, "BrickWood", "Barn Roof %d" % (k + 1), x, roof_y)
        pig(objs, "Pig On The Roof %d" % (k + 1), x, roof_y + PLANK / 2, HIGH_PIG)
    return objs


CASTLE_PIG = 40
BOSS_HEALTH = 360  # over 350 he holds his seat (his C and D); below it he flies his loop


def level5():
    birds = ["Tomato", "Cucumber", "Pepper"] * 2 + ["Tomato", "Pepper"]
    objs = common(5, 7, birds)
    # The boss king's castle: behind a curtain of crates with a sentry on it, a low tower and a tall one,
    # each with a guard and a battlement, and between them the keep, whose wooden floor on two crate pillars
    # carries the king with a pig beneath him. Badly wounded, he takes to the air and flies a loop over his
    # castle.
    waypoint(objs, "PointA", 9.5, 3.4)
    waypoint(objs, "PointB", 6.4, 3.6)
    crate_pile(objs, "Supply Cart", -2.9, 5, 2)
    curtain = 2.3
    crate_pile(objs, "Curtain", curtain, 3, 1)
    for k, dx in enumerate((CRATE / 2, 2 * (CRATE + GAP) + CRATE / 2)):
        crate(objs, "Curtain Merlon %d" % (k + 1), curtain + dx, stack_y(1))
    pig(objs, "Sentry On The Curtain", curtain + CRATE + GAP + CRATE / 2, stack_top(1), CASTLE_PIG)
    # The near tower is the lower, so that a lob over it finds the king on his floor.
    for side, x, rows in (("Left", 4.9, 5), ("Right", 10.6, 10)):
        cols = [x + CRATE / 2 + (CRATE + GAP) * c for c in range(2)]
        crate_pile(objs, "Tower %s" % side, x, 2, rows)
        crate(objs, "Battlement %s" % side, cols[1], stack_y(rows))
        pig(objs, "Guard On Tower %s" % side, cols[0], stack_top(rows), CASTLE_PIG)
    keep = 8.55
    for side, dx in (("Left", -0.8), ("Right", 0.8)):
        for row in range(4):
            crate(objs, "Keep %s %d" % (side, row + 1), keep + dx, stack_y(row))
    floor_y = stack_top(4) + SKIN + PLANK / 2
    place(objs, "BrickWood", "Keep Floor", keep, floor_y)
    pig(objs, "Pig In The Keep", keep, GROUND_TOP, CASTLE_PIG)
    boss = place(objs, "BossPig", "Boss King", keep, floor_y + PLANK / 2 + BOSS_BOTTOM)
    boss["id"] = "boss1"
    # C and D are his seat, so he holds it until badly wounded; his loop then runs out over the towers and
    # back through it. (At 600 or more he would sit still, but no player's throws wear that down here.)
    for tag in ("PointC", "PointD"):
        waypoint(objs, tag, *boss["position"])
    # A young king, slower on his loop than later ones.
    boss["components"] = [{"type": "BossHealth", "healthBar": "#bossbar", "maxHealth": BOSS_HEALTH},
                          {"type": "BossABCD", "speedNormal": 2}]
    star(objs, (1.0, 0.0), (12.0, 5.0))
    background_figures(objs, (-4.0, 6.2), (16.0, 5.4), (-1.5, GROUND_TOP + 0.33), (2.5, GROUND_TOP + 0.33))
    objs.append(boss_bar_canvas("#boss1"))
    return objs


LEVELS = {1: level1, 2: level2, 3: level3, 4: level4, 5: level5}
