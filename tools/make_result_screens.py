#!/usr/bin/env python3
"""Writes the templates of the result screen and the star show:

    assets/Prefabs/UI/RankUI.json      level caption, stars, score, best score, leaderboard, Next
    assets/Prefabs/UI/ShowStarUI.json  the star bar over the bottom cup and the success effect

Run it from anywhere: python3 tools/make_result_screens.py

Coordinates are canvas units of the 1080 x 1920 portrait reference, y up, the centre at 0.
References inside a template are paths from its root. Sprites come from tools/make_sprites.py.
"""

import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Prefabs" / "UI"

INK = "#3b3f6b"
MUTED = "#8a93b5"
ORANGE = "#ff9e1b"
GOLD = "#ffd23f"

# Leaderboard rows are 110 units apart (RankList::kRowSpacing); a row is a little lower so
# neighbours keep a gap.
ROW_W, ROW_H = 760, 100
# A row's columns, left to right: the rank ("#20000"), the rival's icon or the player's badge,
# the name and the score, each starting where the one before ends. The player's row holds its
# running total in the score's column (five digits and its caption); a rival's row has no score,
# so its name's column is the wider: the longest rival name in the widest of the languages'
# fonts (Cyrillic's DejaVu Sans) fits it.
RANK_W, RANK_X = 200, -265
ICON_X = -115
SELF_NAME_W, SELF_NAME_X = 260, 65
SELF_SCORE_W, SELF_SCORE_X = 170, 280
RIVAL_NAME_W, RIVAL_NAME_X = 344, 107
RIVAL_SCORE_W, RIVAL_SCORE_X = 86, 322


def rect(size=(100, 100), pos=(0, 0), anchor_min=None, anchor_max=None, pivot=None):
    r = {"type": "RectTransform", "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if anchor_min is not None:
        r["anchorMin"] = list(anchor_min)
    if anchor_max is not None:
        r["anchorMax"] = list(anchor_max)
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def node(name, components, children=(), active=None):
    n = {"name": name, "components": components}
    if children:
        n["children"] = list(children)
    if active is not None:
        n["active"] = active
    return n


def image(sprite=None, **fields):
    # "imageType" is the Image's Simple (0) / Sliced (1) / Filled (2); "type" names the
    # component.
    c = {"type": "Image", "raycastTarget": False}
    if sprite:
        c["sprite"] = "Sprites/" + sprite
    c.update(fields)
    return c


def text(value, size, colour, **fields):
    c = {"type": "Text", "text": value, "fontSize": size, "color": colour, "fontStyle": 1}
    c.update(fields)
    return c


def burst(name, sprite, colour, count, speed, size, life, pos=(0, 0), **fields):
    """A one-shot particle burst (played by the effect pool's PlayEff)."""
    c = {
        "type": "ParticleSystem",
        "duration": 0.3,
        "looping": False,
        "playOnAwake": False,
        "startLifetime": life,
        "startSpeed": speed,
        "startSize": size,
        "startColor": colour,
        "endColor": colour[:7] + "00",
        "emission": True,
        "rateOverTime": 0,
        "burstCount": count,
        "texture": "Sprites/" + sprite,
        "maxParticles": max(64, count * 2),
    }
    c.update(fields)
    return node(name, [rect((10, 10), pos), c])


# --- the result and rank screen ----------------------------------------------------------


def row(name, self_row):
    base = "content/Board/" + name + "/"
    item = {
        "type": "RankItem",
        "mLevel": base + "Rank",
        "mName": base + "Name",
        "mBg": base + "Bg",
        "mScore": base + "Score",
    }
    children = [
        node("Bg", [stretch(), image("rank_row_self" if self_row else "rank_row", imageType=1,
                                     border=40)]),
        node("Rank", [rect((RANK_W, ROW_H), (RANK_X, 0)),
                      text("#20000", 44, ORANGE if self_row else "#5b6390", alignment=3)]),
    ]
    if self_row:
        # The player's row has no icon image: that is how the row knows it is the player's.
        children.append(node("Badge", [rect((84, 84), (ICON_X, 0)), image("star_lit")]))
        children.append(node("Name", [rect((SELF_NAME_W, ROW_H), (SELF_NAME_X, 0)),
                                      text("You", 46, INK, alignment=3)]))
    else:
        item["mIcon"] = base + "Icon"
        children.append(node("Icon", [rect((84, 84), (ICON_X, 0)), image()]))
        children.append(node("Name", [rect((RIVAL_NAME_W, ROW_H), (RIVAL_NAME_X, 0)),
                                      text("", 40, INK, alignment=3, fontStyle=0)]))
    if self_row:
        # The player's row shows the running total with this level's score: say so.
        children.append(node("TotalCaption", [rect((SELF_SCORE_W, 30), (SELF_SCORE_X, 28)),
                                              text("TOTAL", 24, MUTED, alignment=5)]))
        children.append(node("Score", [rect((SELF_SCORE_W, 60), (SELF_SCORE_X, -12)),
                                       text("", 40, ORANGE, alignment=5)]))
    else:
        children.append(node("Score", [rect((RIVAL_SCORE_W, ROW_H), (RIVAL_SCORE_X, 0)),
                                       text("", 44, ORANGE, alignment=5)]))
    return node(name, [rect((ROW_W, ROW_H)), item], children)


def star_slot(i, x, y, size, slot="star_slot", fill="star_unlit"):
    return node("Star%d" % i, [rect((size, size), (x, y))], [
        node("Slot", [stretch(), image(slot)]),
        node("Fill", [stretch(), image(fill, imageType=2, fillMethod=1, fillOrigin=0,
                                       fillAmount=0)]),
    ])


# The rank screen's stars: a pale socket that fills in silver-blue up to the score, and turns
# gold only once earned, so a partly filled star can't pass for an earned one.
RANK_STAR = dict(slot="star_socket", fill="star_progress")


def rank_ui():
    stars = node("Stars", [rect((700, 260), (0, 540))], [
        star_slot(0, -230, -20, 190, **RANK_STAR),
        star_slot(1, 0, 20, 240, **RANK_STAR),
        star_slot(2, 230, -20, 190, **RANK_STAR),
    ])
    board = node(
        "Board",
        [
            # Wide enough for the player's row at its 1.2 pop.
            rect((940, 770), (0, -200)),
            image(color="#eaf0fb", cornerRadius=40),
            {"type": "RectMask2D"},
            {
                "type": "RankList",
                "mDefaultItem": "content/Board/RowTemplate",
                "mSelf": "content/Board/Self",
                "mTopTwo": "content/Board/TopTwo",
                "mBottom": "content/Board/Bottom",
                "mIcons": ["Sprites/avatar_%d" % i for i in range(8)],
                "AnimationTime": 2.0,
            },
        ],
        [
            node("Bottom", [rect((ROW_W, ROW_H))]),
            node("TopTwo", [rect((ROW_W, ROW_H))]),
            row("RowTemplate", False),
            row("Self", True),
        ],
    )
    panel = node("Panel", [rect((980, 1560), (0, -10)), image("panel", imageType=1, border=80)])
    ribbon = node("Ribbon", [rect((820, 184), (0, 760)), image("panel_header")], [
        node("Caption", [rect((640, 150), (0, 10)),
                         text("Level 1", 84, "#ffffff", outlineWidth=5,
                              outlineColor="#b2283f")]),
    ])
    content = node("content", [stretch()], [
        panel,
        ribbon,
        stars,
        node("ScoreCaption", [rect((600, 60), (0, 405)), text("SCORE", 46, MUTED)]),
        node("Score", [rect((800, 150), (0, 320)),
                       text("0", 130, INK, shadowColor="#00000030", shadowOffset=[0, -6])]),
        node("Best", [rect((800, 70), (0, 225)), text("BEST 0", 50, ORANGE)]),
        board,
        node(
            "Next",
            [
                rect((520, 180), (0, -700)),
                image("button_green", imageType=1, border=70, raycastTarget=True),
                {"type": "Button", "onClick": "OnNextButtonEvent"},
                {"type": "ButtonExtension", "mType": 2},
            ],
            [node("Label", [rect((520, 160), (0, 8)),
                            text("NEXT", 84, "#ffffff", outlineWidth=4,
                                 outlineColor="#2f9a3c")])],
        ),
    ])
    return node(
        "RankUI",
        [
            stretch(),
            {
                "type": "RankUI",
                "mNormaSprite": "Sprites/" + RANK_STAR["fill"],
                "mMaxSprite": "Sprites/star_lit",
                "mFillImags": ["content/Stars/Star%d/Fill" % i for i in range(3)],
                "mLevelText": "content/Ribbon/Caption",
                "mNext": "content/Next",
                "mScoreText": "content/Score",
                "mBestText": "content/Best",
                "mlist": "content/Board",
            },
        ],
        [
            # Dims the level behind the result and keeps taps from reaching it.
            node("Backdrop", [stretch(), image(color="#0b0d1c99", raycastTarget=True)]),
            content,
        ],
    )


# --- the star show -----------------------------------------------------------------------

CONFETTI = ["#ff5f93", "#3da9ff", "#ffd23f", "#5cd65c", "#a072ff"]


def show_star_ui():
    # As on the rank screen, the part of a star the count has filled is silver-blue, and only a
    # star reached turns gold.
    bar_stars = []
    for i, (x, size) in enumerate([(-180, 120), (0, 140), (180, 120)]):
        star = star_slot(i, x, 8 if i == 1 else 0, size, fill="star_progress")
        # The score the star stands for, between the star's feet (its centre stays the star's
        # colour, lit or not).
        star["children"].append(
            node("Score", [rect((size, 44), (0, -round(size * 0.36))),
                           text("", 34, "#ffffff", outlineColor="#3b406b", outlineWidth=3)]))
        star["children"].append(
            dict(burst("Burst", "particle_star", "#ffe066ff", 22, 520, 48, 0.7,
                       gravity=[0, -700], endSizeMultiplier=0.4, endColor="#fff6c870"),
                 active=False))
        bar_stars.append(star)
    bar = node(
        "StarBar",
        [
            rect((600, 170)),
            {
                "type": "StatAnimationControl",
                "mNormaSprite": "Sprites/star_progress",
                "mMaxSprite": "Sprites/star_lit",
                "mStars": ["content/StarBar/Star%d/Fill" % i for i in range(3)],
                "mEffects": ["content/StarBar/Star%d/Burst" % i for i in range(3)],
                "mScoreTexts": ["content/StarBar/Star%d/Score" % i for i in range(3)],
            },
        ],
        [node("Frame", [rect((600, 130)), image("starbar_frame", imageType=1, border=60)])]
        + bar_stars,
    )
    # The success effect: confetti from above the screen and sparkles over it.
    confetti = [
        burst("Confetti%d" % i, "particle_confetti", c + "ff", 26, 380, 34, 2.6,
              pos=(0, 1000), shapeRadius=520, direction=[0, -1, 0], spreadAngle=50,
              gravity=[0, -420], endColor=c + "00", endSizeMultiplier=1.0)
        for i, c in enumerate(CONFETTI)
    ]
    sparkles = burst("Sparkles", "particle_sparkle", "#fff6c8ff", 30, 90, 70, 1.2,
                     shapeRadius=460, endSizeMultiplier=0.2)
    success = node("SuccessEffect", [rect((10, 10))], confetti + [sparkles], active=False)
    content = node("content", [stretch()], [bar, success])
    return node(
        "ShowStarUI",
        [
            stretch(),
            {
                "type": "ShowStarUI",
                "mStars": "content/StarBar",
                "mFillImags": ["content/StarBar/Star%d/Fill" % i for i in range(3)],
                "mSuccessEffect": "content/SuccessEffect",
            },
        ],
        [content],
    )


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, tree in (("RankUI", rank_ui()), ("ShowStarUI", show_star_ui())):
        (OUT / (name + ".json")).write_text(json.dumps(tree, indent=1) + "\n")
        print("wrote", name)


if __name__ == "__main__":
    main()
