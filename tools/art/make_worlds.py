#!/usr/bin/env python3
"""Writes the backdrops of worlds 2 to 5 into assets/sprites/ from world 1's sky, hills and ground.

Each world keeps the drawings and changes the light: its own palette for every colour of the originals,
and at night a moon with stars in place of the sun. Run from anywhere: python3 tools/art/make_worlds.py
"""
import os
import re

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
PARTS = ("sky", "hills_far", "hills_near", "ground")

# World 1 (the meadow at noon) is the original art; the others map its colours.
WORLDS = {
    "orchard": {  # an autumn afternoon: warm sky, golden grass, russet trees
        "#4aa8e8": "#5aa0d8", "#8fd0f4": "#a9cde6", "#e2f5fb": "#f7e7c8", "#cfe6f5": "#f2e2cf", "#b9d8ee": "#e6cdb0",
        "#93c79c": "#c9b77a", "#b7e0b2": "#e2d39a", "#b9dfc0": "#dccb92", "#9fcfae": "#cdb97e", "#9ed19a": "#d6c284",
        "#7fbc84": "#b49e62", "#3f7f2e": "#8a5a22", "#9ad872": "#e0b54a", "#b5e88a": "#f0cf6a", "#8fd460": "#d9a63c",
        "#7cc65a": "#c98f33", "#69b84a": "#b97d2c", "#5aa844": "#a86c26", "#4f9a36": "#985f22", "#4a9838": "#8f581f",
        "#8fd35a": "#d8a845", "#b8ea86": "#ecc96a", "#58a83c": "#b07a2a",
    },
    "sunset": {  # dusk in the valley: a pink and orange sky over violet hills
        "#4aa8e8": "#5b4f9e", "#8fd0f4": "#e98a7a", "#e2f5fb": "#ffd49a", "#cfe6f5": "#f6b9a8", "#b9d8ee": "#e29a8e",
        "#ffffff": "#ffe4d6", "#fff6c4": "#ffd0a0", "#fff1a8": "#ffc08a", "#fff8c8": "#ffe0b0", "#ffe066": "#ffb05a",
        "#ffc93a": "#ff8f3a", "#e8a92a": "#d9662a", "#ffe98a": "#ffc58a",
        "#93c79c": "#9a7fae", "#b7e0b2": "#b89cc4", "#b9dfc0": "#b49bc2", "#9fcfae": "#a58bb6", "#9ed19a": "#a98fb8",
        "#7fbc84": "#8a6e9e", "#3f7f2e": "#3e5a3a", "#9ad872": "#7fae62", "#b5e88a": "#98c276", "#8fd460": "#74a458",
        "#7cc65a": "#6a9a50", "#69b84a": "#5f8e48", "#5aa844": "#568440", "#4f9a36": "#4c7a38", "#4a9838": "#487436",
        "#8fd35a": "#78a656", "#b8ea86": "#94bd72", "#58a83c": "#52803c",
    },
    "night": {  # the farm by moonlight
        "#4aa8e8": "#0f1d3d", "#8fd0f4": "#1f3566", "#e2f5fb": "#3b5488", "#cfe6f5": "#53658f", "#b9d8ee": "#42557f",
        "#ffffff": "#8c9cc0",
        "#93c79c": "#2f5a5a", "#b7e0b2": "#3d6b68", "#b9dfc0": "#3a6866", "#9fcfae": "#33605e", "#9ed19a": "#366460",
        "#7fbc84": "#28504f", "#3f7f2e": "#163a2a", "#9ad872": "#2f6a48", "#b5e88a": "#3b7a52", "#8fd460": "#2b6242",
        "#7cc65a": "#275a3c", "#69b84a": "#235336", "#5aa844": "#204c32", "#4f9a36": "#1d462e", "#4a9838": "#1b432c",
        "#8fd35a": "#2d6646", "#b8ea86": "#3a7650", "#58a83c": "#214e34", "#b58a5e": "#6e5a4a", "#4e311a": "#2e2018",
        "#9a653a": "#5a4232", "#6b4424": "#3e2c20", "#5e3b1f": "#36261c",
    },
    "snow": {  # snowy peaks on a cold bright day
        "#4aa8e8": "#6f9fcf", "#8fd0f4": "#b8d6ee", "#e2f5fb": "#f4f9fd", "#cfe6f5": "#dfeaf4", "#b9d8ee": "#c8d9e8",
        "#93c79c": "#c9d8e6", "#b7e0b2": "#eef4fa", "#b9dfc0": "#e4edf6", "#9fcfae": "#d5e2ee", "#9ed19a": "#dce7f1",
        "#7fbc84": "#aebfd2", "#3f7f2e": "#5b7391", "#9ad872": "#f2f7fb", "#b5e88a": "#ffffff", "#8fd460": "#e6eef6",
        "#7cc65a": "#dbe6f0", "#69b84a": "#cfdce9", "#5aa844": "#c4d3e2", "#4f9a36": "#b9cadb", "#4a9838": "#b3c5d7",
        "#8fd35a": "#eef4f9", "#b8ea86": "#ffffff", "#58a83c": "#c9d7e4", "#b58a5e": "#9a8a86", "#4e311a": "#5a4a48",
    },
}

# At night the sun's halo, rays and disc give way to a moon and a few stars.
MOON = """  <!-- moon and stars -->
  <circle cx="1580" cy="210" r="230" fill="#8fa6d8" opacity="0.18"/>
  <circle cx="1580" cy="210" r="100" fill="#f3f0d8" stroke="#c9c39a" stroke-width="4"/>
  <circle cx="1545" cy="185" r="18" fill="#dcd6b4"/><circle cx="1612" cy="240" r="12" fill="#dcd6b4"/>
  <circle cx="1600" cy="170" r="9" fill="#dcd6b4"/>
""" + "".join('  <circle cx="%d" cy="%d" r="%d" fill="#fff8d8"/>\n' % s for s in [
    (140, 90, 4), (320, 60, 3), (520, 140, 5), (700, 70, 3), (860, 200, 4), (1040, 90, 3), (1220, 160, 4),
    (1380, 60, 3), (1820, 120, 4), (1760, 380, 3), (260, 300, 3), (980, 330, 3), (620, 380, 4), (1150, 420, 3)])


def recolour(svg, palette):
    return re.sub(r"#[0-9a-fA-F]{6}", lambda m: palette.get(m.group(0).lower(), m.group(0)), svg)


def night_sky(svg):
    start = svg.index("  <!-- sun with a soft halo")
    end = svg.index("  <!-- clouds -->")
    return svg[:start] + MOON + svg[end:]


def main():
    for world, palette in WORLDS.items():
        for part in PARTS:
            with open(os.path.join(SPRITES, part + ".svg"), encoding="utf-8") as f:
                svg = f.read()
            if part == "sky" and world == "night":
                svg = night_sky(svg)
            with open(os.path.join(SPRITES, "%s_%s.svg" % (part, world)), "w", encoding="utf-8") as f:
                f.write(recolour(svg, palette))


if __name__ == "__main__":
    main()
