"""Lathe programs as they are written, for the comparison and renumbering benchmarks:
tool changes, roughing passes of G0/G1 moves, the same retracts, M codes and comments
again and again, so that most lines repeat somewhere in the program.
"""
import random

TOOLS = [
    ("T0101", "(OD ROUGH)"),
    ("T0202", "(OD FINISH)"),
    ("T0303", "(GROOVE .125)"),
    ("T0404", "(DRILL .250)"),
    ("T0505", "(CUT OFF)"),
]


def _x(value):
    return ("%.4f" % value).rstrip("0").lstrip("0") or "0."


def _tool_block(rng, tool, comment):
    yield tool + " " + comment
    yield "G50 S3000"
    yield "G96 S%d M03" % rng.choice((350, 400, 450, 500))
    yield "G0 X2.1 Z.05 M08"
    diameter = 2.0
    for _ in range(rng.randint(8, 30)):
        diameter -= rng.choice((0.05, 0.1, 0.15))
        if diameter < 0.5:
            diameter = 2.0
        yield "G0 X" + _x(diameter)
        yield "G1 Z-%s F.%03d" % (_x(rng.choice((0.5, 0.75, 1.0, 1.25, 1.5))), rng.choice((8, 10, 12)))
        yield "G0 U.02"
        yield "Z.05"
        if rng.random() < 0.2:
            yield "M23"
            yield "G4 U.5"
            yield "M24"
    yield "G0 X2.1 Z.05"
    yield "M09"
    yield "G28 U0 W0"
    yield "M01"


def program_lines(count, seed=1):
    """`count` lines of a program, each ending in CR LF."""
    rng = random.Random(seed)
    lines = ["%", "O1234 (SHAFT 5678)"]
    while len(lines) < count - 2:
        tool, comment = rng.choice(TOOLS)
        lines.extend(_tool_block(rng, tool, comment))
    lines = lines[: count - 2] + ["M30", "%"]
    return [line + "\r\n" for line in lines]


def program_of_size(size, seed=1):
    """The lines of a program of about `size` bytes."""
    rng = random.Random(seed)
    lines, total = ["%\r\n", "O1234 (SHAFT 5678)\r\n"], 0
    while total < size:
        tool, comment = rng.choice(TOOLS)
        for line in _tool_block(rng, tool, comment):
            lines.append(line + "\r\n")
            total += len(line) + 2
    return lines


def edited(lines, fraction, seed=2):
    """The program with `fraction` of its lines edited as a programmer does: a code
    changed to one used elsewhere, a feed changed, a line added or taken out."""
    rng = random.Random(seed)
    count = max(1, int(len(lines) * fraction))
    places = set(rng.sample(range(2, len(lines) - 2), count))
    out = []
    for at, line in enumerate(lines):
        if at not in places:
            out.append(line)
            continue
        kind = rng.random()
        if kind < 0.4:
            out.append(rng.choice(("M01\r\n", "G0 U.02\r\n", "Z.05\r\n", "M09\r\n")))
        elif kind < 0.7:
            out.append(line.replace("F.0", "F.00") if "F.0" in line else "G4 U1.\r\n")
        elif kind < 0.85:
            out.extend(("G0 Z.1\r\n", line))
    return out
