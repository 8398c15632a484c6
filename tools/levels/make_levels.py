#!/usr/bin/env python3
"""Writes the level scenes and the level-end UI templates into assets/.

The levels share their camera, scenery, slingshot, managers and interface; only the structures differ.
Run from anywhere: python3 tools/levels/make_levels.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
INK = "#2b2118"
CREAM = "#fff8e6"


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---------- interface building blocks (canvas units, reference 1920x1080) ----------

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def shadow(obj, color=(0.17, 0.13, 0.09, 0.75)):
    for c in obj["components"]:
        if c["type"] == "Text":
            c["shadowColor"] = list(color)
    return obj


def portrait(obj, pos, size, anchor, pivot):
    """Gives an interface object a second placement for screens taller than wide."""
    obj["components"].append({"type": "PortraitPlacement", "anchorMin": list(anchor), "anchorMax": list(anchor),
                              "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)})
    return obj


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def text(name, pos, size, font, value="", entry=None, color=INK, align="MiddleCenter", anchor=(0.5, 0.5),
         pivot=(0.5, 0.5), bold=False, oid=None, args=None):
    comps = [rect(pos, size, anchor, pivot),
             {"type": "Text", "text": value, "fontSize": font, "alignment": align, "color": color,
              "fontStyle": "Bold" if bold else "Normal"}]
    if entry:
        ls = {"table": entry[0], "entry": entry[1]}
        if args:
            ls["arguments"] = args
        comps.append({"type": "LocalizedText", "localizedString": ls})
    o = {"name": name, "components": comps}
    if oid:
        o["id"] = oid
    return o


def button(name, pos, size, sprite, label=None, entry=None, icon=None, anchor=(0.5, 0.5), font=48, args=None):
    children = []
    if label is not None or entry:
        children.append(text("Label", (0, 6), (size[0] - 40, size[1] - 20), font, label or "", entry, CREAM,
                             bold=True, args=args))
    if icon:
        children.append({"name": "Icon", "components": [rect((0, 4), (size[0] * 0.62, size[1] * 0.62)),
                                                        {"type": "Image", "sprite": icon, "raycastTarget": False}]})
    return {"name": name, "components": [rect(pos, size, anchor), {"type": "Image", "sprite": sprite},
                                         {"type": "Button"}], "children": children}


def panel(name, title_entry, children, size=(900, 640), title_font=76):
    return {"name": name, "components": [stretch(), {"type": "Image", "sprite": None, "color": [0.1, 0.07, 0.05, 0.45]}],
            "children": [{"name": "Panel", "components": [rect((0, 0), size), {"type": "Image", "sprite": "sprites/panel.svg"}],
                          "children": [text("Title", (0, size[1] / 2 - 130), (size[0] - 120, 150), title_font, "",
                                            title_entry, bold=True)] + children}]}


def click(target, call, arg=None):
    c = {"target": target, "call": call}
    if arg is not None:
        c["arg"] = arg
    return {"components": [{"type": "Button", "onClick": [c]}]}


def clicks(*calls):
    return {"components": [{"type": "Button", "onClick": [{"target": t, "call": c} for t, c in calls]}]}


def on_click(obj, target, call):
    for c in obj["components"]:
        if c["type"] == "Button":
            c["onClick"] = click(target, call)["components"][0]["onClick"]


# How far the end screens' offers (the level-end ad offer, a level's not-enough-coins panel) sit above the
# panels they open over, so that no two of their buttons share a place.
END_OFFER_RAISE = (0, 150)


def reward_label(label, network, fmt=None):
    """Has the label state what the ad of `network` pays ("A" or "B"), read when the scene starts."""
    c = {"type": "RewardOfferLabel", "network": network}
    if fmt:
        c["format"] = fmt
    label["components"].append(c)
    return label


def ui_templates():
    write("templates/WinPanel.json", panel("WinPanel", ("MyStringTable", "LevelComplete"), [
        {"name": "Stars", "components": [rect((0, 40), (520, 170))], "children": [
            {"name": "Star%d" % i, "components": [rect(((i - 1) * 170, 20 if i == 1 else 0), (150, 150)),
                                                  {"type": "Image", "sprite": "sprites/star_full.svg"}]}
            for i in range(3)]},
        button("MenuButton", (-170, -200), (300, 110), "sprites/button_orange.svg", entry=("UI", "MainMenu"), font=40),
        button("NextButton", (170, -200), (300, 110), "sprites/button_green.svg", entry=("UI", "NextLevel"), font=40),
    ]))
    write("templates/LosePanel.json", panel("LosePanel", ("MyStringTable", "LevelFailed"), [
        {"name": "Pig", "components": [rect((0, 40), (180, 180)), {"type": "Image", "sprite": "sprites/pig.svg"}]},
        button("MenuButton", (-210, -200), (340, 110), "sprites/button_orange.svg", entry=("UI", "MainMenu"), font=40),
        button("RestartButton", (190, -200), (380, 110), "sprites/button_green.svg",
               entry=("MyStringTable", "RestartFiveCoins"), font=36),
    ]))
    not_enough = panel("NotEnoughCoinsPanel", ("MyStringTable", "NotEnoughCoins"), [
        {"name": "Coin", "components": [rect((0, 50), (150, 150)), {"type": "Image", "sprite": "sprites/coin.svg"}]},
        button("CloseButton", (-200, -190), (300, 110), "sprites/button_red.svg", entry=("UI", "Close"), font=40),
        button("WatchAdButton", (190, -190), (400, 110), "sprites/button_green.svg",
               entry=("MyStringTable", "WatchAdForCoins"), font=30, args=["5"]),
    ], size=(860, 600))
    # The amount is the one the menus' ad (network A) pays; a level's panel plays network B's (level_scene).
    reward_label(not_enough["children"][0]["children"][-1]["children"][0], "A")
    write("templates/NotEnoughCoinsPanel.json", not_enough)
    # The level-end ad offer: the rewarded interstitial's button unlocks after its own countdown.
    write("templates/AdOfferPanel.json", panel("AdOfferPanel", ("MyStringTable", "WatchAdForCoins"), [
        {"name": "Icon", "components": [rect((0, 50), (110, 110)), {"type": "Image", "sprite": "sprites/icon_ad.svg"}]},
        dict(text("AdCountdown", (0, -48), (700, 56), 36, "", color=INK, bold=True), active=False),
        dict(text("LoadingAd", (0, -92), (700, 40), 28, "", ("MyStringTable", "LoadingAd")), active=False),
        button("WatchAdButton", (170, -180), (300, 110), "sprites/button_green.svg", icon="sprites/icon_play.svg"),
        button("CloseButton", (-170, -180), (300, 110), "sprites/button_red.svg", entry=("UI", "Close"), font=40),
    ], size=(820, 560), title_font=48))
    ad_offer = json.load(open(os.path.join(ROOT, "templates/AdOfferPanel.json"), encoding="utf-8"))
    ad_offer["children"][0]["children"][0]["components"][2]["localizedString"]["arguments"] = ["5"]
    reward_label(ad_offer["children"][0]["children"][0], "A")  # the rewarded interstitial is network A's
    # Raised over the win panel's buttons: its Close and watch buttons must not sit where Main menu and Next
    # are, or a player heading for one lands on the other.
    ad_offer["children"][0]["components"][0]["anchoredPosition"] = list(END_OFFER_RAISE)
    for child in ad_offer["children"][0]["children"]:
        if child["name"] == "WatchAdButton":
            child["children"][0]["components"][1]["preserveAspect"] = True
    write("templates/AdOfferPanel.json", ad_offer)
    write("templates/PauseMenu.json", panel("PauseMenu", ("UI", "Paused"), [
        button("ResumeButton", (0, 125), (420, 110), "sprites/button_green.svg", entry=("UI", "Resume"), font=44),
        button("RestartButton", (0, -5), (420, 110), "sprites/button_orange.svg", entry=("UI", "Restart"), font=44),
        button("ShopButton", (0, -135), (420, 110), "sprites/button_orange.svg", entry=("UI", "Shop"), font=44),
        button("MenuButton", (0, -265), (420, 110), "sprites/button_red.svg", entry=("UI", "MainMenu"), font=44),
        button("SettingsButton", (290, 310), (110, 110), "sprites/button_round.svg", icon="sprites/icon_settings.svg"),
    ], size=(760, 800)))
    countdown = text("CountdownText", (0, -380), (900, 90), 52, "", ("MyStringTable", "NextLevelIn"), CREAM, bold=True)
    countdown["components"].pop()  # the match controller writes it, with the seconds as argument
    write("templates/CountdownText.json", countdown)
    # Invisible until the game-over sequence fades it in.
    write("templates/GameOverText.json", text("GameOverText", (0, 100), (1200, 200), 130, "Game over",
                                              ("MyStringTable", "GameOver"), "#d8402c00", bold=True))
    write("templates/Celebration.json", {"name": "Celebration", "children": [
        {"name": "Confetti", "components": [{"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 1.2,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 60}], "startLifetime": [1.4, 2.4], "startSpeed": [4, 8],
            "startSize": [0.15, 0.3], "startRotation": [0, 360], "gravityModifier": 0.6, "sortingLayerName": "Foreground",
            "sprite": "sprites/particle_star.svg", "shape": {"type": "Cone", "angle": 70, "radius": 0.5},
            "colorOverLifetime": {"start": "#ffffffff", "end": "#ffe08000"}}]},
        {"name": "Leaves", "components": [{"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 1.2,
            "rateOverTime": 0, "bursts": [{"time": 0.1, "count": 30}], "startLifetime": [1.6, 2.6], "startSpeed": [3, 6],
            "startSize": [0.18, 0.34], "startRotation": [0, 360], "gravityModifier": 0.4, "sortingLayerName": "Foreground",
            "sprite": "sprites/particle_feather_leaf.svg", "shape": {"type": "Cone", "angle": 80, "radius": 0.8},
            "colorOverLifetime": {"start": "#ffffffff", "end": "#ffffff00"}}]}]})


# ---------- ads ----------

def ad_coins_button(name, pos, coins, network):
    """A small watch-ad button under the coin counter: the ad icon and the coins it pays."""
    return {"name": name, "components": [dict(rect(pos, (200, 80), (1, 1)), pivot=[0, 1]),
                                         {"type": "Image", "sprite": "sprites/button_orange.svg"}, {"type": "Button"}],
            "children": [{"name": "Icon", "components": [rect((-52, 2), (64, 64)),
                                                         {"type": "Image", "sprite": "sprites/icon_ad.svg",
                                                          "raycastTarget": False}]},
                         reward_label(text("Amount", (36, 4), (110, 64), 40, "+%d" % coins, color=CREAM, bold=True),
                                      network, "+{0}"),
                         dict(shadow(text("Loading", (50, -64), (300, 40), 24, "", ("MyStringTable", "LoadingAd"),
                                          CREAM, bold=True)), active=False)]}


def level_ads():
    """Both networks' rewarded ads on the coin buttons, the level end's rewarded interstitial on the offer
    panel, an interstitial of each network when a level is left from its end panel, network B's banner."""
    coins = {"coinPrefab": "@Coin", "coinDestination": "#canvas/Hud/CoinIcon"}
    return [
        {"name": "AdmobRewaededAd", "components": [dict(
            {"type": "AdmobRewaededAd", "testMode": True, "showAdButton": "#canvas/Hud/AdCoinsA",
             "loadingIndicator": "#canvas/Hud/AdCoinsA/Loading"}, **coins)]},
        {"name": "AdmobRewardedInterstitialAd", "components": [dict(
            {"type": "AdmobRewardedInterstitialAd", "testMode": True,
             "showAdButton": "#canvas/AdOfferPanel/Panel/WatchAdButton",
             "loadingIndicator": "#canvas/AdOfferPanel/Panel/LoadingAd",
             "countdownText": "#canvas/AdOfferPanel/Panel/AdCountdown",
             "countdownLocalizedString": "MyStringTable/AdReadyIn"}, **coins)]},
        {"id": "adsB", "name": "RewardedAdsButton", "components": [dict(
            {"type": "RewardedAdsButton", "_showAdButton": "#canvas/Hud/AdCoinsB"}, **coins)]},
        {"id": "interstitialA", "name": "ReklamManager", "components": [{"type": "ReklamManager"}]},
        {"id": "interstitialB", "name": "Interstitial", "components": [{"type": "Interstitial"}]},
        {"id": "bannerB", "name": "Banner", "components": [{"type": "Banner"}]},
        {"name": "AdsInitializer", "components": [
            {"type": "AdsInitializer", "interstitial": "#interstitialB", "rewardedAdsButton": "#adsB",
             "banner": "#bannerB"}]},
    ]


def menu_ads(doc):
    """Network A's banner at the top of a menu."""
    doc["objects"].append({"name": "BannerReklami", "components": [{"type": "BannerReklami"}]})
    return doc


# ---------- level scenes ----------

# The five worlds' backdrops: the sprite suffix and the sky's top colour, which the camera clears to so that
# a view zoomed out past the sky stays seamless.
WORLDS = {
    "meadow": ("", "#4aa8e8"),
    "orchard": ("_orchard", "#5aa0d8"),
    "sunset": ("_sunset", "#5b4f9e"),
    "night": ("_night", "#0f1d3d"),
    "snow": ("_snow", "#6f9fcf"),
}


# Neighbouring backdrop tiles overlap by this much (world units): tiles that only touch leave a seam.
TILE_OVERLAP = 0.08
# The soil under the ground tiles: how deep it reaches and, per world, the tiles' deepest colour.
GROUND_DEEP = 11  # reaches far below any framed view, and keeps within the level's world
GROUND_DEEP_COLOR = {"meadow": "#643f21", "orchard": "#643f21", "sunset": "#643f21", "night": "#3a291e",
                     "snow": "#643f21"}


def common(level, throw_speed, birds, world="meadow"):
    suffix, sky_top = WORLDS[world]
    objs = []
    add = objs.append
    # The aspect fix runs before the framing, which may zoom out further so the slingshot and every
    # structure are in the opening view on any screen shape.
    add({"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": sky_top}, {"type": "CameraFollow"},
        {"type": "CameraFixAspectRatio"},
        {"type": "CameraFraming", "keepInView": ["#sling"], "keepClearOf": "#canvas/Hud/AbilityButton",
         "bannerHeight": 100, "lineShown": 0.8 * len(birds) + 1.0},
        {"type": "CameraMove", "SlingShot": "#sling"}, {"type": "CameraPinchToZoom"},
        {"type": "OffscreenPigArrows", "SlingShot": "#sling", "arrowSprite": "sprites/arrow_pig.svg",
         "touchController": "#touch", "flightArrowSprite": "sprites/arrow_flight.svg"}],
        "children": [{"name": "Sky", "position": [0, 0, 10], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/sky%s.svg" % suffix, "size": [19.4, 10.9], "sortingLayerName": "Background",
             "sortingOrder": -10}, {"type": "BackdropFit"}]}]})
    # Far hills drift with the camera (factor 1.6), near ones less (factor 3): the depth of the backdrop.
    for i, x in enumerate([-32.48, -12, 8.48, 28.96, 49.44]):
        add({"name": "HillsFar%d" % i, "position": [x, -2.2], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/hills_far%s.svg" % suffix, "size": [20.48 + TILE_OVERLAP, 5.12],
             "sortingLayerName": "Background", "sortingOrder": -8},
            {"type": "ParallaxScrolling", "ParallaxFactor": 1.6}]})
    for i, x in enumerate([-26.48, -6, 14.48, 34.96, 55.44]):
        add({"name": "HillsNear%d" % i, "position": [x, -2.9], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/hills_near%s.svg" % suffix, "size": [20.48 + TILE_OVERLAP, 5.12],
             "sortingLayerName": "Background", "sortingOrder": -6},
            {"type": "ParallaxScrolling", "ParallaxFactor": 3}]})
    add({"id": "ground", "name": "Ground", "layer": "Ground", "position": [8, -4.6], "components": [
        {"type": "BoxCollider2D", "size": [80, 1.2], "sharedMaterial": {"friction": 0.8, "bounciness": 0}}],
        "children": [{"name": "Tile%d" % i, "position": [x - 8, -0.42], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/ground%s.svg" % suffix, "size": [10.24 + TILE_OVERLAP, 2.56],
             "sortingLayerName": "Background", "sortingOrder": -2}]}
            for i, x in enumerate([-25.6 + 10.24 * k for k in range(-3, 10)])] + [
            # The soil goes on below the tiles, so a wide zoom-out or an upright phone never shows the sky
            # under the ground.
            {"name": "Deep", "position": [0, -0.42 - 1.28 + TILE_OVERLAP - GROUND_DEEP / 2], "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/ground_deep.svg", "size": [140, GROUND_DEEP],
                 "color": GROUND_DEEP_COLOR[world], "sortingLayerName": "Background", "sortingOrder": -3}]}]})
    add({"template": "@KillZone", "name": "KillZone", "position": [8, -10]})
    add({"template": "@Slingshot", "id": "sling", "name": "Slingshot", "position": [-5, -2.72], "components": [
        {"type": "SlingShot", "LeftSlingshotOrigin": "#sling/LeftOrigin", "RightSlingshotOrigin": "#sling/RightOrigin",
         "SlingshotLineRenderer1": "#sling/BandBack", "SlingshotLineRenderer2": "#sling/BandFront",
         "TrajectoryLineRenderer": "#sling/Trajectory", "BirdWaitPosition": "#sling/WaitPosition",
         "ThrowSpeed": throw_speed, "birdTrailEffect": "#sling/Trail", "slingPullSound": "audio/sling_stretch.wav",
         "slingReleaseSound": "audio/sling_release.wav", "backgroundMusic": "#music",
         "trajectoryDotPrefab": "@TrajectoryDot"}]})
    for i, veg in enumerate(birds):
        add({"template": "@" + veg, "name": "%s %d" % (veg, i + 1), "position": [-7.0 - 0.8 * i, -3.7],
             "components": [{"type": "Bird", "touchController": "#touch"}]})
    add({"id": "music", "name": "Music", "components": [
        {"type": "AudioSource", "clip": "audio/music_%s.wav" % world, "loop": True, "volume": 0.6, "music": True}]})
    add({"id": "click", "name": "ClickSound", "components": [
        {"type": "AudioSource", "clip": "audio/button_click.wav", "playOnAwake": False}]})
    add({"id": "gameover", "name": "GameOverSound", "components": [
        {"type": "AudioSource", "clip": "audio/level_lose.wav", "playOnAwake": False}]})
    add({"id": "winSound", "name": "WinSound", "components": [
        {"type": "AudioSource", "clip": "audio/level_win.wav", "playOnAwake": False}]})
    add({"id": "touch", "name": "TouchController", "components": [
        {"type": "TouchController", "specialAbilityButton": "#canvas/Hud/AbilityButton"}]})
    add({"name": "LevelManager", "components": [{"type": "LevelManager", "startingBirds": len(birds)}]})
    add({"template": "@Celebration", "id": "celebration", "name": "Celebration", "position": [0, 0]})
    add({"id": "scores", "name": "ScoreManager", "components": [
        {"type": "ScoreManager", "scoreText": "#canvas/Hud/ScoreText", "highScoreText": "#canvas/Hud/HighScoreText",
         "currentLevel": level, "coinText": "#canvas/Hud/CoinText", "bonusEffect": "#bonus",
         "bonusText": "#canvas/BonusCount", "scoreLocalizedString": "MyStringTable/Score",
         "highScoreLocalizedString": "MyStringTable/HighScore", "coinsLocalizedString": "MyStringTable/Coins"}]})
    add({"id": "pause", "name": "GameController", "components": [
        {"type": "GameController", "pauseMenuUI": "#canvas/PauseMenu", "buttonClickSound": "#click",
         "backgroundMusic": "#music"}]})
    add({"id": "game", "name": "GameManager", "components": [
        {"type": "GameManager", "slingshot": "#sling", "cameraFollow": "#camera", "backgroundMusic": "#music",
         "winPanel": "#canvas/WinPanel", "losePanel": "#canvas/LosePanel",
         "notEnoughCoinsPanel": "#canvas/NotEnoughCoinsPanel",
         "AdmobRewardedInterstitialAdPanel": "#canvas/AdOfferPanel", "countdownText": "#canvas/CountdownText",
         "countdownLocalizedString": "MyStringTable/NextLevelIn", "celebrationParticles":
             ["#celebration/Confetti", "#celebration/Leaves"], "gameOverSound": "#gameover",
         "gameOverText": "#canvas/GameOverText", "buttonClickSound": "#click",
         "watchAdButton": "#canvas/NotEnoughCoinsPanel/Panel/WatchAdButton",
         "pauseButton": "#canvas/Hud/PauseButton", "rewardedAdsButton": "#adsB"}]})
    objs.extend(level_ads())
    hud = {"name": "Hud", "components": [stretch()], "children": [
        portrait(shadow(text("ScoreText", (40, -30), (700, 70), 46, "", color=CREAM, align="MiddleLeft", anchor=(0, 1),
                             pivot=(0, 1), bold=True)), (40, -30), (560, 70), (0, 1), (0, 1)),
        portrait(shadow(text("HighScoreText", (40, -100), (700, 60), 34, "", color=CREAM, align="MiddleLeft", anchor=(0, 1),
                             pivot=(0, 1))), (40, -100), (560, 60), (0, 1), (0, 1)),
        # On an upright phone the coins move under the scores, clear of the pause button.
        portrait({"name": "CoinIcon", "components": [rect((-570, -36), (70, 70), (1, 1), (1, 1)),
                                                     {"type": "Image", "sprite": "sprites/coin.svg"}]},
                 (40, -172), (70, 70), (0, 1), (0, 1)),
        portrait(shadow(text("CoinText", (-190, -36), (370, 70), 44, "0", color=CREAM, align="MiddleLeft", anchor=(1, 1),
                             pivot=(1, 1), bold=True)), (125, -172), (400, 70), (0, 1), (0, 1)),
        button("PauseButton", (-40, -30), (130, 130), "sprites/button_round.svg", icon="sprites/icon_pause.svg",
               anchor=(1, 1)),
        button("AbilityButton", (-36, 36), (150, 150), "sprites/button_round.svg", icon="sprites/icon_ability.svg",
               anchor=(1, 0)),
        # On an upright phone the ad buttons follow the coins under the scores.
        portrait(ad_coins_button("AdCoinsA", (-610, -120), 5, "A"), (40, -252), (200, 80), (0, 1), (0, 1)),
        portrait(ad_coins_button("AdCoinsB", (-380, -120), 10, "B"), (270, -252), (200, 80), (0, 1), (0, 1)),
        tap_hint(),
    ]}
    for child in hud["children"]:
        if child["name"] in ("PauseButton", "AbilityButton"):
            child["components"][0]["pivot"] = [1, 1] if child["name"] == "PauseButton" else [1, 0]
    canvas = {"id": "canvas", "name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 10}],
        "children": [hud,
                     {"template": "@GameOverText"},
                     {"template": "@WinPanel", "overrides": {
                         "Panel/MenuButton": clicks(("#interstitialB", "Interstitial.ShowAd"),
                                                    ("#game", "GameManager.ReturnToMainMenu")),
                         "Panel/NextButton": click("#game", "GameManager.AddSkipButton", "#canvas/WinPanel/Panel/NextButton")}},
                     {"template": "@LosePanel", "overrides": {
                         "Panel/MenuButton": clicks(("#interstitialA", "ReklamManager.ShowInterstitialAd"),
                                                    ("#game", "GameManager.ReturnToMainMenu")),
                         "Panel/RestartButton": click("#game", "GameManager.RestartGame")}},
                     {"template": "@BonusPanel", "id": "bonus", "components": [
                         {"type": "BonusEffect", "coinDestination": "#canvas/Hud/CoinIcon"}]},
                     {"template": "@NotEnoughCoinsPanel", "overrides": {
                         "Panel": {"components": [{"type": "RectTransform", "anchoredPosition": list(END_OFFER_RAISE)}]},
                         "Panel/CloseButton": click("#game", "GameManager.CloseNotEnoughCoinsPanel"),
                         # Its watch button plays network B's rewarded video (GameManager.WatchAdForCoins).
                         "Panel/WatchAdButton/Label": {"components": [{"type": "RewardOfferLabel", "network": "B"}]}}},
                     {"template": "@AdOfferPanel", "overrides": {
                         "Panel/CloseButton": click("#game", "GameManager.AdmobClosePanel")}},
                     # The bird bonus count-up: above the bonus panel (which covers the win panel's title, not
                     # its buttons), clear of the panel's own title, and below the top of a phone held sideways.
                     dict(text("BonusCount", (0, 455), (600, 90), 80, "+0", color="#ffd23a", bold=True), active=False),
                     {"template": "@CountdownText"},
                     {"template": "@PauseMenu", "active": False, "overrides": {
                         "Panel/ResumeButton": click("#pause", "GameController.ResumeGame"),
                         "Panel/RestartButton": click("#pause", "GameController.RestartGame"),
                         "Panel/ShopButton": click("#pause", "GameController.LoadUpgerademenu"),
                         "Panel/MenuButton": click("#pause", "GameController.LoadMainMenu"),
                         "Panel/SettingsButton": click("#settingsPanels", "PanelManager.OpenPanel", 0)}}]}
    on_click(next(c for c in hud["children"] if c["name"] == "PauseButton"), "#pause", "GameController.PauseGame")
    import menus  # the settings panel is the main menu's; imported here, as menus imports this module
    menus.level_settings(objs, canvas)
    add(canvas)
    add(turn_phone_card())
    # Back closes what is open, else pauses (a second Back resumes); on a finished level it leaves.
    add(back_key(menus.SETTINGS_BACK + ["#canvas/PauseMenu/Panel/ResumeButton", "#canvas/NotEnoughCoinsPanel/Panel/CloseButton",
                  "#canvas/AdOfferPanel/Panel/CloseButton", "#canvas/WinPanel/Panel/MenuButton",
                  "#canvas/LosePanel/Panel/MenuButton", "#canvas/Hud/PauseButton"]))
    return objs


def turn_phone_card():
    """Over everything, on an upright screen: the card that asks to turn the phone (game time stops under it)."""
    card = {"name": "Card", "active": False, "components": [
        stretch(), {"type": "Image", "sprite": None, "color": [0.17, 0.13, 0.09, 0.94]}], "children": [
        {"name": "Phone", "components": [rect((0, 170), (460, 460)),
                                         {"type": "Image", "sprite": "sprites/icon_turn_phone.svg", "raycastTarget": False}]},
        text("Label", (0, -230), (900, 300), 76, "", ("MyStringTable", "TurnPhone"), CREAM, bold=True)]}
    return {"id": "turnPhone", "name": "TurnPhoneCanvas", "components": [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5, "sortingOrder": 50},
        {"type": "TurnPhoneCard", "card": "#turnPhone/Card", "slingshot": "#sling", "touchController": "#touch"}],
        "children": [card]}


def tap_hint():
    hint = shadow(text("TapToStart", (0, 300), (900, 90), 56, "Tap to start", ("UI", "TapToStart"), CREAM,
                       anchor=(0.5, 0), bold=True))
    hint["components"].append({"type": "TapToStartHint"})
    return hint


def back_key(buttons, fallback=None):
    c = {"type": "BackKey", "buttons": buttons}
    if fallback:
        c["fallbackPanel"] = fallback
    return {"name": "BackKey", "components": [c]}


# Heights the structures stack by, so that each piece rests exactly on what carries it (a piece placed into
# its support is pushed out, and chips or topples itself before the first throw). Ground top: -4.0.
GROUND_TOP = -4.0
PIG_BOTTOM = 0.395      # circle 0.355 with offset -0.04 below its centre
CAGE_BOTTOM = 0.58      # box 1.0 tall with offset -0.08


def place(objs, template, name, x, y, rotation=0, **fields):
    o = {"template": "@" + template, "name": name, "position": [x, y]}
    if rotation:
        o["rotation"] = rotation
    objs.append(o)
    return o


BOSS_BOTTOM = 0.92      # the boss's circle 0.82 with offset -0.1 below its centre


def waypoint(objs, tag, x, y):
    objs.append({"name": tag, "tag": tag, "position": [x, y]})


def swing(objs, name, x):
    """A gallows standing on the ground at x with a crate hanging from its beam on a hinge."""
    objs.append({"template": "@SwingFrame", "name": name + " Frame", "position": [x, GROUND_TOP]})
    place(objs, "Swing", name, x, GROUND_TOP + 3.4 - 0.125 - 0.76)


def star(objs, area_min, area_max):
    o = place(objs, "Star", "Star", area_min[0], area_min[1])
    o["components"] = [{"type": "StarController", "spawnAreaMin": list(area_min), "spawnAreaMax": list(area_max)}]


def background_figures(objs, crow_from, crow_to, hen_from, hen_to):
    waypoint(objs, "PointA_egg", *crow_from)
    waypoint(objs, "PointB_egg", *crow_to)
    place(objs, "Crow", "Crow", *crow_from)
    for i, (x, y) in enumerate((hen_from, hen_to)):
        objs.append({"id": "hen%d" % i, "name": "Hen Point %d" % i, "position": [x, y]})
    hen = place(objs, "Hen", "Hen", *hen_from)
    hen["components"] = [{"type": "BackMovement", "pointA": "#hen0", "pointB": "#hen1"}]


def boss_bar_canvas(target, bar_id="bossbar"):
    """The boss's health bar: an overlay of its own, under the level interface, that follows the boss."""
    return {"name": "BossBarCanvas", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 5}],
        "children": [{"template": "@BossHealthBar", "id": bar_id, "name": "BossHealthBar",
                      "components": [{"type": "HealthBarFollow", "target": target}]}]}


def stone_wall(objs, name, x, blocks):
    """A wall of mortared stone on the ground: scenery that nothing knocks over."""
    height = 0.8 * blocks
    objs.append({"name": name, "position": [x, GROUND_TOP + height / 2], "components": [
        {"type": "BoxCollider2D", "size": [0.8, height], "sharedMaterial": {"friction": 0.8, "bounciness": 0}}],
        "children": [{"name": "Stone%d" % i, "position": [0, -height / 2 + 0.4 + 0.8 * i], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/brick_stone.svg", "size": [0.8, 0.8], "sortingOrder": 2}]}
            for i in range(blocks)]})


def portal_pair(objs, blue_at, orange_at, orange_rotation=0, blue_exit=(1, 0), orange_exit=(1, 0)):
    """A blue portal ("#portalIn") whose passengers leave the orange one ("#portalOut"), and back; each portal's
    exit direction is its PortalRight's `exitDirection`."""
    blue = place(objs, "PortalBlue", "Portal In", *blue_at)
    blue["id"] = "portalIn"
    orange = place(objs, "PortalOrange", "Portal Out", *orange_at, rotation=orange_rotation)
    orange["id"] = "portalOut"
    blue["components"] = [{"type": "PortalRight", "destination": "#portalOut", "exitDirection": list(blue_exit)}]
    orange["components"] = [{"type": "PortalRight", "destination": "#portalIn", "exitDirection": list(orange_exit)}]


def keep_in_view(objs, *ids):
    """Adds scenery (by id) to what the opening view must show: the framing sees only the slingshot, pigs and
    blocks by itself, and a mortared wall or a portal is none of them."""
    framing = next(c for c in objs[0]["components"] if c["type"] == "CameraFraming")
    framing["keepInView"] += ["#" + i for i in ids]

def all_levels():
    """Every level of the five worlds by number; each world's module holds its own five."""
    import world1, world2, world3, world4, world5
    levels = {}
    for world in (world1, world2, world3, world4, world5):
        for number, make in world.LEVELS.items():
            assert number not in levels, "Level %d is made twice" % number
            levels[number] = make
    return levels


def unbroken_run(levels):
    """How many levels run from Level 1 without a gap: only those join the build list, since level k must sit
    at build index k + 2. A world made before the one ahead of it waits there until the gap is filled."""
    count = 0
    while count + 1 in levels:
        count += 1
    return count


def editor_skeletons():
    """One empty level per world for the in-game editor: the shared scaffolding with no vegetables and no
    structures, which the editor fills in (its queue goes in after the slingshot, its pieces at the end)."""
    os.makedirs(os.path.join(ROOT, "editor"), exist_ok=True)
    for world in WORLDS:
        write("editor/%s.json" % world, {"objects": common(0, 7.5, [], world=world)})


def write_build_list(count):
    """The scenes the game can load, in build order: Level k sits at build index k + 2."""
    path = os.path.join(ROOT, "build.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    doc["scenes"] = ["MainMenu", "GameScene", "Fruits 1"] + ["Level %d" % k for k in range(1, count + 1)]
    write("build.json", doc)


if __name__ == "__main__":
    import menus  # the menu scenes live in their own module; it borrows the building blocks above
    levels = all_levels()
    write_build_list(unbroken_run(levels))  # the level selection reads the count from it
    menus.write_menus()
    ui_templates()
    for number, make in sorted(levels.items()):
        write("scenes/Level %d.json" % number, {"objects": make()})
    editor_skeletons()
