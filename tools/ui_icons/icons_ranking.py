"""The leaderboard's medals (Textures/minCimedals/), the players' flags (Textures/country/) and the rating
window's stars (Textures/GoodReputation/)."""
from .draw import SIZE, Icon, circle, polygon, ring, star

C = SIZE / 2
MEDALS = {1: ("#F4D03F", "#B7950B"), 2: ("#D5DBDB", "#839192"), 3: ("#E59866", "#A04000")}
FLAG_COLOURS = ["#C0392B", "#FFFFFF", "#2471A3", "#F1C40F", "#1E8449", "#17202A", "#E67E22", "#7D3C98"]
FLAG_WIDTH, FLAG_HEIGHT = 96, 64
COUNTRIES = 199


def medal(rank):
    face, rim = MEDALS[rank]
    icon = Icon()
    icon.fill(polygon([(C - 30, 4), (C - 8, 4), (C + 6, 50), (C - 14, 50)]), "#C0392B")
    icon.fill(polygon([(C + 30, 4), (C + 8, 4), (C - 6, 50), (C + 14, 50)]), "#2471A3")
    icon.fill(circle(C, C + 16, 42), rim)
    icon.fill(circle(C, C + 16, 34), face)
    icon.fill(ring(C, C + 16, 26, 3), rim)
    icon.fill(star(C, C + 16, 18, 8), "#FFFFFFB0")
    return icon


def flag_colours(n):
    """Flag n: three bands from eight colours (neighbours differ), across or upright, no two flags alike."""
    count = len(FLAG_COLOURS)
    triples = [(a, b, c) for a in range(count) for b in range(count) for c in range(count) if a != b and b != c]
    a, b, c = triples[(n * 37) % len(triples)]
    vertical = n % 2 == 1
    return [FLAG_COLOURS[a], FLAG_COLOURS[b], FLAG_COLOURS[c]], vertical


def flag(n):
    bands, vertical = flag_colours(n)
    return Icon(FLAG_WIDTH, FLAG_HEIGHT).stripes(bands, vertical=vertical)


def rating_star(filled):
    icon = Icon()
    icon.fill(star(C, C + 4, 58, 26), "#00000050")
    icon.fill(star(C, C, 58, 26), "#F4D03F" if filled else "#5D6D7E")
    if filled:
        icon.fill(star(C - 6, C - 8, 22, 10), "#FFFFFF80")
    return icon


ICONS = {f"Textures/minCimedals/minCimedal{rank}": (lambda rank=rank: medal(rank)) for rank in MEDALS}
ICONS.update({f"Textures/country/country{n}": (lambda n=n: flag(n)) for n in range(COUNTRIES)})
ICONS.update({
    "Textures/GoodReputation/starFull": lambda: rating_star(True),
    "Textures/GoodReputation/starEmpty": lambda: rating_star(False),
})
