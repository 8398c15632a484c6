"""The upgrade shop "Fruits 1": one tab per vegetable, one card per feature it reads from the store.

menus.write_menus() writes it; the building blocks come from make_levels and menus.
"""
from make_levels import CREAM, INK, button, click, rect, text
from menus import link_button, menu_scene


# Per vegetable: its tab sprite and its cards (feature, base value, value per level). The base values are
# the vegetables' own defaults, so opening the shop never weakens a vegetable; prices use the defaults.
SHOP = [
    ("Tomato", "tomato", [("Tomato_ExplosionForce", 1, 0.5), ("Tomato_Mass", 3, 0.5)]),
    ("CherryTomato", "cherry_tomato", [("TomatoChery_Mass", 1, 0.25)]),
    ("Cucumber", "cucumber", [("Cucumber_JumpForce", 10, 2), ("Cucumber_Weight", 2, 0.25)]),
    ("Pepper", "pepper", [("Pepper_SpeedBoost", 2, 0.15), ("Pepper_Weight", 3, 0.5)]),
    ("Potato", "potato", [("Potato_SpeedBoost", 2, 0.2), ("Potato_Mass", 2, 0.5)]),
    ("Pomegranate", "pomegranate", [("nar_Mass", 4, 0.5)]),
]


def upgrade_card(cid, feature, base, step, x):
    slider = {"id": cid + "Slider", "name": "Slider", "components": [
        rect((0, 120), (360, 44)), {"type": "Image", "sprite": "sprites/score_bar_bg.svg"},
        {"type": "Slider", "fillRect": "#%sFill" % cid, "handleRect": "#%sHandle" % cid}],
        "children": [
            {"name": "Fill Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                  "sizeDelta": [-16, -12]}],
             "children": [{"id": cid + "Fill", "name": "Fill", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                 {"type": "Image", "sprite": "sprites/score_bar_fill.svg"}]}]},
            {"name": "Handle Slide Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                          "anchorMax": [1, 1], "sizeDelta": [-40, 0]}],
             "children": [{"id": cid + "Handle", "name": "Handle", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [56, 16]},
                 {"type": "Image", "sprite": "sprites/coin.svg"}]}]}]}
    popup = dict({"id": cid + "Popup", "name": "ValuePopup", "components": [
        rect((0, 0), (130, 76), pivot=(0.5, -0.45)), {"type": "Image", "sprite": "sprites/button_orange.svg",
                                                      "raycastTarget": False}],
        "children": [text("PopupText", (0, 4), (120, 60), 38, "", color=CREAM, bold=True, oid=cid + "PopupText")]},
        active=False)
    buy = button("BuyButton", (0, -180), (340, 120), "sprites/button_green.svg")
    buy["id"] = cid + "Buy"
    buy["children"] = [{"name": "Coin", "components": [rect((-120, 4), (60, 60)), {"type": "Image", "sprite": "sprites/coin.svg",
                                                                                  "raycastTarget": False}]},
                       text("CostText", (30, 6), (240, 90), 40, "", color=CREAM, bold=True, oid=cid + "Cost")]
    buy["components"][2]["onClick"] = [{"target": "#" + cid, "call": "UpgradeButton.OnUpgradeClicked"}]
    return {"id": cid, "name": feature, "components": [
        rect((x, 0), (440, 560)), {"type": "Image", "sprite": "sprites/panel.svg"},
        {"type": "UpgradeButton", "featureName": feature, "baseValue": base, "valueIncreasePerLevel": step,
         "levelText": "#%sLevel" % cid, "costText": "#%sCost" % cid, "upgradeButton": "#%sBuy" % cid,
         "featureNameText": "#%sCaption" % cid, "valuePopup": "#%sPopup" % cid, "popupText": "#%sPopupText" % cid,
         "notEnoughCoinsPanel": "#canvas/NotEnoughCoinsPanel"}],
        "children": [text("Caption", (0, 210), (400, 80), 44, "", bold=True, oid=cid + "Caption"),
                     slider,
                     text("ValueText", (0, 40), (400, 70), 40, ""),
                     text("LevelText", (0, -40), (400, 60), 34, "", oid=cid + "Level"),
                     buy, popup]}


def shop_scene():
    tabs, pages = [], []
    n = len(SHOP)
    for i, (veg, sprite, cards) in enumerate(SHOP):
        x = (i - (n - 1) / 2) * 150
        tab = button("Tab" + veg, (x, 270), (136, 136), "sprites/button_round.svg", icon="sprites/%s.svg" % sprite)
        tab["id"] = "tab" + veg
        tab["components"][2]["onClick"] = [{"target": "#shop", "call": "ShopPages.ShowPage", "arg": i}]
        tabs.append(tab)
        xs = [0] if len(cards) == 1 else [-240, 240]
        page = {"id": "page" + veg, "name": "Page " + veg, "components": [rect((0, -160), (960, 560))],
                "children": [text("Name", (0, 330), (900, 60), 44, "", ("Shop", veg), INK, bold=True)] +
                            [upgrade_card("card%s%d" % (veg, k), f, b, st, xs[k]) for k, (f, b, st) in enumerate(cards)]}
        pages.append(page)
    canvas = [
        text("Title", (0, -75), (1200, 100), 64, "", ("UI", "Upgrades"), bold=True, anchor=(0.5, 1), pivot=(0.5, 0.5)),
        # The balance sits in the bottom corner opposite the back button: the top is the title's on a phone.
        {"name": "CoinIcon", "components": [rect((-340, 65), (80, 80), (1, 0), (1, 0.5)),
                                            {"type": "Image", "sprite": "sprites/coin.svg"}]},
        text("CoinText", (-40, 65), (290, 80), 44, "0", color=INK, align="MiddleLeft", anchor=(1, 0), pivot=(1, 0.5),
             bold=True, oid="coinText"),
    ] + tabs + pages + [
        {"template": "@NotEnoughCoinsPanel", "id": "notEnough", "overrides": {
            "Panel/CloseButton": click("#cardTomato0", "UpgradeButton.HideNotEnoughCoinsPanel"),
            "Panel/WatchAdButton": {"active": False}}},
    ]
    back = link_button("BackButton", (40, 40), "MainMenu", ("UI", "Back"), "sprites/button_red.svg", (300, 120))
    back["components"][0].update({"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0]})
    # Back returns to the level whose pause menu opened the shop, else to the main menu.
    back["components"] = [c for c in back["components"] if c["type"] != "SceneLink"]
    next(c for c in back["components"] if c["type"] == "Button")["onClick"] = [{"target": "#shop", "call": "ShopPages.Leave"}]
    canvas.insert(len(canvas) - 1, back)
    world = [{"id": "shop", "name": "Shop", "components": [
                 {"type": "ShopPages", "pages": ["#page" + v for v, _, _ in SHOP], "tabs": ["#tab" + v for v, _, _ in SHOP]}]},
             {"name": "ScoreManager", "components": [
                 {"type": "ScoreManager", "coinText": "#coinText", "coinsLocalizedString": "MyStringTable/Coins"}]}]
    scene = menu_scene(world, canvas)
    next(o for o in scene["objects"] if o["name"] == "Canvas")["id"] = "canvas"
    # Esc on the not-enough-coins panel closes only the panel.
    next(o for o in scene["objects"] if o["name"] == "BackKey")["components"][0]["buttons"].insert(
        0, "#notEnough/Panel/CloseButton")
    return scene
