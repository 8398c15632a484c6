#!/usr/bin/env python3
"""Writes the tutorial's five clip pictures (assets/sprites/tutorial_*.svg).

Each shows the throw in one picture: the slingshot, the vegetable at the top of its dotted flight, a tap
ripple, the ability's effect and the pigs' hut it is aimed at. The vegetables are the game's own sprites,
copied in with their gradient ids made unique.
Run from anywhere: python3 tools/art/make_tutorial_art.py
"""
import os
import re

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
INK = "#2b2118"
W, H = 720, 450


def sprite_body(name, prefix):
    """The inside of a 128 x 128 sprite, with its ids prefixed so several sprites can share a picture."""
    with open(os.path.join(SPRITES, name + ".svg"), encoding="utf-8") as f:
        svg = f.read()
    body = svg[svg.index(">", svg.index("<svg")) + 1:svg.rindex("</svg>")]
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), body)
    return re.sub(r'url\(#([^)]+)\)', lambda m: "url(#%s%s)" % (prefix, m.group(1)), body)


def placed(name, prefix, x, y, size, rotation=0):
    s = size / 128.0
    return '<g transform="translate(%g %g) rotate(%g) scale(%g) translate(-64 -64)">%s</g>' % (
        x, y, rotation, s, sprite_body(name, prefix))


def backdrop():
    return f'''<defs>
    <linearGradient id="tutSky" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0" stop-color="#8fd0f0"/>
      <stop offset="1" stop-color="#d8f1fb"/>
    </linearGradient>
  </defs>
  <rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="28" ry="28" fill="url(#tutSky)" stroke="{INK}" stroke-width="3"/>
  <path d="M3 330 C140 300 260 318 380 306 C520 292 620 312 717 300 L717 419 A28 28 0 0 1 689 447 L31 447 A28 28 0 0 1 3 419 Z"
        fill="#7cc05a" stroke="{INK}" stroke-width="3"/>
  <path d="M40 360 L70 356 M160 372 L196 368 M470 366 L500 362 M600 380 L640 376" stroke="#4f9a3a" stroke-width="4"
        stroke-linecap="round"/>'''


def slingshot():
    return f'''<path d="M96 392 L96 312 M96 312 L72 262 M96 312 L120 262" fill="none" stroke="{INK}" stroke-width="20"
        stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M96 392 L96 312 M96 312 L72 262 M96 312 L120 262" fill="none" stroke="#a8703a" stroke-width="13"
        stroke-linecap="round" stroke-linejoin="round"/>'''


def flight(points):
    dots = "".join('<circle cx="%g" cy="%g" r="%g" fill="#ffffff" stroke="%s" stroke-width="2"/>' % (x, y, r, INK)
                   for x, y, r in points)
    return dots


def hut():
    return f'''<rect x="560" y="262" width="22" height="70" fill="#c98a4b" stroke="{INK}" stroke-width="3"/>
  <rect x="650" y="262" width="22" height="70" fill="#c98a4b" stroke="{INK}" stroke-width="3"/>
  <rect x="548" y="244" width="136" height="22" fill="#d9a062" stroke="{INK}" stroke-width="3"/>
  <circle cx="616" cy="306" r="26" fill="#8fd14f" stroke="{INK}" stroke-width="3"/>
  <ellipse cx="616" cy="312" rx="11" ry="8" fill="#6fae3c" stroke="{INK}" stroke-width="2.5"/>
  <circle cx="612" cy="312" r="2.5" fill="{INK}"/><circle cx="620" cy="312" r="2.5" fill="{INK}"/>
  <circle cx="606" cy="296" r="4" fill="{INK}"/><circle cx="626" cy="296" r="4" fill="{INK}"/>'''


def tap(x, y):
    """The ripple of a tap on the screen."""
    return f'''<circle cx="{x}" cy="{y}" r="30" fill="none" stroke="#ffffff" stroke-width="5" opacity="0.9"/>
  <circle cx="{x}" cy="{y}" r="46" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.55"/>'''


def burst(x, y, r, color):
    rays = []
    for i in range(10):
        a = i * 36
        rays.append('<path d="M%g %g L%g %g" transform="rotate(%d %g %g)" stroke="%s" stroke-width="7" '
                    'stroke-linecap="round"/>' % (x, y - r * 0.55, x, y - r, a, x, y, color))
    return "".join(rays)


ARC = [(150, 250, 5), (190, 205, 5.5), (232, 170, 6), (276, 146, 6.5), (322, 132, 7)]


def picture(name, vegetable, effect):
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n  %s\n  %s\n  %s\n  %s\n  %s\n</svg>\n' % (
        W, H, W, H, backdrop(), slingshot(), hut(), flight(ARC), effect + vegetable)
    with open(os.path.join(SPRITES, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(svg)


def main():
    # Cherry tomato: tap, and it bursts into a shower of sparks.
    picture("tutorial_cherry_tomato", placed("cherry_tomato", "c", 382, 140, 70),
            burst(382, 140, 78, "#ffd23a") + tap(470, 190))
    # Tomato: tap, and it explodes and pushes everything near it away.
    picture("tutorial_tomato", placed("tomato", "t", 382, 140, 84),
            burst(382, 140, 96, "#ff7a3a") + '<circle cx="382" cy="140" r="70" fill="none" stroke="#ffffff" '
            'stroke-width="4" stroke-dasharray="10 10"/>' + tap(470, 190))
    # Cucumber: tap, and it jumps up once more.
    picture("tutorial_cucumber", placed("cucumber", "u", 382, 120, 90, -20),
            '<path d="M382 250 L382 176 M362 198 L382 172 L402 198" fill="none" stroke="#ffffff" stroke-width="9" '
            'stroke-linecap="round" stroke-linejoin="round"/>' + tap(470, 190))
    # Pepper: tap, and it shoots forward faster.
    picture("tutorial_pepper", placed("pepper", "p", 392, 134, 84, 20),
            '<path d="M300 116 L252 116 M306 140 L240 140 M300 164 L256 164" stroke="#ffffff" stroke-width="8" '
            'stroke-linecap="round"/><path d="M440 134 L500 134 M482 116 L502 134 L482 152" fill="none" '
            'stroke="#ff5a3a" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>' + tap(470, 210))
    # Potato: tap, and it drops hard and bounces.
    picture("tutorial_potato", placed("potato", "o", 382, 140, 84),
            '<path d="M382 196 L382 262 M362 240 L382 266 L402 240" fill="none" stroke="#ffffff" stroke-width="9" '
            'stroke-linecap="round" stroke-linejoin="round"/><path d="M340 300 C360 276 404 276 424 300" fill="none" '
            'stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>' + tap(470, 190))


if __name__ == "__main__":
    main()
