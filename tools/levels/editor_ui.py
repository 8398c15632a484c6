#!/usr/bin/env python3
"""Writes the level editor's scene (assets/scenes/Editor.json) and the "My levels" page of the level selection.

menus.py calls these. Every control is at least 130 canvas units square: on a phone held sideways (844x390)
the canvas shows about 2120 x 980 units on 844 x 390 pixels, so 130 units are 52 pixels, above the 48 dp a
fingertip needs. The editor's world pieces are drawn by the LevelEditor behaviour; the palette's tiles are
made at run time from the pieces the game offers.
"""
from make_levels import (CREAM, GROUND_DEEP, GROUND_DEEP_COLOR, INK, TILE_OVERLAP, WORLDS, back_key, button, panel,
                         portrait, rect, shadow, stretch, text, write)

WORLD_KEYS = ["meadow", "orchard", "sunset", "night", "snow"]  # EditorWorlds() order
# In the order of the game's EditorWorlds() and EditorVegetables(): the buttons pass their index.
VEGETABLES = [("Tomato", "tomato"), ("Cucumber", "cucumber"), ("Pepper", "pepper"), ("Potato", "potato"),
              ("CherryTomato", "cherry_tomato"), ("Pomegranate", "pomegranate")]
CLICK = "audio/button_click.wav"
TOOL = 130  # a tool button's side, canvas units


def with_id(obj, oid):
    obj["id"] = oid
    return obj


def calls(obj, *targets):
    for c in obj["components"]:
        if c["type"] == "Button":
            c["onClick"] = [dict(zip(("target", "call", "arg"), t)) for t in targets] + [
                {"target": "#sounds", "call": "ButtonSoundManager.PlayButtonClickSound"}]
    return obj


def corner(obj, anchor, pos, pivot=None):
    r = obj["components"][0]
    r["anchorMin"] = r["anchorMax"] = list(anchor)
    r["pivot"] = list(pivot if pivot else anchor)
    r["anchoredPosition"] = list(pos)
    return obj


def tool(name, oid, icon, call, arg=None, sprite="sprites/button_round.svg"):
    t = (("#editor", "LevelEditor." + call, arg) if arg is not None else ("#editor", "LevelEditor." + call))
    return calls(with_id(button(name, (0, 0), (TOOL, TOOL), sprite, icon=icon), oid), t)


def word_button(name, oid, entry, call, sprite, width=240, font=36):
    return calls(with_id(button(name, (0, 0), (width, TOOL), sprite, entry=entry, font=font), oid),
                 ("#editor", "LevelEditor." + call))


def row(name, children, anchor, pos, step, portrait_at=None):
    """A bar of controls side by side from its pivot corner."""
    width = step * len(children)
    for i, c in enumerate(children):
        r = c["components"][0]
        r["anchorMin"] = r["anchorMax"] = [0, 0.5]
        r["pivot"] = [0, 0.5]
        r["anchoredPosition"] = [i * step, 0]
    bar = {"name": name, "components": [rect(pos, (width - (step - children[0]["components"][0]["sizeDelta"][0]),
                                                   TOOL), anchor, anchor)], "children": children}
    if portrait_at:
        portrait(bar, portrait_at[1], bar["components"][0]["sizeDelta"], portrait_at[0], portrait_at[0])
    return bar


def column(name, children, anchor, pos, step):
    height = step * (len(children) - 1) + TOOL
    for i, c in enumerate(children):
        r = c["components"][0]
        r["anchorMin"] = r["anchorMax"] = [0.5, 1]
        r["pivot"] = [0.5, 1]
        r["anchoredPosition"] = [0, -i * step]
    return {"name": name, "components": [rect(pos, (TOOL, height), anchor, (anchor[0], 0.5))], "children": children}


def close_button(pos, call, entry=("UI", "Close"), sprite="sprites/button_orange.svg", width=300, oid=None):
    b = calls(button("CloseButton", pos, (width, TOOL), sprite, entry=entry, font=38), ("#editor", "LevelEditor." + call))
    return with_id(b, oid) if oid else b


def editor_panel(oid, title, children, size):
    p = with_id(panel(oid[0].upper() + oid[1:], title, children, size=size, title_font=56), oid)
    p["active"] = False
    return p


def backdrop_panel():
    buttons = []
    for i, w in enumerate(WORLD_KEYS):
        x = -280 + 280 * (i % 3)
        y = 10 - 160 * (i // 3)
        b = button("World" + w.title(), (x, y), (260, 140), "sprites/button_green.svg", entry=("UI", "World" + w.title()),
                   font=36)
        buttons.append(calls(with_id(b, "world" + w.title()), ("#editor", "LevelEditor.SetWorld", i)))
    return editor_panel("backdropPanel", ("UI", "Backdrop"),
                        buttons + [close_button((280, -150), "ClosePanels", width=260)], (960, 600))


def vegetable_icon(sprite, size):
    return {"name": "Icon", "components": [rect((0, 0), (size * 0.7, size * 0.7)),
                                           {"type": "Image", "sprite": "sprites/%s.svg" % sprite, "raycastTarget": False,
                                            "preserveAspect": True}]}


def queue_panel():
    slots = []
    for i in range(8):
        b = {"id": "queueSlot%d" % i, "name": "Slot%d" % i, "components": [
            rect((-210 + 140 * (i % 4), 175 - 135 * (i // 4)), (TOOL, TOOL)),
            {"type": "Image", "sprite": "sprites/NormalButton.svg"},
            {"type": "Button"}], "children": [vegetable_icon("tomato", 110)]}
        b["children"][0]["id"] = "queueSlot%dIcon" % i
        slots.append(calls(b, ("#editor", "LevelEditor.RemoveVegetable", i)))
    adds = []
    for i, (kind, sprite) in enumerate(VEGETABLES):
        b = {"id": "addVegetable%d" % i, "name": "Add" + kind, "components": [
            rect((-350 + 140 * i, -175), (TOOL, TOOL)), {"type": "Image", "sprite": "sprites/button_round.svg"},
            {"type": "Button"}], "children": [vegetable_icon(sprite, TOOL)]}
        adds.append(calls(b, ("#editor", "LevelEditor.AddVegetable", i)))
    return editor_panel("queuePanel", ("UI", "Vegetables"), slots + [
        text("Hint", (0, -70), (880, 56), 30, "", ("UI", "QueueHint"), INK),
    ] + adds + [close_button((0, -320), "ClosePanels")], (960, 880))


def more_panel():
    items = []
    for i, (name, oid, entry, call, sprite) in enumerate([
            ("ExportButton", "exportButton", "Export", "Export", "sprites/button_green.svg"),
            ("ImportButton", "importButton", "Import", "Import", "sprites/button_green.svg"),
            ("ShareButton", "shareButton", "Share", "Share", "sprites/button_orange.svg")]):
        b = button(name, (0, 130 - 150 * i), (520, TOOL), sprite, entry=("UI", entry), font=40)
        items.append(calls(with_id(b, oid), ("#editor", "LevelEditor." + call)))
    return editor_panel("morePanel", ("UI", "More"), items + [close_button((0, -320), "ClosePanels")], (760, 860))


def prove_panel():
    bar = {"name": "ProgressBar", "components": [rect((0, 0), (700, 70)), {"type": "Image", "sprite": "sprites/score_bar_bg.svg"}],
           "children": [{"name": "Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                          "sizeDelta": [-20, -20]}],
                         "children": [{"id": "proveFill", "name": "Fill", "components": [
                             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                              "sizeDelta": [0, 0]},
                             {"type": "Image", "sprite": "sprites/score_bar_fill.svg", "raycastTarget": False}]}]}]}
    return editor_panel("provePanel", ("UI", "Proving"), [
        with_id(text("Stage", (0, 100), (800, 70), 38, ""), "proveStage"),
        bar,
        close_button((0, -180), "CancelProve", ("UI", "Cancel"), "sprites/button_red.svg", oid="proveCancel"),
    ], (900, 640))


def result_panel():
    return editor_panel("resultPanel", ("UI", "Prove"), [
        with_id(text("Verdict", (0, 110), (820, 90), 42, "", bold=True), "resultVerdict"),
        with_id(text("Details", (0, 10), (820, 90), 34, ""), "resultDetails"),
        calls(with_id(button("WatchButton", (-170, -180), (300, TOOL), "sprites/button_green.svg", entry=("UI", "Watch"),
                             font=40), "resultWatch"), ("#editor", "LevelEditor.WatchReplay")),
        close_button((170, -180), "ClosePanels", oid="resultClose"),
    ], (900, 640))


def unsaved_panel():
    return editor_panel("unsavedPanel", ("UI", "UnsavedChanges"), [
        calls(with_id(button("SaveButton", (-280, -150), (260, TOOL), "sprites/button_green.svg", entry=("UI", "Save"),
                             font=38), "unsavedSave"), ("#editor", "LevelEditor.SaveAndLeave")),
        calls(with_id(button("DiscardButton", (0, -150), (260, TOOL), "sprites/button_red.svg", entry=("UI", "Discard"),
                             font=38), "unsavedDiscard"), ("#editor", "LevelEditor.LeaveWithoutSaving")),
        close_button((280, -150), "ClosePanels", ("UI", "Cancel"), width=260, oid="unsavedCancel"),
    ], (900, 560))


def backdrop_world(world="meadow"):
    """The editor's view of a level's world: sky, hills, ground and the slingshot, without any physics. The
    LevelEditor swaps the sprites when the player picks another world."""
    suffix, sky_top = WORLDS[world]
    objs = [{"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [8, 1, -10], "components": [
        {"type": "Camera", "orthographicSize": 6.5, "backgroundColor": sky_top},
        {"type": "CameraPinchToZoom"}],
        "children": [{"id": "sky", "name": "Sky", "position": [0, 0, 10], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/sky%s.svg" % suffix, "size": [19.4, 10.9],
             "sortingLayerName": "Background", "sortingOrder": -10}, {"type": "BackdropFit"}]}]}]
    for i, x in enumerate([-32.48, -12, 8.48, 28.96, 49.44]):
        objs.append({"id": "hillsFar%d" % i, "name": "HillsFar%d" % i, "position": [x, -2.2], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/hills_far%s.svg" % suffix, "size": [20.48 + TILE_OVERLAP, 5.12],
             "sortingLayerName": "Background", "sortingOrder": -8}]})
    for i, x in enumerate([-26.48, -6, 14.48, 34.96, 55.44]):
        objs.append({"id": "hillsNear%d" % i, "name": "HillsNear%d" % i, "position": [x, -2.9], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/hills_near%s.svg" % suffix, "size": [20.48 + TILE_OVERLAP, 5.12],
             "sortingLayerName": "Background", "sortingOrder": -6}]})
    tiles = [{"id": "groundTile%d" % i, "name": "Tile%d" % i, "position": [x - 8, -0.42], "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/ground%s.svg" % suffix, "size": [10.24 + TILE_OVERLAP, 2.56],
         "sortingLayerName": "Background", "sortingOrder": -2}]}
        for i, x in enumerate([-25.6 + 10.24 * k for k in range(-3, 10)])]
    objs.append({"name": "Ground", "position": [8, -4.6], "children": tiles + [
        {"id": "groundDeep", "name": "Deep", "position": [0, -0.42 - 1.28 + TILE_OVERLAP - GROUND_DEEP / 2], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/ground_deep.svg", "size": [140, GROUND_DEEP],
             "color": GROUND_DEEP_COLOR[world], "sortingLayerName": "Background", "sortingOrder": -3}]}]})
    objs.append({"name": "Slingshot", "position": [-5, -2.72], "children": [
        {"name": "Back", "components": [{"type": "SpriteRenderer", "sprite": "sprites/slingshot_back.svg",
                                         "size": [0.9, 2.6], "sortingOrder": 1}]},
        {"name": "Front", "components": [{"type": "SpriteRenderer", "sprite": "sprites/slingshot_front.svg",
                                          "size": [0.9, 2.6], "sortingOrder": 4}]}]})
    return objs


def editor_scene():
    top_left = row("TopLeft", [
        tool("BackButton", "backButton", "sprites/icon_back.svg", "Back", sprite="sprites/button_red.svg"),
        tool("UndoButton", "undoButton", "sprites/icon_undo.svg", "Undo"),
        tool("RedoButton", "redoButton", "sprites/icon_redo.svg", "Redo"),
        tool("GridButton", "gridButton", "sprites/icon_grid.svg", "ToggleGrid"),
    ], (0, 1), (24, -24), 145)
    grid_check = {"id": "gridCheck", "name": "Check", "components": [
        rect((44, -44), (56, 56)), {"type": "Image", "sprite": "sprites/icon_check.svg", "raycastTarget": False}]}
    top_left["children"][3]["children"].append(grid_check)
    top_right = row("TopRight", [
        word_button("SaveButton", "saveButton", ("UI", "Save"), "Save", "sprites/button_green.svg"),
        word_button("PlayButton", "playButton", ("UI", "Play"), "Play", "sprites/button_green.svg"),
        word_button("ProveButton", "proveButton", ("UI", "Prove"), "Prove", "sprites/button_orange.svg"),
        word_button("FinishButton", "finishButton", ("UI", "Finish"), "Finish", "sprites/button_orange.svg"),
    ], (1, 1), (-24, -24), 245, portrait_at=((0.5, 1), (0, -175)))
    left = column("Selection", [
        tool("DeleteButton", "deleteButton", "sprites/icon_delete.svg", "DeleteSelected", sprite="sprites/button_red.svg"),
        tool("DuplicateButton", "duplicateButton", "sprites/icon_duplicate.svg", "DuplicateSelected"),
    ], (0, 0.5), (24 + TOOL / 2, 40), 150)
    right = column("Level", [
        tool("BackdropButton", "backdropButton", "sprites/icon_home.svg", "OpenBackdrop"),
        tool("QueueButton", "queueButton", "sprites/tomato.svg", "OpenQueue"),
        tool("MoreButton", "moreButton", "sprites/icon_settings.svg", "OpenMore"),
    ], (1, 0.5), (-24 - TOOL / 2, 40), 150)
    for c in left["children"] + right["children"]:
        c["components"][0]["sizeDelta"] = [TOOL, TOOL]
    # The palette: a strip along the bottom with its tiles (made at run time) and two arrows that scroll it.
    palette = {"id": "palette", "name": "Palette", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
         "anchoredPosition": [0, 0], "sizeDelta": [0, 190]},
        {"type": "Image", "sprite": None, "color": [0.17, 0.13, 0.09, 0.55]}], "children": [
        {"id": "paletteContent", "name": "Content", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
             "anchoredPosition": [170, 0], "sizeDelta": [100, 160]}]},
        corner(calls(with_id(button("ScrollLeft", (0, 0), (TOOL, 160), "sprites/button_orange.svg",
                                    icon="sprites/icon_next.svg"), "paletteLeft"), ("#editor", "LevelEditor.ScrollPalette", -1)),
               (0, 0.5), (15, 0)),
        corner(calls(with_id(button("ScrollRight", (0, 0), (TOOL, 160), "sprites/button_orange.svg",
                                    icon="sprites/icon_next.svg"), "paletteRight"), ("#editor", "LevelEditor.ScrollPalette", 1)),
               (1, 0.5), (-15, 0)),
    ]}
    palette["children"][1]["children"][0]["components"][0]["anchoredPosition"] = [0, 4]
    palette["children"][1]["scale"] = [-1, 1, 1]
    palette["children"][1]["components"][0]["pivot"] = [1, 0.5]
    handle = {"id": "rotateHandle", "name": "RotateHandle", "active": False, "components": [
        rect((0, 0), (TOOL, TOOL), (0, 0), (0.5, 0.5)), {"type": "Image", "sprite": "sprites/button_round.svg"}],
        "children": [{"name": "Icon", "components": [rect((0, 0), (84, 84)),
                                                     {"type": "Image", "sprite": "sprites/icon_rotate.svg",
                                                      "raycastTarget": False}]}]}
    status = with_id(shadow(text("Status", (0, -190), (1000, 70), 40, "", color=CREAM, anchor=(0.5, 1), bold=True)),
                     "status")
    portrait(status, (0, -330), (940, 70), (0.5, 1), (0.5, 0.5))
    panels = [backdrop_panel(), queue_panel(), more_panel(), prove_panel(), result_panel(), unsaved_panel()]
    canvas = {"id": "canvas", "name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 10}],
        "children": [handle, palette, top_left, top_right, left, right, status] + panels}
    editor = {"id": "editor", "name": "LevelEditor", "components": [{
        "type": "LevelEditor", "piecesRoot": "#pieces", "palette": "#palette", "paletteContent": "#paletteContent",
        "rotateHandle": "#rotateHandle", "status": "#status",
        "undoButton": "#undoButton", "redoButton": "#redoButton", "gridCheck": "#gridCheck",
        "deleteButton": "#deleteButton", "duplicateButton": "#duplicateButton",
        "proveButton": "#proveButton", "finishButton": "#finishButton", "shareButton": "#shareButton", "queueButtonIcon": "#queueButton/Icon",
        "backdropPanel": "#backdropPanel", "queuePanel": "#queuePanel", "morePanel": "#morePanel",
        "provePanel": "#provePanel", "resultPanel": "#resultPanel", "unsavedPanel": "#unsavedPanel",
        "proveStage": "#proveStage", "proveFill": "#proveFill", "resultVerdict": "#resultVerdict",
        "resultDetails": "#resultDetails", "resultWatch": "#resultWatch",
        "queueSlots": ["#queueSlot%d" % i for i in range(8)],
        "queueIcons": ["#queueSlot%dIcon" % i for i in range(8)],
        "worldButtons": ["#world" + w.title() for w in WORLD_KEYS],
        "sky": "#sky", "hillsFar": ["#hillsFar%d" % i for i in range(5)],
        "hillsNear": ["#hillsNear%d" % i for i in range(5)],
        "groundTiles": ["#groundTile%d" % i for i in range(13)], "groundDeep": "#groundDeep"}]}
    objs = backdrop_world() + [
        {"id": "pieces", "name": "Pieces"},
        {"id": "music", "name": "Music", "components": [
            {"type": "AudioSource", "clip": "audio/music_menu.wav", "loop": True, "volume": 0.5, "music": True}]},
        {"id": "sounds", "name": "ButtonSounds", "components": [
            {"type": "AudioSource", "playOnAwake": False}, {"type": "ButtonSoundManager", "buttonClickSound": CLICK}]},
        editor, canvas,
        # Back closes the open panel (a running proof is cancelled), then asks before leaving.
        back_key(["#unsavedCancel", "#proveCancel", "#resultClose", "#backdropPanel/Panel/CloseButton",
                  "#queuePanel/Panel/CloseButton", "#morePanel/Panel/CloseButton", "#backButton"]),
    ]
    write("scenes/Editor.json", {"objects": objs})


# ---------- "My levels" in the level selection ----------

ROWS_PER_PAGE = 3


def my_levels_panel(menu_sounds="#sounds"):
    """The player's own levels, three to a page: each row's name, a finished mark, and play, edit, export and
    delete. Returns the panel and the button that opens it."""
    def act(obj, call, arg=None):
        c = [{"target": "#myLevels", "call": "MyLevelsPage." + call}]
        if arg is not None:
            c[0]["arg"] = arg
        c.append({"target": menu_sounds, "call": "ButtonSoundManager.PlayButtonClickSound"})
        for comp in obj["components"]:
            if comp["type"] == "Button":
                comp["onClick"] = c
        return obj

    rows = []
    for i in range(ROWS_PER_PAGE):
        y = 200 - 150 * i
        r = {"id": "myRow%d" % i, "name": "Row%d" % i, "components": [rect((0, y), (880, 140))], "children": [
            with_id(text("Name", (-290, 0), (240, 120), 34, "", align="MiddleLeft", bold=True), "myRow%dName" % i),
            with_id({"name": "Finished", "components": [rect((-130, 0), (56, 56)),
                                                        {"type": "Image", "sprite": "sprites/icon_check.svg",
                                                         "raycastTarget": False}]}, "myRow%dFinished" % i)]}
        for k, (name, icon, sprite, call) in enumerate([
                ("PlayButton", "sprites/icon_play.svg", "sprites/button_green.svg", "PlayRow"),
                ("EditButton", "sprites/icon_edit.svg", "sprites/button_round.svg", "EditRow"),
                ("ExportButton", "sprites/icon_export.svg", "sprites/button_round.svg", "ExportRow"),
                ("DeleteButton", "sprites/icon_delete.svg", "sprites/button_red.svg", "DeleteRow")]):
            b = act(button(name, (-35 + 132 * k, 0), (TOOL, TOOL), sprite, icon=icon), call, i)
            r["children"].append(b)
        rows.append(r)
    nav = [
        with_id(act(button("PreviousPage", (-330, -340), (TOOL, TOOL), "sprites/button_round.svg",
                           icon="sprites/icon_next.svg"), "PreviousPage"), "myPrev"),
        with_id(text("PageText", (-200, -340), (110, 70), 36, "", color=INK, bold=True), "myPageText"),
        with_id(act(button("NextPage", (-70, -340), (TOOL, TOOL), "sprites/button_round.svg",
                           icon="sprites/icon_next.svg"), "NextPage"), "myNext"),
        with_id(act(button("ImportButton", (90, -340), (TOOL, TOOL), "sprites/button_green.svg",
                           icon="sprites/icon_import.svg"), "Import"), "myImport"),
        with_id(act(button("CloseButton", (290, -340), (240, TOOL), "sprites/button_orange.svg", entry=("UI", "Close"),
                           font=38), "Close"), "myClose"),
    ]
    nav[0]["scale"] = [-1, 1, 1]
    empty = with_id(text("Empty", (0, 60), (800, 200), 40, "", ("UI", "NoLevelsYet"), INK), "myEmpty")
    status = with_id(text("Status", (0, -205), (860, 60), 30, "", color=INK), "myStatus")
    p = with_id(panel("MyLevelsPanel", ("UI", "MyLevels"), rows + [empty, status] + nav, size=(960, 920),
                      title_font=56), "myLevelsPanel")
    p["children"][0]["children"][0]["components"][0]["anchoredPosition"] = [0, 355]
    p["children"][0]["children"][0]["components"][0]["sizeDelta"] = [800, 110]
    p["active"] = False
    confirm = with_id(panel("DeleteConfirmPanel", ("UI", "DeleteLevelConfirm"), [
        with_id(act(button("YesButton", (-170, -150), (280, TOOL), "sprites/button_red.svg", entry=("UI", "Yes"),
                           font=40), "ConfirmDelete"), "myDeleteYes"),
        with_id(act(button("NoButton", (170, -150), (280, TOOL), "sprites/button_green.svg", entry=("UI", "No"),
                           font=40), "CancelDelete"), "myDeleteNo"),
    ], size=(820, 520), title_font=52), "myDeleteConfirm")
    confirm["active"] = False
    page = {"id": "myLevels", "name": "MyLevelsPage", "components": [{
        "type": "MyLevelsPage", "panel": "#myLevelsPanel", "deleteConfirm": "#myDeleteConfirm",
        "rows": ["#myRow%d" % i for i in range(ROWS_PER_PAGE)],
        "rowNames": ["#myRow%dName" % i for i in range(ROWS_PER_PAGE)],
        "rowFinished": ["#myRow%dFinished" % i for i in range(ROWS_PER_PAGE)],
        "previousButton": "#myPrev", "nextButton": "#myNext", "pageText": "#myPageText",
        "pageLocalizedString": "UI/PageNumber", "emptyText": "#myEmpty", "status": "#myStatus"}]}
    opener = with_id(act(button("MyLevelsButton", (-40, 40), (320, TOOL), "sprites/button_green.svg",
                                entry=("UI", "MyLevels"), font=38, anchor=(1, 0)), "Open"), "myLevelsButton")
    opener["components"][0]["pivot"] = [1, 0]
    portrait(opener, (0, -580), (320, TOOL), (0.5, 0.5), (0.5, 0.5))  # under Back on an upright phone
    return page, p, confirm, opener
