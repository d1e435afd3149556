"""The pictures of a propeller design (the command propdesign with --curves):
the efficiency along the thrust load line with the optimum marked, the
open-water diagram with the operating point, the loading on Burrill's
diagram. Drawn in the style of pictures.py."""

from . import pictures
from .pictures import figure, finish, series


def parse(text):
    """(values by name, verdict, {table name: (columns, rows)}) of a report."""
    values, tables, verdict, table = {}, {}, "", None
    for line in text.splitlines():
        if line.startswith("# "):
            name, columns = line[2:].split(":")
            table = tables.setdefault(name, (columns.split(), []))
        elif table is not None:
            table[1].append([float(v) for v in line.split()])
        elif line.startswith("verdict"):
            verdict = line.split(None, 1)[1]
        else:
            words = line.split()
            values[words[0]] = float(words[1])
    return values, verdict, tables


def column(table, name):
    columns, rows = table
    k = columns.index(name)
    return [r[k] for r in rows]


def efficiency(values, tables, title):
    """eta0 along the load line against the diameter (rate given) or the
    rate (diameter given), the propellers within the limits filled."""
    line = tables["load line"]
    given_rate = len(set(column(line, "N"))) == 1
    x = "D" if given_rate else "N"
    fig, axes = figure(title)
    ax = axes[0]
    series(ax, column(line, x), column(line, "eta0"), "η0 on the thrust load line", "load-line", 0)
    meets = [(a, e) for a, e, m in zip(column(line, x), column(line, "eta0"), column(line, "meets")) if m]
    if meets:
        within, = ax.plot([a for a, _ in meets], [e for _, e in meets], linestyle="none", marker="o", color="0.0",
                          markersize=4, label="within the diameter and the criterion")
        within.set_gid("series-within")
    opt, = ax.plot([values["D" if given_rate else "N"]], [values["eta0"]], linestyle="none", marker="*",
                   color="0.0", markersize=12, label="optimum")
    opt.set_gid("mark-optimum")
    ax.set_ylabel("open-water efficiency η0")
    return finish(fig, axes, "diameter D (m)" if given_rate else "rate of revolution N (rpm)")


def openwater(values, tables, title):
    """KT, 10 KQ and eta0 of the optimum propeller against J."""
    ow = tables["open water"]
    fig, axes = figure(title)
    ax = axes[0]
    J = column(ow, "J")
    series(ax, J, column(ow, "KT"), "KT", "KT", 0)
    series(ax, J, [10 * v for v in column(ow, "KQ")], "10 KQ", "10KQ", 1)
    series(ax, J, column(ow, "eta0"), "η0", "eta0", 2)
    point = ax.axvline(values["J"], color="0.4", linestyle="--", linewidth=0.8,
                       label=f"operating point J = {values['J']:.4f}")
    point.set_gid("mark-operating-point")
    for y in (values["KT"], 10 * values["KQ"], values["eta0"]):
        ax.plot([values["J"]], [y], marker="o", color="0.0", markersize=5, linestyle="none")
    ax.set_ylabel("KT, 10 KQ, η0")
    return finish(fig, axes, "advance ratio J")


def burrill(values, tables, title):
    """The loading at 0.7 R on Burrill's diagram with the 5 % line."""
    line = tables["burrill"]
    fig, axes = figure(title)
    ax = axes[0]
    series(ax, column(line, "sigma"), column(line, "tauc"), "Burrill's 5 % back-cavitation line (points used)",
           "burrill-line", 0)
    point, = ax.plot([values["sigma"]], [values["tauc"]], linestyle="none", marker="*", color="0.0", markersize=12,
                     label=f"design: σ0.7R = {values['sigma']:.3f}, τc = {values['tauc']:.3f}")
    point.set_gid("mark-design")
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set_ylabel("thrust loading coefficient τc")
    return finish(fig, axes, "cavitation number σ0.7R")


def design_pictures(report_text, title):
    """[(name, figure)] of a report with its curves."""
    values, verdict, tables = parse(report_text)
    title = f"{title} ({verdict})"
    return [("efficiency", efficiency(values, tables, title)), ("openwater", openwater(values, tables, title)),
            ("burrill", burrill(values, tables, title))]


save = pictures.save
