"""World 2, the orchard: Levels 6 to 10."""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, keep_in_view, place, portal_pair, star, stone_wall, swing,
                         waypoint)  # noqa: F401

# Heights of the orchard's pieces, from their colliders in the templates.
PLANK = 0.25        # wood or ice plank lying flat; standing on end it is 2.0 tall
STONE = 0.8
CRATE = 0.8
HAY = 0.75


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
    """Piles a long line of vegetables into a heap behind the slingshot, the next one to throw on top and
    in view. They wait kinematic, so the heap holds."""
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


def quick_star(objs):
    """The star looks for its chance every second or two, so that it is there for the throw right after the
    one that earned it."""
    controller = next(o for o in objs if o["name"] == "Star")["components"][0]
    controller.update({"minSpawnTime": 1.0, "maxSpawnTime": 2.0})


def level6():
    objs = common(6, 7, ["Tomato"] * 7, world="orchard")
    # The pigs hide in a stone cellar that no throw can get into: walls on both sides, a roof over it. The
    # blue portal out in the open sends a tomato out of the orange one inside, down onto the pigs; how hard
    # it went in decides how far it gets.
    stone_wall(objs, "Cellar Wall Left", 5.6, 5)
    stone_wall(objs, "Cellar Wall Right", 10.4, 5)
    keep_in_view(objs, named(objs[-1], "cellarRight"))
    stone_beam(objs, "Cellar Roof", 5.2, GROUND_TOP + 5 * STONE, 7)
    portal_pair(objs, (0.6, 1.4), (6.6, -0.9), -40, blue_exit=(-1, 0))
    place(objs, "FarmitemCrate", "Crate", 7.4, GROUND_TOP + CRATE / 2)
    place(objs, "Pig", "Pig On Crate", 7.4, GROUND_TOP + CRATE + PIG_BOTTOM)
    place(objs, "Pig", "Pig On The Floor", 8.25, GROUND_TOP + PIG_BOTTOM)
    place(objs, "FarmitemCrate", "Crate Low", 9.2, GROUND_TOP + CRATE / 2)
    place(objs, "FarmitemCrate", "Crate High", 9.2, GROUND_TOP + CRATE * 1.5)
    place(objs, "Pig", "Pig On Crates", 9.2, GROUND_TOP + 2 * CRATE + PIG_BOTTOM)
    apple_tree(objs, "Apple Tree", 12.6)
    background_figures(objs, (18.0, 3.8), (-2.0, 4.4), (2.5, GROUND_TOP + 0.33), (4.5, GROUND_TOP + 0.33))
    return objs


def level7():
    objs = common(7, 7, ["Tomato"] * 7, world="orchard")
    # An ice rack against the cold store's wall: each ice shelf rests on a stone bracket at the back and an
    # ice post at the front, a pig on it against the wall. Ice is light and slippery, so a knocked post lets
    # its shelf, and the pig, slide off.
    stone_wall(objs, "Cold Store Wall", 9.8, 6)
    keep_in_view(objs, named(objs[-1], "coldStoreWall"))
    wall_face = 9.4
    shelf_bottom = GROUND_TOP
    for k in range(2):
        shelf_bottom += 2.0  # an ice post standing on end is 2.0 tall
        # The bracket sits a hair lower than the post, so that the shelf leans, if at all, to the wall.
        stone_beam(objs, "Bracket %d" % (k + 1), wall_face - STONE, shelf_bottom - STONE - 0.01, 1)
        place(objs, "BrickIce", "Ice Post %d" % (k + 1), 7.6, shelf_bottom - 1.0, 90)
        place(objs, "BrickIce", "Ice Shelf %d" % (k + 1), wall_face - 1.01, shelf_bottom + PLANK / 2)
        place(objs, "Pig", "Pig On Shelf %d" % (k + 1), wall_face - 0.36, shelf_bottom + PLANK + PIG_BOTTOM)
        shelf_bottom += PLANK
    place(objs, "Pig", "Pig Under The Rack", 8.15, GROUND_TOP + PIG_BOTTOM)
    return objs


def level8():
    objs = common(8, 7, ["Potato"] * 12, world="orchard")
    harvest_heap(objs)
    # Two stone chimneys, each with a pig on a crate at the bottom: a steep lob may drop in off the taller
    # back wall, but a potato tapped over the gap stops dead and falls straight down onto the pig.
    for name, x, blocks in (("Near", 4.6, 5), ("Far", 8.6, 6)):
        stone_wall(objs, "Chimney %s Front" % name, x, blocks)
        stone_wall(objs, "Chimney %s Back" % name, x + 1.8, blocks + 1)
        keep_in_view(objs, named(objs[-1], "chimney%sBack" % name))
        place(objs, "FarmitemCrate", "Crate In %s Chimney" % name, x + 0.9, GROUND_TOP + CRATE / 2)
        place(objs, "Pig", "Pig In %s Chimney" % name, x + 0.9, GROUND_TOP + CRATE + PIG_BOTTOM)
    apple_tree(objs, "Apple Tree", 12.4)
    return objs


def level9():
    objs = common(9, 7, ["Tomato"] * 12, world="orchard")
    harvest_heap(objs)
    # A crate hangs from the apple tree's bough just in front of a picking walkway of planks on crates: five
    # pigs in a row on it, two beneath, three in the grass by a hay bale. A low throw that knocks the crate
    # sends it through the row; once the pigs have paid enough, a star shows up over the walkway for the
    # next throw.
    tree = apple_tree(objs, "Apple Tree", 3.2)
    tip_x, tip_y = bough_tip(tree)
    place(objs, "Swing", "Swing", tip_x, tip_y - 0.76)
    deck = GROUND_TOP + CRATE + PLANK
    for k, x in enumerate((6.0, 7.8, 9.6)):
        place(objs, "FarmitemCrate", "Walkway Crate %d" % (k + 1), x, GROUND_TOP + CRATE / 2)
    # A hair apart where they meet over the middle crate, so that neither pushes the other.
    place(objs, "BrickWood", "Walkway Plank Left", 6.88, deck - PLANK / 2)
    place(objs, "BrickWood", "Walkway Plank Right", 8.92, deck - PLANK / 2)
    for k, x in enumerate((6.2, 6.95, 7.7, 8.6, 9.4)):  # none over the seam
        place(objs, "Pig", "Pig On The Walkway %d" % (k + 1), x, deck + PIG_BOTTOM)
    for k, x in enumerate((6.9, 8.7)):
        place(objs, "Pig", "Pig Under The Walkway %d" % (k + 1), x, GROUND_TOP + PIG_BOTTOM)
    for k, x in enumerate((10.4, 12.2)):
        place(objs, "Pig", "Pig In The Grass %d" % (k + 1), x, GROUND_TOP + PIG_BOTTOM)
    place(objs, "FarmitemHayBale", "Hay Bale", 11.3, GROUND_TOP + HAY / 2)
    place(objs, "Pig", "Pig On The Hay", 11.3, GROUND_TOP + HAY + PIG_BOTTOM)
    star(objs, (7.0, -1.0), (9.0, 0.2))
    quick_star(objs)
    apple_tree(objs, "Far Apple Tree", 13.2)
    return objs


def level10():
    vegetables = ["Tomato", "Tomato", "Potato"] + ["Tomato", "Potato"] * 7 + ["Tomato"]
    objs = common(10, 7, vegetables, world="orchard")
    harvest_heap(objs)
    # The orchard's harvest: everything the orchard taught at once. A swing beside an ice table of pigs, a
    # sealed stone vault of pigs that only the portals reach with a wooden house on its roof, and a
    # chimney for the potato; the star shows up on the way to the blue portal once the pigs have paid.
    tree = apple_tree(objs, "Apple Tree", 0.6)
    tip_x, tip_y = bough_tip(tree)
    place(objs, "Swing", "Swing", tip_x, tip_y - 0.76)
    place(objs, "FarmitemCrate", "Table Crate Left", 3.7, GROUND_TOP + CRATE / 2)
    place(objs, "FarmitemCrate", "Table Crate Right", 5.5, GROUND_TOP + CRATE / 2)
    place(objs, "BrickIce", "Ice Table", 4.6, GROUND_TOP + CRATE + PLANK / 2)
    for k, x in enumerate((4.2, 5.0)):
        place(objs, "Pig", "Pig On The Ice Table %d" % (k + 1), x, GROUND_TOP + CRATE + PLANK + PIG_BOTTOM)
    place(objs, "Pig", "Pig Under The Ice Table", 4.6, GROUND_TOP + PIG_BOTTOM)

    stone_wall(objs, "Vault Wall Left", 6.8, 3)
    stone_wall(objs, "Vault Wall Right", 10.0, 3)
    stone_beam(objs, "Vault Roof", 6.4, GROUND_TOP + 3 * STONE, 5)
    portal_pair(objs, (1.6, 2.3), (7.8, -2.2), -20, blue_exit=(-1, 0))
    for k, x in enumerate((7.65, 8.4, 9.15)):
        place(objs, "Pig", "Pig In The Vault %d" % (k + 1), x, GROUND_TOP + PIG_BOTTOM)
    roof = GROUND_TOP + 4 * STONE
    place(objs, "BrickWood", "House Post Left", 7.5, roof + 1.0, 90)
    place(objs, "BrickWood", "House Post Right", 9.3, roof + 1.0, 90)
    place(objs, "BrickIce", "House Ice Roof", 8.4, roof + 2.0 + PLANK / 2)
    place(objs, "Pig", "Pig In The House", 8.4, roof + PIG_BOTTOM)
    place(objs, "Pig", "Pig On The House", 8.4, roof + 2.0 + PLANK + PIG_BOTTOM)
    for side, x in (("Left", 6.9), ("Right", 9.9)):
        place(objs, "Pig", "Pig On The Vault %s" % side, x, roof + PIG_BOTTOM)

    stone_wall(objs, "Chimney Front", 11.4, 4)
    place(objs, "Pig", "Pig On The Chimney", 11.4, GROUND_TOP + 4 * STONE + PIG_BOTTOM)
    stone_wall(objs, "Chimney Back", 13.2, 5)
    keep_in_view(objs, named(objs[-1], "chimneyBack"))
    for k in range(2):
        place(objs, "FarmitemCrate", "Chimney Crate %d" % (k + 1), 12.3, GROUND_TOP + CRATE * (k + 0.5))
    place(objs, "Pig", "Pig In The Chimney", 12.3, GROUND_TOP + 2 * CRATE + PIG_BOTTOM)
    star(objs, (-0.5, 1.2), (1.0, 2.0))
    quick_star(objs)
    background_figures(objs, (18.0, 4.2), (-3.0, 4.6), (-1.5, GROUND_TOP + 0.33), (-3.5, GROUND_TOP + 0.33))
    return objs


LEVELS = {6: level6, 7: level7, 8: level8, 9: level9, 10: level10}
