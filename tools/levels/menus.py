#!/usr/bin/env python3
"""Writes the menu scenes into assets/: the main menu, the level selection, the shop's frame, and the
settings panel that the main menu and the levels' pause menu share.

make_levels.py calls write_menus(); the interface building blocks come from there. Every visible text
is a string-table entry. Layouts keep to the middle 980 x 980 canvas units, which every screen shape
shows (a phone held upright sees about 980 x 2120 of the 1920 x 1080 reference, held sideways 2120 x 980).
"""
import json
import os

import editor_ui
from make_levels import CREAM, INK, ROOT, back_key, button, click, on_click, panel, rect, shadow, stretch, text, write

LEVELS_PER_PAGE = 10
CLICK = "audio/button_click.wav"
# The eight language buttons, in LanguageType order, each labelled in its own language.
LANGUAGES = ["Turkish", "English", "Chinese", "Spanish", "French", "German", "Portuguese", "Russian"]


def calls(obj, *targets):
    """Sets a button's click listeners: (target, call) or (target, call, arg) tuples, in order."""
    for c in obj["components"]:
        if c["type"] == "Button":
            c["onClick"] = [dict(zip(("target", "call", "arg"), t)) for t in targets]
    return obj


def with_id(obj, oid):
    obj["id"] = oid
    return obj


def sound(target_calls):
    """Adds the click sound of the screen's ButtonSoundManager to a list of calls."""
    return list(target_calls) + [("#sounds", "ButtonSoundManager.PlayButtonClickSound")]


def level_count():
    with open(os.path.join(ROOT, "build.json"), encoding="utf-8") as f:
        scenes = json.load(f)["scenes"]
    return sum(1 for s in scenes if s.startswith("Level "))


def world_backdrop():
    return [{"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
                {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#4aa8e8"}]},
            # Wide enough for a phone held sideways (about 21:9).
            {"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "sprites/sky.svg", "size": [25.2, 10.9],
                                            "sortingLayerName": "Background", "sortingOrder": -10},
                                           {"type": "BackdropFit"}]}] + [
            {"name": "Hills%d" % i, "position": [x, -2.9], "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/hills_near.svg", "sortingLayerName": "Background",
                 "sortingOrder": -6}]} for i, x in enumerate([-20.48, 0, 20.48])] + [
            {"id": "music", "name": "Music", "components": [
                {"type": "AudioSource", "clip": "audio/music_menu.wav", "loop": True, "volume": 0.6, "music": True}]},
            {"id": "sounds", "name": "ButtonSounds", "components": [
                {"type": "AudioSource", "playOnAwake": False}, {"type": "ButtonSoundManager", "buttonClickSound": CLICK}]}]


def canvas(children, oid="canvas"):
    return {"id": oid, "name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}], "children": children}


def icon_button(name, pos, icon, entry, size=150, anchor=(0.5, 0.5), sprite="sprites/button_round.svg"):
    """A round icon button with its caption under it."""
    b = button(name, pos, (size, size), sprite, icon=icon, anchor=anchor)
    b["children"].append(shadow(text("Caption", (0, -size / 2 - 32), (196, 56), 28, "", entry, CREAM, bold=True)))
    return b


def lock_icon(size):
    return {"name": "Lock", "components": [rect((size * 0.32, size * 0.32), (size * 0.55, size * 0.55)),
                                           {"type": "Image", "sprite": "sprites/icon_lock.svg", "raycastTarget": False}]}


def coin_and_score_labels(coin_id, score_id):
    return [
        {"name": "CoinIcon", "components": [rect((-330, -40), (70, 70), (1, 1), (1, 1)),
                                            {"type": "Image", "sprite": "sprites/coin.svg"}]},
        with_id(shadow(text("CoinText", (-40, -40), (280, 70), 40, "", color=CREAM, align="MiddleLeft", anchor=(1, 1),
                            pivot=(1, 1), bold=True)), coin_id),
        with_id(shadow(text("TotalScoreText", (40, -40), (520, 70), 40, "", color=CREAM, align="MiddleLeft",
                            anchor=(0, 1), pivot=(0, 1), bold=True)), score_id),
    ]


# ---------- the settings panel (main menu and pause menu) ----------

def volume_slider(oid, pos):
    """A 0..1 volume slider: a bar filling up to a round handle, tall enough for a thumb."""
    return {"id": oid, "name": oid[0].upper() + oid[1:] + "Slider", "components": [
        rect(pos, (230, 64)), {"type": "Image", "sprite": "sprites/score_bar_bg.svg"},
        {"type": "Slider", "fillRect": "#%sFill" % oid, "handleRect": "#%sHandle" % oid}],
        "children": [
            {"name": "Fill Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                  "sizeDelta": [-16, -20]}],
             "children": [{"id": oid + "Fill", "name": "Fill", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                 {"type": "Image", "sprite": "sprites/score_bar_fill.svg", "raycastTarget": False}]}]},
            {"name": "Handle Slide Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                          "anchorMax": [1, 1], "sizeDelta": [-48, 0]}],
             "children": [{"id": oid + "Handle", "name": "Handle", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [48, 8]},
                 {"type": "Image", "sprite": "sprites/button_round.svg", "raycastTarget": False}]}]}]}


def settings_panel(music_id, panels_id, slingshot_scene):
    """The settings: music, vibration, the eight languages, erasing the saved data, the privacy link.

    Panel 0 of its PanelManager is this panel, panel 1 the erase confirmation; both start hidden."""
    lang_buttons = []
    for i, lang in enumerate(LANGUAGES):
        x = -315 + 210 * (i % 4)
        y = -82 - 88 * (i // 4)
        b = button(lang + "Button", (x, y), (190, 76), "sprites/button_orange.svg", entry=("UI", "Language" + lang),
                   font=30)
        lang_buttons.append(with_id(b, "lang" + lang))
    music = button("MusicButton", (-300, 200), (130, 130), "sprites/button_round.svg", icon="sprites/icon_music_on.svg")
    music["id"] = "musicButton"
    music["children"][0]["id"] = "musicIcon"
    vibration = {"id": "vibrationToggle", "name": "VibrationToggle", "components": [
        rect((120, 200), (130, 130)), {"type": "Image", "sprite": "sprites/button_round.svg"},
        {"type": "Toggle", "graphic": "#vibrationCheck"}], "children": [
        {"name": "Icon", "components": [rect((0, 4), (80, 80)),
                                        {"type": "Image", "sprite": "sprites/icon_vibration.svg", "raycastTarget": False}]},
        {"id": "vibrationCheck", "name": "Check", "components": [rect((44, -44), (56, 56)),
                                                                 {"type": "Image", "sprite": "sprites/icon_check.svg",
                                                                  "raycastTarget": False}]}]}
    settings = panel("SettingsPanel", ("UI", "Settings"), [
        music, text("MusicLabel", (-110, 200), (230, 70), 38, "", ("UI", "Music"), align="MiddleLeft"),
        vibration, text("VibrationLabel", (320, 200), (250, 70), 38, "", ("UI", "Vibration"), align="MiddleLeft"),
        text("MusicVolumeLabel", (-330, 88), (160, 60), 32, "", ("UI", "Music"), align="MiddleLeft"),
        volume_slider("musicVolume", (-125, 88)),
        text("EffectsVolumeLabel", (100, 88), (160, 60), 32, "", ("UI", "Effects"), align="MiddleLeft"),
        volume_slider("effectsVolume", (305, 88)),
        text("LanguageLabel", (0, -5), (800, 50), 34, "", ("UI", "Language"), bold=True),
    ] + lang_buttons + [
        calls(with_id(button("ResetButton", (-220, -262), (380, 88), "sprites/button_red.svg",
                             entry=("UI", "ResetData"), font=34), "resetButton"),
              ("#" + panels_id, "PanelManager.OpenPanel", 1)),
        with_id(button("PrivacyButton", (220, -262), (380, 88), "sprites/button_green.svg",
                       entry=("UI", "PrivacyPolicy"), font=34), "privacyButton"),
        calls(button("CloseButton", (0, -370), (300, 88), "sprites/button_orange.svg", entry=("UI", "Close"), font=36),
              ("#" + panels_id, "PanelManager.ClosePanel", 0)),
    ], size=(960, 960), title_font=64)
    settings["id"] = "settingsPanel"
    settings["children"][0]["children"][-2]["components"].append({"type": "OpenURL"})
    confirm = panel("ResetConfirmPanel", ("UI", "ResetDataConfirm"), [
        calls(with_id(button("YesButton", (-170, -150), (280, 100), "sprites/button_red.svg", entry=("UI", "Yes"),
                             font=38), "resetYes"),
              ("#" + panels_id, "PanelManager.ClosePanel", 1)),
        calls(button("NoButton", (170, -150), (280, 100), "sprites/button_green.svg", entry=("UI", "No"), font=38),
              ("#" + panels_id, "PanelManager.ClosePanel", 1)),
    ], size=(820, 520), title_font=44)
    confirm["id"] = "resetConfirmPanel"
    behaviours = [
        {"type": "AudioManager", "backgroundMusic": music_id, "musicToggleButton": "#musicButton",
         "musicIcon": "#musicIcon", "musicOnSprite": "sprites/icon_music_on.svg",
         "musicOffSprite": "sprites/icon_music_off.svg"},
        {"type": "VibrationSettings", "vibrationToggle": "#vibrationToggle"},
        {"type": "VolumeSettings", "musicSlider": "#musicVolume", "effectsSlider": "#effectsVolume"},
        {"type": "ClearPlayerPrefs", "clearButton": "#resetYes"},
        {"type": "LocalizationManager", "selectedSprite": "sprites/button_green.svg",
         **{"_%sButton" % lang.lower(): "#lang" + lang for lang in LANGUAGES}},
    ]
    del slingshot_scene  # VibrationSettings finds the slingshot itself
    return settings, confirm, behaviours


def settings_manager(panels_id, under, unscaled, more_panels=()):
    # Opened from the pause menu, whose pause silences everything else, the click must still sound.
    return {"id": panels_id, "name": "SettingsPanels", "components": [
        {"type": "AudioSource", "playOnAwake": False, "ignoreListenerPause": unscaled},
        {"type": "PanelManager", "panels": ["#settingsPanel", "#resetConfirmPanel"] + list(more_panels),
         "buttonsUnderPanel": under,
         "audioSource": "#" + panels_id, "buttonClickSound": CLICK, "unscaledTime": unscaled}]}


def level_settings(objs, canvas_obj):
    """The pause menu's settings in a level: the panels go over the pause menu and tween on real time."""
    settings, confirm, behaviours = settings_panel("#music", "settingsPanels", True)
    canvas_obj["children"] += [settings, confirm]
    objs.append(settings_manager("settingsPanels", ["#canvas/PauseMenu/Panel/ResumeButton",
                                                    "#canvas/PauseMenu/Panel/RestartButton",
                                                    "#canvas/PauseMenu/Panel/MenuButton",
                                                    "#canvas/PauseMenu/Panel/SettingsButton"], True))
    objs.append({"name": "Settings", "components": behaviours})


# ---------- the main menu ----------

def rewarded_ad(not_enough):
    """Network A's rewarded video on the not-enough-coins panel's watch button (it pays the 5 coins the
    button names); the menu asks it to load when a level's fee cannot be paid."""
    return {"name": "AdmobRewaededAd", "components": [
        {"type": "AdmobRewaededAd", "testMode": True, "showAdButton": not_enough + "/Panel/WatchAdButton",
         "coinPrefab": "@Coin", "coinDestination": "#coinText"}]}


def main_menu():
    title = {"name": "Title", "components": [rect((0, 300), (760, 253)), {"type": "Image", "sprite": "sprites/logo.svg",
                                                                       "raycastTarget": False},
                                             {"type": "CanvasGroup"},
                                             {"type": "TitleAnimation", "startPosition": [0, 520],
                                              "endPosition": [0, 300]}]}
    play = calls(with_id(button("PlayButton", (0, 50), (460, 140), "sprites/button_green.svg", entry=("UI", "Play"),
                                font=60), "playButton"),
                 *sound([("#menu", "MainMenu.PlayGame")]))
    # Play and the shop are always open; the other three unlock with progress (ButtonManager).
    row = [("ShopButton", "sprites/icon_shop.svg", ("UI", "Shop"), sound([("#shopLink", "SceneLink.Open")])),
           ("ContinueButton", "sprites/icon_next.svg", ("UI", "Continue"), sound([("#menu", "MainMenu.ContinueGame")])),
           ("WebsiteButton", "sprites/icon_home.svg", ("UI", "Website"), sound([])),
           ("CreditsButton", "sprites/particle_star.svg", ("UI", "Credits"), [("#panels", "PanelManager.OpenPanel", 2)])]
    row_buttons = []
    for i, (name, icon, entry, targets) in enumerate(row):
        b = calls(icon_button(name, (-300 + 200 * i, -150), icon, entry), *targets)
        b["id"] = name[0].lower() + name[1:]
        if i > 0:
            b["children"].append(with_id(lock_icon(150), "lock%d" % (i + 2)))
        row_buttons.append(b)
    row_buttons[2]["components"].append({"type": "OpenURL"})
    settings_button = calls(with_id(icon_button("SettingsButton", (-80, 150), "sprites/icon_settings.svg",
                                                ("UI", "Settings"), size=120, anchor=(1, 0)), "settingsButton"),
                            ("#panels", "PanelManager.OpenPanel", 0))
    # The level editor, open from the start: a player may build before playing.
    create = calls(with_id(button("CreateButton", (0, -350), (360, 130), "sprites/button_orange.svg",
                                  entry=("UI", "Create"), font=48), "createButton"),
                   *sound([("#menu", "MainMenu.OpenEditor")]))
    quit_button = calls(button("QuitButton", (40, 40), (220, 90), "sprites/button_red.svg", entry=("UI", "Quit"),
                               anchor=(0, 0), font=34), *sound([("#menu", "MainMenu.QuitGame")]))
    quit_button["components"][0]["pivot"] = [0, 0]
    help_button = with_id(icon_button("HowToPlayButton", (-280, 150), "sprites/icon_play.svg", ("UI", "HowToPlay"),
                                      size=120, anchor=(1, 0)), "howToPlay")
    for corner in (settings_button, help_button):
        corner["components"][0]["pivot"] = [1, 0]
    settings, confirm, behaviours = settings_panel("#music", "panels", False)
    # Erasing the data starts the menu afresh, so every label shows the empty store.
    confirm["children"][0]["children"][1]["components"][2]["onClick"].append(
        {"target": "#reloadMenu", "call": "SceneLink.Open"})
    tutorial = tutorial_panel()
    not_enough = {"template": "@NotEnoughCoinsPanel", "id": "notEnough", "overrides": {
        "Panel/CloseButton": click("#menu", "MainMenu.CloseNotEnoughCoinsPanel")}}
    under = ["#playButton", "#createButton", "#settingsButton", "#shopButton", "#continueButton", "#websiteButton", "#creditsButton"]
    objs = world_backdrop() + [
        {"id": "menu", "name": "MainMenu", "components": [
            {"type": "MainMenu", "coinText": "#coinText", "totalScoreText": "#totalScore",
             "notEnoughCoinsPanel": "#notEnough", "quitButton": "#quitButton", "coinLocalizedString": "MyStringTable/Coins",
             "totalScoreLocalizedString": "MyStringTable/TotalScore"}]},
        {"id": "shopLink", "name": "ShopLink", "components": [{"type": "SceneLink", "sceneName": "Fruits 1"}]},
        {"id": "reloadMenu", "name": "MenuReload", "components": [{"type": "SceneLink", "sceneName": "MainMenu"}]},
        {"id": "unlock", "name": "UnlockSound", "components": [
            {"type": "AudioSource", "clip": "audio/level_win.wav", "playOnAwake": False, "volume": 0.7}]},
        {"name": "ButtonManager", "components": [
            {"type": "ButtonManager", "button1": "#playButton", "button2": "#shopButton", "button3": "#continueButton",
             "button4": "#websiteButton", "button5": "#creditsButton", "lockIcon3": "#lock3", "lockIcon4": "#lock4",
             "lockIcon5": "#lock5", "unlockSound": "#unlock"}]},
        settings_manager("panels", under + ["#howToPlay", "#quitButton"], False, ["#creditsPanel"]),
        {"name": "Settings", "components": behaviours},
        {"name": "Tutorial", "components": [
            {"type": "TutorialController", "tutorialPanel": "#tutorialPanel", "animator": "#tutorialClip",
             "closeButton": "#tutorialClose", "openButton": "#howToPlay", "clipCaption": "#tutorialCaption",
             "clipCaptions": ["MyStringTable/Tutorial" + v for v in
                              ("CherryTomato", "Tomato", "Cucumber", "Pepper", "Potato")]}]},
        rewarded_ad("#notEnough"),
        canvas([title] + coin_and_score_labels("coinText", "totalScore") + [play, create] + row_buttons +
               [with_id(quit_button, "quitButton"), settings_button, help_button, not_enough, settings, confirm,
                credits_panel(), tutorial, quit_panel()]),
        back_key(SETTINGS_BACK + ["#creditsPanel/Panel/CloseButton", "#tutorialClose", "#notEnough/Panel/CloseButton",
                                  "#quitPanel/Panel/NoButton"], "#quitPanel"),
    ]
    write("scenes/MainMenu.json", {"objects": objs})


def credits_panel():
    p = panel("CreditsPanel", ("UI", "Credits"), [
        text("Lines", (0, 10), (760, 300), 36, "", ("UI", "CreditsText"), INK),
        calls(button("CloseButton", (0, -200), (300, 96), "sprites/button_orange.svg", entry=("UI", "Close"), font=36),
              ("#panels", "PanelManager.ClosePanel", 2)),
    ], size=(900, 640), title_font=56)
    p["id"] = "creditsPanel"
    return p


def quit_panel():
    """The question Back asks on the main menu before the game closes."""
    p = panel("QuitPanel", ("UI", "QuitConfirm"), [
        button("NoButton", (-190, -170), (320, 120), "sprites/button_green.svg", entry=("UI", "No"), font=44),
        button("YesButton", (190, -170), (320, 120), "sprites/button_red.svg", entry=("UI", "Yes"), font=44),
    ], size=(820, 520), title_font=60)
    p["id"] = "quitPanel"
    p["active"] = False
    p["components"].append({"type": "QuitGame", "panel": "#quitPanel"})
    on_click(p["children"][0]["children"][1], "#quitPanel", "QuitGame.Cancel")
    on_click(p["children"][0]["children"][2], "#quitPanel", "QuitGame.Quit")
    return p


# Back closes the topmost open panel first; these are the settings' own.
SETTINGS_BACK = ["#resetConfirmPanel/Panel/NoButton", "#settingsPanel/Panel/CloseButton"]


def tutorial_panel():
    clip = {"id": "tutorialClip", "name": "Clip", "components": [
        rect((0, 40), (720, 450)), {"type": "Image", "sprite": "sprites/tutorial_cherry_tomato.svg",
                                    "raycastTarget": False},
        {"type": "Animator", "runtimeAnimatorController": "animations/tutorial.json"}]}
    p = panel("TutorialPanel", ("UI", "HowToPlay"), [
        clip,
        with_id(text("Caption", (0, -250), (820, 110), 36, "", color=INK), "tutorialCaption"),
        with_id(button("CloseButton", (0, -370), (300, 96), "sprites/button_red.svg", entry=("UI", "Close"), font=36),
                "tutorialClose"),
    ], size=(960, 960), title_font=60)
    p["id"] = "tutorialPanel"
    return p


# ---------- the level selection ----------

def unwrapped(label):
    """A label that breaks lines only at its own line breaks (two short score lines in a small tile)."""
    label["components"][1]["horizontalOverflow"] = "Overflow"
    return label


def level_tile(n, x, y):
    b = {"id": "level%d" % n, "name": "Level%dButton" % n, "components": [
        rect((x, y), (170, 170)), {"type": "Image", "sprite": "sprites/NormalButton.svg"},
        {"type": "Button", "onClick": [{"target": "#menu", "call": "MainMenu.LoadLevel", "arg": n + 2},
                                       {"target": "#sounds", "call": "ButtonSoundManager.PlayButtonClickSound"}]},
        {"type": "LevelButton", "levelNumber": n, "scoreText": "#level%d/Scores" % n,
         "scoreLocalizedString": "UI/LevelScores", "lockIcon": "#level%d/Lock" % n,
         "feeText": "#level%d/Fee/Amount" % n, "feeBadge": "#level%d/Fee" % n}],
        "children": [
            text("Number", (0, 36), (150, 80), 64, str(n), color=INK, bold=True),
            # The entry fee: a coin with the amount, top left.
            {"name": "Fee", "components": [rect((-58, 60), (44, 44)), {"type": "Image", "sprite": "sprites/coin.svg",
                                                                      "raycastTarget": False}],
             "children": [unwrapped(text("Amount", (0, 0), (44, 44), 26, "", color=INK, bold=True))]},
            unwrapped(text("Scores", (0, -40), (136, 64), 24, "", color=INK)),
            # A badge in the top right corner, clear of a two-digit number, as the fee's is in the left.
            dict(lock_icon(170), active=False)]}
    lock = b["children"][-1]
    lock["components"][0] = rect((64, 64), (58, 58))
    return b


def level_selection():
    count = level_count()
    pages, buttons = [], []
    for p in range((count + LEVELS_PER_PAGE - 1) // LEVELS_PER_PAGE):
        tiles = []
        on_page = min(LEVELS_PER_PAGE, count - p * LEVELS_PER_PAGE)
        for k in range(on_page):
            n = p * LEVELS_PER_PAGE + k + 1
            in_row = min(5, on_page - (k // 5) * 5)  # a short last row is centred
            x = 190 * (k % 5) - 95 * (in_row - 1)
            tiles.append(level_tile(n, x, 110 - 220 * (k // 5)))
            buttons.append("#level%d" % n)
        pages.append({"id": "page%d" % (p + 1), "name": "Page%d" % (p + 1), "components": [stretch()],
                      "children": tiles})
    nav = [
        calls(with_id(button("PreviousPage", (-220, -310), (130, 130), "sprites/button_round.svg",
                             icon="sprites/icon_next.svg"), "prevPage"), *sound([("#pages", "LevelPages.PreviousPage")])),
        with_id(text("PageText", (0, -310), (260, 70), 40, "", color=CREAM, bold=True), "pageText"),
        calls(with_id(button("NextPage", (220, -310), (130, 130), "sprites/button_round.svg",
                             icon="sprites/icon_next.svg"), "nextPage"), *sound([("#pages", "LevelPages.NextPage")])),
    ]
    nav[0]["scale"] = [-1, 1, 1]  # the same arrow, pointing back
    back = calls(with_id(button("BackButton", (0, -420), (320, 130), "sprites/button_red.svg", entry=("UI", "Back"),
                                font=40), "backButton"), *sound([("#backLink", "SceneLink.Open")]))
    not_enough = {"template": "@NotEnoughCoinsPanel", "id": "notEnough", "overrides": {
        "Panel/CloseButton": click("#menu", "MainMenu.CloseNotEnoughCoinsPanel")}}
    my_page, my_panel, my_confirm, my_opener = editor_ui.my_levels_panel()
    objs = world_backdrop() + [
        my_page,
        {"id": "menu", "name": "MainMenu", "components": [
            {"type": "MainMenu", "levelButtons": buttons, "notEnoughCoinsPanel": "#notEnough"}]},
        {"name": "ScoreManager", "components": [{"type": "ScoreManager"}]},
        {"name": "LevelSelection", "components": [
            {"type": "LevelSelectionManager", "levelButtons": buttons, "totalScoreText": "#totalScore",
             "totalCoinText": "#coinText", "totalScoreLocalizedString": "MyStringTable/TotalScore",
             "totalCoinsLocalizedString": "MyStringTable/Coins"}]},
        {"id": "pages", "name": "LevelPages", "components": [
            {"type": "LevelPages", "pages": ["#page%d" % (i + 1) for i in range(len(pages))],
             "levelsPerPage": LEVELS_PER_PAGE, "previousButton": "#prevPage", "nextButton": "#nextPage",
             "pageText": "#pageText", "pageLocalizedString": "UI/PageNumber"}]},
        {"id": "backLink", "name": "BackLink", "components": [{"type": "SceneLink", "sceneName": "MainMenu"}]},
        rewarded_ad("#notEnough"),
        canvas([text("Title", (0, 410), (900, 110), 64, "", ("UI", "SelectLevel"), INK, bold=True)] +
               coin_and_score_labels("coinText", "totalScore") + pages + nav + [back, my_opener, not_enough,
                                                                             my_panel, my_confirm]),
        back_key(["#notEnough/Panel/CloseButton", "#myDeleteNo", "#myClose", "#backButton"]),
    ]
    write("scenes/GameScene.json", {"objects": objs})


# ---------- the shop's frame (its contents are the upgrade shop's) ----------

def link_button(name, pos, scene, entry, sprite="sprites/button_green.svg", size=(420, 150), args=None):
    b = button(name, pos, size, sprite, entry=entry, font=56, args=args)
    for c in b["components"]:
        if c["type"] == "Button":
            c["onClick"] = [{"target": "#" + name, "call": "SceneLink.Open"}]
    b["id"] = name
    b["components"].append({"type": "SceneLink", "sceneName": scene})
    return b


def menu_scene(extra_world, canvas_children):
    objs = [{"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
                {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#4aa8e8"}]},
            {"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "sprites/sky.svg", "size": [19.4, 10.9],
                                            "sortingLayerName": "Background", "sortingOrder": -10},
                                           {"type": "BackdropFit"}]},
            {"name": "Hills", "position": [0, -2.9], "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/hills_near.svg", "sortingLayerName": "Background",
                 "sortingOrder": -6}]},
            {"name": "Music", "components": [
                {"type": "AudioSource", "clip": "audio/music_menu.wav", "loop": True, "volume": 0.6, "music": True}]}] + extra_world
    objs.append({"name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}], "children": canvas_children})
    objs.append(back_key(["#BackButton"]))
    return {"objects": objs}


def write_menus():
    main_menu()
    editor_ui.editor_scene()
    level_selection()
    import shop  # the shop imports this module's building blocks
    write("scenes/Fruits 1.json", shop.shop_scene())
