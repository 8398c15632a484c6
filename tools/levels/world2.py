"""World 2, the orchard: Levels 6 to 10.

The orchard's pigs build close to the slingshot and high: a pull of any length lands on something, and a
good throw topples a lot, since the orchard's crates are rotten, its buckets rusty and its ice thin. Stone
steps and a portal (6), the cold store's ice rack (7), the potato's drop into a well (8), the apple store
by the swing (9), then the harvest barn (10), with a portal at the slingshot's foot for those who look.
"""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, keep_in_view, place, portal_pair, star, stone_wall, swing,
                         waypoint)  # noqa: F401

# Heights of the orchard's pieces, from their colliders in the templates.
PLANK = 0.25        # wood or ice plank lying flat; standing on end it is 2.0 tall
PLANK_LENGTH = 2.0
END_ROOM_INSET = 0.045  # an end column stands this far in from its plank's end
STONE = 0.8
CRATE = 0.8
HAY = 0.75
GAP = 0.04          # between blocks side by side: touching boxes push each other apart
BAY = 2.05          # column to column under a plank: each end rests 0.375 on its column
# Box2D keeps a thin skin around every box: a block comes to rest this much above what carries it, a pig (a
# circle) this much. Stacks are placed where they settle, or they shift at the start.
SETTLE = 0.0145
PIG_SETTLE = 0.0045
BUCKET_BOTTOM = 0.38  # the bucket's polygon reaches 0.38 below its centre


def stone_beam(objs, name, x_left, y_bottom, blocks):
    """A mortared row of stone (a roof across walls, a bracket on one): scenery that nothing knocks down."""
    width = STONE * blocks
    look = {"type": "SpriteRenderer", "sprite": "sprites/brick_stone.svg", "size": [STONE, STONE],
            "sortingOrder": 2}
    stones = [{"name": "Stone%d" % i, "position": [-width / 2 + STONE / 2 + STONE * i, 0],
               "components": [dict(look)]} for i in range(blocks)]
    mortar = {"friction": 0.8, "bounciness": 0}
    objs.append({"name": name, "position": [x_left + width / 2, y_bottom + STONE / 2], "components": [
        {"type": "BoxCollider2D", "size": [width, STONE], "sharedMaterial": mortar}], "children": stones})


def named(obj, oid):
    """Gives a scene object an id and returns it."""
    obj["id"] = oid
    return oid


def apple_tree(objs, name, x):
    """An apple tree standing on the ground at x (its trunk; the bough reaches 1.6 to the right of the
    sprite's middle)."""
    tree = {"name": name, "position": [x + 0.6, GROUND_TOP + 2.4], "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/orchard_apple_tree.svg", "size": [4.0, 4.8],
         "sortingLayerName": "Background", "sortingOrder": -1}]}
    objs.append(tree)
    return tree


def bough_tip(tree):
    x, y = tree["position"]
    return x + 1.6, y + 0.35


def harvest_heap(objs, right=-6.4):
    """Piles the line of vegetables into a heap behind the slingshot, the next one to throw on top and in
    view. They wait kinematic, so the heap holds, and the opening view needs no room for a long line."""
    birds = [o for o in objs if o.get("components") and o["components"][0].get("type") == "Bird"]
    width = 1
    while width * (width + 1) // 2 < len(birds):
        width += 1
    left = right - 0.66 * (width - 1)
    spots = []
    for row in range(width):
        for k in range(width - row):
            spots.append((left + 0.33 * row + 0.66 * k, -3.7 + 0.572 * row))
    spots = spots[:len(birds)]
    spots.sort(key=lambda p: (-p[1], -p[0]))  # top row first, nearest the slingshot first
    for bird, (x, y) in zip(birds, spots):
        bird["position"] = [round(x, 3), round(y, 3)]


def hint_in_the_sky(objs):
    """Moves "Tap to start" up into the sky, clear of the orchard's tall structures (and, on an upright
    phone, below the turn-the-phone card and above the structures, far down in its view)."""
    canvas = next(o for o in objs if o.get("id") == "canvas")
    hud = next(c for c in canvas["children"] if c["name"] == "Hud")
    hint = next(c for c in hud["children"] if c["name"] == "TapToStart")
    place_rect = hint["components"][0]
    place_rect.update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -280]})
    hint["components"].append({"type": "PortraitPlacement", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                               "pivot": [0.5, 0.5], "anchoredPosition": [0, -550], "sizeDelta": [900, 90]})


def orchard(level, throw_speed, vegetables):
    objs = common(level, throw_speed, vegetables, world="orchard")
    harvest_heap(objs)
    hint_in_the_sky(objs)
    return objs


def quick_star(objs):
    """The star looks for its chance every second or two, so that it is there for the throw right after the
    one that earned it."""
    controller = next(o for o in objs if o["name"] == "Star")["components"][0]
    controller.update({"minSpawnTime": 1.0, "maxSpawnTime": 2.0})


def column(objs, name, x, bottom, count, template="BrickStone"):
    """Blocks of 0.8 stacked at x from bottom up; returns the top."""
    for k in range(count):
        y = bottom + (STONE + SETTLE) * k + STONE / 2 + SETTLE
        place(objs, template, "%s %d" % (name, k + 1), x, round(y, 4))
    return bottom + (STONE + SETTLE) * count


class Colonnade:
    """Where a colonnade has room: the middle of the room in each bay, the middle of each plank, the floor
    each tier gives (the ground first, the roof last) and its right edge."""

    def __init__(self, rooms, middles, floors, right):
        self.rooms, self.middles, self.floors, self.right = rooms, middles, floors, right


# A pig rolls on the least tilt of a floor, and a knock at the slowest speed costs it health: up in a
# colonnade it sits between two buckets, which stand still on any floor.
BUCKET_BY_PIG = 0.654  # from a pig's middle to a bucket's touching it, at the pig's height


def pig_between_buckets(objs, name, x, floor):
    pig(objs, name, x, floor)
    for side, dx in (("Left", -BUCKET_BY_PIG), ("Right", BUCKET_BY_PIG)):
        bucket(objs, "%s %s Bucket" % (name, side), round(x + dx, 4), floor)


def colonnade(objs, name, x_left, bottom, bays, tiers, stones=2, deck="BrickWood", column_block="BrickStone"):
    """Columns of 0.8 blocks with a plank across each bay, tier on tier. An inner column carries the ends
    of two planks; an end column stands wholly under its plank's end, so that its load is centred and it
    does not lean out. Returns the middle of the room in every bay and the floor each tier gives (the
    ground first, the top deck last) and the right edge."""
    middles = [x_left + STONE / 2 + BAY * (b + 0.5) for b in range(bays)]
    inset = PLANK_LENGTH / 2 - STONE / 2 - END_ROOM_INSET
    columns = [middles[0] - inset] + [x_left + STONE / 2 + BAY * c for c in range(1, bays)] + [middles[-1] + inset]
    rooms = [(columns[b] + columns[b + 1]) / 2 for b in range(bays)]
    floors = [bottom]
    for t in range(tiers):
        for c, x in enumerate(columns):
            column(objs, "%s Column %d-%d" % (name, t + 1, c + 1), round(x, 4), floors[-1], stones, column_block)
        top = floors[-1] + (STONE + SETTLE) * stones
        for b, x in enumerate(middles):
            place(objs, deck, "%s Deck %d-%d" % (name, t + 1, b + 1), x, round(top + PLANK / 2 + SETTLE, 4))
        floors.append(top + PLANK + SETTLE)
    return Colonnade([round(x, 4) for x in rooms], middles, floors, columns[-1] + STONE / 2)


def pig(objs, name, x, floor):
    place(objs, "Pig", name, x, round(floor + PIG_BOTTOM + PIG_SETTLE, 4))


def bucket(objs, name, x, floor):
    place(objs, "Bucket", name, x, round(floor + BUCKET_BOTTOM + SETTLE, 4))


# A tread reaches 0.58 out in front of its step's front column and 0.18 beyond its back one: the next step
# stands clear of it.
STEP_PITCH = 1.9


def steps(objs, name, x_left, heights, template="BrickStone", deck="BrickWood"):
    """A flight of steps, each two 0.8 columns under a plank; returns the middle and the floor of each step."""
    treads = []
    for k, count in enumerate(heights):
        x = x_left + k * STEP_PITCH
        for side in (0, 1):
            column(objs, "%s %d %s" % (name, k + 1, "Front" if side == 0 else "Back"), x + side * (STONE + GAP),
                   GROUND_TOP, count, template)
        middle = x + (STONE + GAP) / 2
        top = GROUND_TOP + (STONE + SETTLE) * count
        place(objs, deck, "%s %d Tread" % (name, k + 1), middle, round(top + PLANK / 2 + SETTLE, 4))
        treads.append((middle, top + PLANK + SETTLE))
    return treads


def level6():
    objs = orchard(6, 9, ["Pepper"] * 8)
    # Fruit-stall steps of stone rising away from the slingshot, a pig on every tread but the first with a
    # bucket behind it, and a lookout pig on a hay bale in front. The blue portal hangs in the open sky; what flies into
    # it comes down out of the orange one onto the top step.
    place(objs, "FarmitemHayBale", "Hay Bale", 0.0, GROUND_TOP + HAY / 2)
    pig(objs, "Lookout Pig", 0.0, GROUND_TOP + HAY)
    treads = steps(objs, "Step", 1.2, (1, 2, 3, 4))
    for k, (x, floor) in enumerate(treads):
        shielded = k == 3  # on the top step the bucket stands in front: knock it off or come down on the pig
        if k == 0:
            bucket(objs, "Bucket On Step 1 Front", x - 0.3, floor)
        else:
            # The bucket stays clear of the next tread's overhang above it.
            pig(objs, "Pig On Step %d" % (k + 1), x + (0.204 if shielded else -0.104), floor)
        bucket(objs, "Bucket On Step %d" % (k + 1), x + (-0.45 if shielded else 0.55), floor)
    top_x = treads[-1][0] + PLANK_LENGTH / 2 + GAP + STONE / 2
    column(objs, "Back Wall", top_x, GROUND_TOP, 7)
    column(objs, "Back Wall Buttress", top_x + STONE + GAP, GROUND_TOP, 2)
    portal_pair(objs, (-1.0, 1.0), (treads[-1][0] - 0.3, 2.2), -90, blue_exit=(-1, 0))
    keep_in_view(objs, "portalIn", "portalOut")
    background_figures(objs, (18.0, 3.8), (-2.0, 4.4), (-2.5, GROUND_TOP + 0.33), (-0.8, GROUND_TOP + 0.33))
    return weathered(objs)


def rotten(obj, health=230):
    """A crate gone soft in the orchard's damp: a farm item is removed at 200, so the first knock of 2
    units/s or more breaks it."""
    obj["components"] = [{"type": "Farmitems", "Health": health}]
    return obj


def weathered(objs):
    """The orchard's crates are rotten, its buckets rusty and its ice thin: a good knock breaks them, and pays."""
    for o in objs:
        if o.get("template") == "@FarmitemCrate":
            rotten(o)
        elif o.get("template") == "@Bucket":
            o["components"] = [{"type": "Bucket", "Health": 80}]
        elif o.get("template") == "@BrickIce":
            o["components"] = [{"type": "Brick", "Health": 60}]  # thin ice
    return objs


def crate_stack(objs, name, x_left, count, lid="BrickIce"):
    """Two columns of crates under a lid plank; returns the lid's middle and top."""
    for side in (0, 1):
        top = column(objs, "%s %s" % (name, "Front" if side == 0 else "Back"), x_left + side * (CRATE + GAP),
                     GROUND_TOP, count, "FarmitemCrate")
    middle = x_left + (CRATE + GAP) / 2
    place(objs, lid, name + " Lid", middle, round(top + PLANK / 2 + SETTLE, 4))
    return middle, top + PLANK + SETTLE


def level7():
    objs = orchard(7, 9, ["Pepper", "Pepper", "Pepper", "Cucumber"] * 2)
    # The cold store: an ice rack of two shelves against its stone wall, each ice shelf on an ice post at
    # the front and a stone bracket at the back, a pig and a bucket on each. Stacks of apple crates under
    # ice lids climb towards it with buckets on them and a pig on the last. Ice is light and slippery: a
    # knocked post lets its shelf, and its pig, slide off.
    top = column(objs, "Loose Crates", 0.0, GROUND_TOP, 2, "FarmitemCrate")
    pig(objs, "Pig On The Loose Crates", 0.0, top)
    for k, count in enumerate((2, 3, 4)):
        middle, top = crate_stack(objs, "Apple Crates %d" % (k + 1), 1.2 + 1.9 * k, count)
        if k == 2:
            pig(objs, "Pig On The Crates", middle - 0.4, top)
        else:
            bucket(objs, "Apple Bucket %d Front" % (k + 1), middle - 0.45, top)
        bucket(objs, "Apple Bucket %d" % (k + 1), middle + 0.5, top)
    stone_wall(objs, "Cold Store Wall", 9.6, 6)
    keep_in_view(objs, named(objs[-1], "coldStoreWall"))
    wall_face = 9.2
    place(objs, "FarmitemCrate", "Crate Under The Rack", wall_face - 1.35, GROUND_TOP + CRATE / 2 + SETTLE)
    bucket(objs, "Bucket Under The Rack", wall_face - 1.35, GROUND_TOP + CRATE + SETTLE)
    pig(objs, "Pig Under The Rack", wall_face - 0.45, GROUND_TOP)
    shelf_bottom = GROUND_TOP
    for k in range(2):
        shelf_bottom += 2.0
        # The bracket sits a hair lower than the post, so that the shelf leans, if at all, to the wall.
        stone_beam(objs, "Bracket %d" % (k + 1), wall_face - STONE, shelf_bottom - STONE - 0.01, 1)
        place(objs, "BrickIce", "Ice Post %d" % (k + 1), wall_face - 1.9, shelf_bottom - 1.0, 90)
        place(objs, "BrickIce", "Ice Shelf %d" % (k + 1), wall_face - 1.01, shelf_bottom + PLANK / 2)
        # The pig hides behind its bucket.
        pig(objs, "Pig On Shelf %d" % (k + 1), wall_face - 0.36, shelf_bottom + PLANK)
        bucket(objs, "Bucket On Shelf %d" % (k + 1), wall_face - 1.01, shelf_bottom + PLANK)
        shelf_bottom += PLANK
    return weathered(objs)


def crate_pyramid(objs, name, x_left, base, template="FarmitemCrate"):
    """Rows of crates, each a half crate in from the one under it; returns the top's middle and top."""
    x = top = 0
    for row in range(base):
        for k in range(base - row):
            x = x_left + (CRATE + GAP) * (k + row / 2)
            place(objs, template, "%s %d-%d" % (name, row + 1, k + 1), round(x, 3),
                  round(GROUND_TOP + (CRATE + SETTLE) * row + CRATE / 2 + SETTLE, 4))
        top = GROUND_TOP + (CRATE + SETTLE) * (row + 1)
    return x, top


def level8():
    objs = orchard(8, 8.75, ["Potato"] * 8)
    # Two stone wells behind a heap of apple crates, each with a tall front wall and a low back one. The
    # near one holds a bucket; the pig sits at the bottom of the far one, a hand wide: a thrown potato hits
    # the walls or sails over the opening, one tapped over it stops dead, bounces up and drops straight in.
    x, top = crate_pyramid(objs, "Apple Heap", -2.0, 6)
    bucket(objs, "Bucket On The Heap", x, top)
    inside = 0.95
    x = 3.9
    for name in ("Near", "Far"):
        stone_wall(objs, "Well %s Front" % name, x, 4)
        back = x + STONE + inside
        stone_wall(objs, "Well %s Back" % name, back, 1)
        keep_in_view(objs, named(objs[-2], "well%sFront" % name))
        if name == "Far":
            pig(objs, "Pig In The Far Well", x + 0.4 + inside / 2, GROUND_TOP)
        else:
            bucket(objs, "Bucket In The Near Well", x + 0.4 + inside / 2, GROUND_TOP)
        before = x - STONE / 2 - GAP - CRATE / 2
        top = column(objs, "%s Crates Before The Wall" % name, before, GROUND_TOP, 5, "FarmitemCrate")
        bucket(objs, "%s Bucket Before The Wall" % name, before, top)
        column(objs, "%s Crate On The Front Wall" % name, x, GROUND_TOP + 4 * STONE, 1, "FarmitemCrate")
        column(objs, "%s Crate On The Back Wall" % name, back, GROUND_TOP + STONE, 1, "FarmitemCrate")
        x = back + STONE + 2 * (CRATE + GAP)
    for k, count in enumerate((2, 3, 4)):
        column(objs, "Crates Behind %d" % (k + 1), back + (STONE + GAP) * (k + 1), GROUND_TOP, count, "FarmitemCrate")
    return weathered(objs)


def ziggurat(objs, name, x_left, base, template="FarmitemCrate"):
    """Rows of crates two shorter than the one under them, a step of one crate on either side; returns the
    middle and the top of every step on the near side, the lowest first, and the summit last."""
    ledges = []
    row = 0
    while base - 2 * row > 0:
        count = base - 2 * row
        for k in range(count):
            x = x_left + (CRATE + GAP) * (row + k)
            place(objs, template, "%s %d-%d" % (name, row + 1, k + 1), round(x, 3),
                  round(GROUND_TOP + (CRATE + SETTLE) * row + CRATE / 2 + SETTLE, 4))
        ledges.append((round(x_left + (CRATE + GAP) * row, 3), GROUND_TOP + (CRATE + SETTLE) * (row + 1)))
        row += 1
    summit = (round(x_left + (CRATE + GAP) * (row - 1), 3), ledges[-1][1])
    return ledges[:-1], summit


def level9():
    objs = orchard(9, 9, ["Pepper"] * 8)
    # The apple store: a tower of crate columns under wooden floors, two bays wide and three storeys
    # high, pigs and buckets on its floors, a stepped heap of crates in front with a pig hiding
    # behind it, and another behind the store; a crate hangs from the apple
    # tree's bough on the way.
    tree = apple_tree(objs, "Apple Tree", -2.6)
    tip_x, tip_y = bough_tip(tree)
    place(objs, "Swing", "Swing", tip_x, tip_y - 0.76)
    ledges, summit = ziggurat(objs, "Apple Heap", 0.0, 5)
    bucket(objs, "Bucket On The Heap", summit[0], summit[1])
    pig(objs, "Pig Behind The Heap", 4.18, GROUND_TOP)
    store = colonnade(objs, "Store", 4.6, GROUND_TOP, 2, 3, column_block="FarmitemCrate")
    for t, floor in enumerate(store.floors):
        for b in range(2):
            if t == 0:
                pig(objs, "Pig In Room %d" % (b + 1), store.rooms[b], floor)
            elif t < 3:
                bucket(objs, "Bucket %d-%d" % (t + 1, b + 1), store.rooms[b], floor)
            else:
                pig_between_buckets(objs, "Pig On The Roof %d" % (b + 1), store.middles[b], floor)
    pig(objs, "Pig Behind The Store", store.right + GAP + 0.36, GROUND_TOP)
    star(objs, (0.0, 0.5), (2.5, 2.0))
    quick_star(objs)
    return weathered(objs)


def level10():
    objs = orchard(10, 9, ["Potato"] * 8)
    # The harvest barn: three storeys of crate columns under wooden floors, four bays wide, two pigs on its
    # ground floor and four on its roof, each between two buckets; a heap of apple crates in front and
    # crates stacked behind. The blue portal stands at the slingshot's foot: what is thrown down into it
    # comes out of the orange one in the barn's second bay and runs along the ground floor, through the
    # columns that carry the rest.
    crate_pyramid(objs, "Apple Heap", -1.6, 5)
    barn = colonnade(objs, "Barn", 3.0, GROUND_TOP, 4, 3, column_block="FarmitemCrate")
    portal_pair(objs, (-3.0, -3.3), (barn.rooms[1], GROUND_TOP + 0.8), blue_exit=(-1, 0))
    keep_in_view(objs, "portalIn")
    for t, floor in enumerate(barn.floors):
        for b in range(4):
            if t == 0:
                if b >= 2:
                    pig(objs, "Pig In Room %d" % (b + 1), barn.rooms[b], floor)
                elif b == 0:  # the second room holds the orange portal
                    bucket(objs, "Bucket In Room %d" % (b + 1), barn.rooms[b], floor)
            elif t < 3:
                bucket(objs, "Bucket %d-%d" % (t + 1, b + 1), barn.rooms[b], floor)
            else:
                pig_between_buckets(objs, "Pig On The Roof %d" % (b + 1), barn.middles[b], floor)
    for k, count in enumerate((4, 2)):
        column(objs, "Crates Behind The Barn %d" % (k + 1), barn.right + GAP + STONE / 2 + (STONE + GAP) * k,
               GROUND_TOP, count, "FarmitemCrate")
    return weathered(objs)


LEVELS = {6: level6, 7: level7, 8: level8, 9: level9, 10: level10}
