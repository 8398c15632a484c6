#!/usr/bin/env python3
"""Writes the menu scenes into assets/: the main menu, the level selection and the shop's frame.

make_levels.py calls write_menus(); the interface building blocks come from there.
"""
from make_levels import button, text, write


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
                {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#9fd6f0"}]},
            {"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "sprites/sky.svg", "size": [19.4, 10.9],
                                            "sortingLayerName": "Background", "sortingOrder": -10}]},
            {"name": "Hills", "position": [0, -2.9], "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/hills_near.svg", "sortingLayerName": "Background",
                 "sortingOrder": -6}]},
            {"name": "Music", "components": [
                {"type": "AudioSource", "clip": "audio/music_menu.wav", "loop": True, "volume": 0.6}]}] + extra_world
    objs.append({"name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}], "children": canvas_children})
    return {"objects": objs}


def write_menus():
    write("scenes/MainMenu.json", menu_scene(
        [{"name": "Logo", "position": [0, 2.2], "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/logo.svg", "size": [7.68, 2.56]}]}],
        [link_button("PlayButton", (0, -120), "GameScene", ("UI", "Play")),
         link_button("ShopButton", (0, -310), "Fruits 1", ("UI", "Shop"), "sprites/button_orange.svg")]))
    levels = [link_button("Level%dButton" % n, (-260 + 520 * (n - 1), 40), "Level %d" % n, ("UI", "LevelNumber"),
                          args=[str(n)]) for n in (1, 2)]
    write("scenes/GameScene.json", menu_scene([], [text("Title", (0, 330), (1400, 140), 72, "", ("UI", "SelectLevel"),
                                                        bold=True)] + levels + [
        link_button("BackButton", (0, -330), "MainMenu", ("UI", "Back"), "sprites/button_red.svg", (360, 130))]))
    write("scenes/Fruits 1.json", menu_scene([], [text("Title", (0, 330), (1400, 140), 72, "", ("UI", "Upgrades"),
                                                       bold=True),
        link_button("BackButton", (0, -330), "MainMenu", ("UI", "Back"), "sprites/button_red.svg", (360, 130))]))
