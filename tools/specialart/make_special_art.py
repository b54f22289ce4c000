#!/usr/bin/env python3
"""Draws the special balls' pictures and writes their prefabs.

Every mark sits on top of the ball: a badge in the lower right corner, a ring round the
ball, or a veil over it, each with a dark outline so it reads on any skin and any colour,
and the ball's own colour (and a colour-blind skin's symbol at its centre) stays visible.
Run from the repository root: python3 tools/specialart/make_special_art.py
"""
import json
import math
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2] / "assets"
SPRITES = ROOT / "Sprites" / "SpecialBallImg"
EFFECTS = ROOT / "Sprites" / "Effect"
PREFABS = ROOT / "Prefabs"
FX = ROOT / "FXPrefabs"

# The seven ball colours: light, main, rim.
COLOURS = [
    ("#FFF6C8", "#FFC93C", "#C2710A"),
    ("#D6E8FF", "#3C8DFF", "#1B4FA8"),
    ("#D8F7DF", "#3CCB5A", "#1D7A33"),
    ("#FFD9D9", "#FF4B4B", "#A81E1E"),
    ("#FFFFFF", "#F4F4F8", "#9A9AAE"),
    ("#FFE3CC", "#FF8A2B", "#A8500E"),
    ("#EBDDFF", "#A05CFF", "#5A2AA8"),
]
INK = "#2A1A40"  # the outline of every mark


def svg(name, body, size=80, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">\n'
            f"<!-- LineUp: {name} -->\n<defs>{defs}</defs>\n{body}\n</svg>\n")


def star(cx, cy, outer, inner, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def badge(symbol, fill="#FFFFFF"):
    """A round badge at the ball's lower right with a symbol inside (drawn in a 0..24 box)."""
    return (f'<circle cx="60" cy="58" r="16" fill="{INK}" stroke="#FFFFFF" stroke-width="2.5"/>'
            f'<g transform="translate(48 46)" fill="{fill}" stroke="none">{symbol}</g>')


BOLT = '<polygon points="14,1 4,14 11,14 8,23 20,9 13,9 16,1" fill="#FFE14D" stroke="#FFFFFF" stroke-width="0.8"/>'
STAR = f'<polygon points="{star(12, 13, 11, 4.6)}" fill="#FFD23C"/>'
COIN = ('<circle cx="12" cy="12" r="10" fill="#FFC93C" stroke="#FFF3B0" stroke-width="1.5"/>'
        '<rect x="10.5" y="6" width="3" height="12" rx="1" fill="#C2710A"/>')
SNOW = "".join(f'<rect x="11" y="1" width="2.4" height="22" rx="1.2" fill="#CFF4FF" transform="rotate({a} 12.2 12)"/>'
               for a in (0, 60, 120))
UP = '<polygon points="12,1 22,12 16,12 16,22 8,22 8,12 2,12" fill="#7CFF9A"/>'
CYCLE = ('<path d="M4 12 A8 8 0 0 1 18 6" fill="none" stroke="#FF8A2B" stroke-width="3.2"/>'
         '<polygon points="15,1 22,7 14,10" fill="#FF8A2B"/>'
         '<path d="M20 12 A8 8 0 0 1 6 18" fill="none" stroke="#3C8DFF" stroke-width="3.2"/>'
         '<polygon points="9,23 2,17 10,14" fill="#3C8DFF"/>')
SHIELD = '<path d="M12 1 L22 5 L20 15 Q16 21 12 23 Q8 21 4 15 L2 5 Z" fill="#DDE3EE" stroke="#7A8499" stroke-width="1.2"/>'
LOCK = ('<rect x="4" y="10" width="16" height="12" rx="2" fill="#B8BECC"/>'
        '<path d="M7 10 V7 A5 5 0 0 1 17 7 V10" fill="none" stroke="#B8BECC" stroke-width="3"/>')
FACE = ('<circle cx="12" cy="13" r="9" fill="#E0304A"/>'
        '<polygon points="4,8 3,0 9,5" fill="#E0304A"/><polygon points="20,8 21,0 15,5" fill="#E0304A"/>'
        '<polygon points="7,11 11,13 7,14" fill="#FFE14D"/><polygon points="17,11 13,13 17,14" fill="#FFE14D"/>'
        '<path d="M8 17 Q12 20 16 17" fill="none" stroke="#2A1A40" stroke-width="1.5"/>')


def ring(stroke, width=6, dash=""):
    return (f'<circle cx="40" cy="38.5" r="36" fill="none" stroke="{INK}" stroke-width="{width + 3}"/>'
            f'<circle cx="40" cy="38.5" r="36" fill="none" stroke="{stroke}" stroke-width="{width}" {dash}/>')


def flake(cx, cy, r):
    """A small ice crystal, outlined so it reads on a light ball as on a dark one."""
    arms = "".join(f'<line x1="{cx}" y1="{cy - r}" x2="{cx}" y2="{cy + r}" transform="rotate({a} {cx} {cy})"/>' for a in (0, 60, 120))
    return (f'<g stroke="{INK}" stroke-width="4.5" stroke-linecap="round">{arms}</g>'
            f'<g stroke="#E8FAFF" stroke-width="2.2" stroke-linecap="round">{arms}</g>')


def rime():
    """A frosted ball: an icy rim with crystals grown on it at the four diagonals."""
    crystals = "".join(flake(round(40 + 33 * math.cos(math.radians(a)), 1), round(38.5 + 33 * math.sin(math.radians(a)), 1), 7)
                       for a in (45, 135, 225, 315))
    return ring("#CFF4FF", 4) + crystals


def horns():
    """A cursed ball: a devil's horns on its crown over a red rim."""
    left = f'<path d="M20 16 Q14 8 15 0 Q22 7 33 7 Z" fill="#E0304A" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
    right = f'<path d="M60 16 Q66 8 65 0 Q58 7 47 7 Z" fill="#E0304A" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
    return ring("#E0304A", 3) + left + right


def rainbow_ring():
    parts = [f'<circle cx="40" cy="38.5" r="36" fill="none" stroke="{INK}" stroke-width="9"/>']
    for i, (_, main, _) in enumerate(COLOURS):
        a0, a1 = math.radians(-90 + i * 360 / 7), math.radians(-90 + (i + 1) * 360 / 7)
        x0, y0 = 40 + 36 * math.cos(a0), 38.5 + 36 * math.sin(a0)
        x1, y1 = 40 + 36 * math.cos(a1), 38.5 + 36 * math.sin(a1)
        parts.append(f'<path d="M{x0:.1f} {y0:.1f} A36 36 0 0 1 {x1:.1f} {y1:.1f}" fill="none" stroke="{main}" stroke-width="6"/>')
    return "".join(parts)


def web(cx, cy, r, opacity):
    lines = "".join(f'<line x1="{cx}" y1="{cy}" x2="{cx + r * math.cos(math.radians(a)):.1f}" '
                    f'y2="{cy + r * math.sin(math.radians(a)):.1f}"/>' for a in range(0, 360, 45))
    rings = "".join(f'<polygon points="{star(cx, cy, k * r / 3, k * r / 3, 4, 0)}" fill="none"/>' for k in (1, 2, 3))
    return (f'<g stroke="{INK}" stroke-width="3.2" opacity="{opacity}">{lines}{rings}</g>'
            f'<g stroke="#FFFFFF" stroke-width="1.4" opacity="{opacity}">{lines}{rings}</g>')


def ball(c, cx=40, cy=38.5, r=36):
    light, main, rim = COLOURS[c]
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#b{c})"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - 0.5}" fill="none" stroke="{rim}" stroke-width="1.5"/>'
            f'<ellipse cx="{cx - 13}" cy="{cy - 15}" rx="10" ry="6" fill="#FFFFFF" opacity="0.5" transform="rotate(-35 {cx - 13} {cy - 15})"/>')


def ball_defs(c):
    light, main, rim = COLOURS[c]
    return (f'<radialGradient id="b{c}" cx="42%" cy="38%" r="66%"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.5" stop-color="{main}"/><stop offset="1" stop-color="{rim}"/></radialGradient>')


MARKS = {
    "AddScore": ("score ball: a star badge", badge(STAR)),
    "AddGold": ("gold ball: a coin badge", badge(COIN)),
    "Colours": ("wildcard ball: a rainbow ring", rainbow_ring()),
    "Freeze": ("freeze ball: a snowflake badge", badge(SNOW)),
    "Frost": ("frost ball: a big snowflake", "".join(
        f'<rect x="38" y="8" width="4" height="61" rx="2" fill="#CFF4FF" stroke="{INK}" stroke-width="1.5" '
        f'transform="rotate({a} 40 38.5)"/>' for a in (0, 60, 120))),
    "Frost_1": ("frosted ball: rime and crystals at its rim", rime()),
    "Discolor": ("colour-changing ball: a turning badge", badge(CYCLE)),
    "Obstacle": ("obstacle ball: a lock badge", ring("#8A90A0", 5) + badge(LOCK)),
    "Armour": ("armoured ball: a steel ring and shield", ring("#C9D1DE", 7) + badge(SHIELD)),
    "Armour_1": ("dented armour: a thinner broken ring", ring("#C9D1DE", 4, 'stroke-dasharray="14 6"')),
    "Devil": ("devil ball: a devil badge", badge(FACE)),
    "Devil_1": ("cursed ball: the devil's horns", horns()),
    "Cobweb": ("cobweb ball: a web over it", web(40, 38.5, 34, 0.95)),
    "Cobweb_1": ("webbed ball: a web in its corner", web(58, 56, 16, 1)),
}


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def image_prefab(name, sprite, extra=None, children=None):
    node = {"name": name, "size": [81, 81], "components": [{"type": "Image", "sprite": sprite, "raycast": False}]}
    if extra:
        node["components"] += extra
    if children:
        node["children"] = children
    return json.dumps(node, indent=1) + "\n"


def main():
    for kind, (what, body) in MARKS.items():
        write(SPRITES / f"{kind}.svg", svg(what, body))
        write(PREFABS / f"Special_{kind}.json", image_prefab(f"Special_{kind}", f"Sprites/SpecialBallImg/{kind}"))
    write(PREFABS / "Special_Freeze_Prop.json",
          image_prefab("Special_Freeze_Prop", "Sprites/SpecialBallImg/Freeze"))
    for c, (light, main, rim) in enumerate(COLOURS):
        tint = f'<circle cx="60" cy="58" r="19" fill="none" stroke="{main}" stroke-width="3"/>'
        write(SPRITES / f"Lightning_{c}.svg", svg(f"lightning ball, colour {c}", tint + badge(BOLT)))
        write(SPRITES / f"Jump_{c}.svg", svg(f"jump ball, colour {c}", tint + badge(UP)))
        for kind in ("Lightning", "Jump"):
            write(PREFABS / f"Special_{kind}_{c}.json",
                  image_prefab(f"Special_{kind}_{c}", f"Sprites/SpecialBallImg/{kind}_{c}"))
        # The split ball: two halves of the ball pulled apart along a zigzag.
        light, main, rim = COLOURS[c]
        halves = (f'<path d="M40 2.5 A36 36 0 0 0 40 74.5 L34 58 L44 38 L34 20 Z" transform="translate(-4 0)" '
                  f'fill="url(#b{c})" stroke="{rim}" stroke-width="1.5"/>'
                  f'<path d="M40 2.5 A36 36 0 0 1 40 74.5 L34 58 L44 38 L34 20 Z" transform="translate(4 0)" '
                  f'fill="url(#b{c})" stroke="{rim}" stroke-width="1.5"/>'
                  f'<polyline points="36,2 30,20 40,38 30,58 36,76" fill="none" stroke="{INK}" stroke-width="2" opacity="0.6"/>'
                  f'<ellipse cx="24" cy="22" rx="8" ry="5" fill="#FFFFFF" opacity="0.5" transform="rotate(-35 24 22)"/>')
        write(SPRITES / f"Split_{c}.svg", svg(f"split ball, colour {c}", halves, defs=ball_defs(c)))
        write(PREFABS / f"Special_Split_{c}.json", image_prefab(f"Special_Split_{c}", f"Sprites/SpecialBallImg/Split_{c}"))
        # Bombs: a ball-coloured bomb with a fuse; the line bomb shows a double arrow up and
        # down (turned for a row), the block bomb a square of nine.
        fuse = (f'<path d="M52 12 Q60 2 68 6" fill="none" stroke="{INK}" stroke-width="3"/>'
                f'<polygon points="{star(68, 6, 6, 2.5, 6)}" fill="#FFB020" stroke="#FFF3B0" stroke-width="0.8"/>')
        body = ball(c, 38, 42, 32) + f'<rect x="44" y="10" width="12" height="9" rx="2" fill="{INK}" transform="rotate(35 50 14)"/>' + fuse
        arrows = (f'<g stroke="{INK}" stroke-width="1.5" fill="#FFFFFF"><rect x="34" y="24" width="8" height="36" rx="2"/>'
                  '<polygon points="38,14 48,28 28,28"/><polygon points="38,70 48,56 28,56"/></g>')
        cells = "".join(f'<rect x="{24 + 10 * i}" y="{28 + 10 * j}" width="8" height="8" rx="1.5" fill="#FFFFFF" stroke="{INK}" stroke-width="1.3"/>'
                        for i in range(3) for j in range(3))
        write(SPRITES / f"Bomb1_{c}.svg", svg(f"line bomb, colour {c}", body + arrows, defs=ball_defs(c)))
        write(SPRITES / f"Bomb_{c}.svg", svg(f"block bomb, colour {c}", body + cells, defs=ball_defs(c)))
        # The destroy ball: its colour behind a dark burst with a white cross.
        burst = (f'<polygon points="{star(40, 38.5, 30, 14, 8, -90)}" fill="{INK}" opacity="0.85"/>'
                 f'<g stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"><line x1="30" y1="28" x2="50" y2="49"/>'
                 '<line x1="50" y1="28" x2="30" y2="49"/></g>')
        write(SPRITES / f"Destroy_{c}.svg", svg(f"destroy ball, colour {c}", ball(c) + burst, defs=ball_defs(c)))

    # Effects on the board.
    ice = ('<radialGradient id="ice" cx="40%" cy="35%" r="70%"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.45"/>'
           '<stop offset="1" stop-color="#8FDCFF" stop-opacity="0.2"/></radialGradient>')
    write(EFFECTS / "magic_ice.svg", svg("ice over a frozen ball",
          '<polygon points="40,1 70,14 78,42 62,72 22,76 3,48 10,14" fill="url(#ice)" stroke="#E8FAFF" stroke-width="2"/>'
          '<polyline points="22,20 36,34 30,52" fill="none" stroke="#FFFFFF" stroke-width="1.5" opacity="0.8"/>', defs=ice))
    blast = ('<radialGradient id="bl" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#FFFFFF"/>'
             '<stop offset="0.35" stop-color="#FFE14D"/><stop offset="0.7" stop-color="#FF8A2B" stop-opacity="0.8"/>'
             '<stop offset="1" stop-color="#FF4B4B" stop-opacity="0"/></radialGradient>')
    write(EFFECTS / "bomb_blast.svg", svg("bomb blast", f'<polygon points="{star(40, 40, 40, 22, 12)}" fill="url(#bl)"/>', defs=blast))
    beam = ('<linearGradient id="bm" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FF8A2B" stop-opacity="0"/>'
            '<stop offset="0.5" stop-color="#FFF3B0"/><stop offset="1" stop-color="#FF8A2B" stop-opacity="0"/></linearGradient>')
    write(EFFECTS / "bomb_beam.svg", svg("bomb beam, upwards", '<rect x="28" y="0" width="24" height="80" rx="12" fill="url(#bm)"/>', defs=beam))
    write(EFFECTS / "lightning_flash.svg", svg("lightning flash",
          '<polygon points="46,0 16,44 36,44 26,80 66,30 44,30 58,0" fill="#FFF3B0" stroke="#FFE14D" stroke-width="3"/>'))

    def fx(name, sprite, size, colour, life, scale_to=(1.6, 1.6)):
        node = {"name": name, "size": [81, 81],
                "components": [{"type": "BallPopEffect", "color": colour, "particles": 10, "life": life, "distance": 90}],
                "children": [{"name": "Ghost", "size": size, "components": [{"type": "Image", "sprite": sprite, "raycast": False}]}]}
        return json.dumps(node, indent=1) + "\n"

    write(FX / "Bomb.json", fx("Bomb", "Sprites/Effect/bomb_blast", [243, 243], "#FF8A2B", 0.6))
    beam_node = {"name": "Bomb_PE", "size": [81, 81],
                 "components": [{"type": "BallPopEffect", "color": "#FFE14D", "particles": 0, "life": 0.6, "distance": 0}],
                 "children": [{"name": "Ghost", "size": [81, 729], "pos": [0, 364, 0],
                               "components": [{"type": "Image", "sprite": "Sprites/Effect/bomb_beam", "raycast": False}]}]}
    write(FX / "Bomb_PE.json", json.dumps(beam_node, indent=1) + "\n")
    write(FX / "Lightning.json", fx("Lightning", "Sprites/Effect/lightning_flash", [120, 120], "#FFE14D", 0.5))
    write(FX / "MagicIce.json", image_prefab("MagicIce", "Sprites/Effect/magic_ice"))
    write(PREFABS / "huimie_SkeletonData.json", image_prefab(
        "huimie_SkeletonData", "Sprites/SpecialBallImg/Destroy_0",
        extra=[{"type": "ScaleTween", "from": [1, 1, 1], "to": [1.7, 1.7, 1], "alphaFrom": 1, "alphaTo": 0, "duration": 0.5}]))


if __name__ == "__main__":
    main()
