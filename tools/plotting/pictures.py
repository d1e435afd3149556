"""The pictures of each kind of result, drawn with matplotlib (Agg).

Every data series carries the gid "series-<name>" and every marked figure of
the report "mark-<name>", so that a reader of the SVG can find them. Series
differ by line style, marker and grey level, so a black-and-white print
keeps them apart.
"""

import math

import matplotlib

from .layouts import KNOT

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)

matplotlib.rcParams.update({
    "svg.hashsalt": "navcalc-plot",  # the same ids on every run
    "svg.fonttype": "none",          # text stays text
    "font.size": 9,
    "axes.grid": True,
    "grid.color": "0.85",
    "legend.fontsize": 8,
    "axes.formatter.useoffset": False,  # the files' numbers, not an offset from them
    "axes.formatter.limits": (-6, 9),
})

STYLES = [  # (line style, marker, grey level)
    ("-", "o", "0.0"), ("--", "s", "0.25"), (":", "^", "0.0"), ("-.", "D", "0.35"),
    ((0, (5, 1, 1, 1, 1, 1)), "v", "0.1"), ((0, (1, 3)), "x", "0.3"),
]
HATCHES = ["", "////", "\\\\\\\\", "xxx", "...", "+++", "ooo", "---"]
FILLS = ["0.95", "0.8", "0.65", "1.0", "0.5", "0.9", "0.7", "0.4"]


def finite(values):
    return [v if math.isfinite(v) else math.nan for v in values]


def kilo(values):
    """N to kN, W to kW."""
    return [v / 1000 for v in finite(values)]


def knots(values):
    """The library's speeds v (m/s) in knots, as it formed them."""
    return [v / KNOT for v in finite(values)]


def series(ax, x, y, label, key, style):
    line, marker, grey = STYLES[style % len(STYLES)]
    artist, = ax.plot(finite(x), finite(y), linestyle=line, marker=marker, color=grey,
                      markerfacecolor="white", markersize=4, linewidth=1.2, label=label)
    artist.set_gid(f"series-{key}")
    return artist


def figure(title, panels=1, height=3.6):
    fig, axes = plt.subplots(panels, 1, sharex=True, squeeze=False,
                             figsize=(7.0, 1.2 + height * panels))
    fig.suptitle(title, fontsize=10)
    return fig, [row[0] for row in axes]


def finish(fig, axes, xlabel):
    axes[-1].set_xlabel(xlabel)
    for ax in axes:
        ax.legend(loc="best")
    fig.tight_layout()
    return fig


def curves(ax, table, x, names, ylabel):
    """Columns of a table against one of them, in one panel."""
    xs = table.column(x)
    for style, (name, label) in enumerate(names):
        series(ax, xs, table.column(name), label, name, style)
    ax.set_ylabel(ylabel)


def picture(table, x, names, title, ylabel, xlabel, marks=None):
    """A one-panel picture of columns of a table against one of them, the
    speeds of marks shaded."""
    fig, axes = figure(title)
    curves(axes[0], table, x, names, ylabel)
    mark_speeds(axes[0], table.column(x), marks)
    return finish(fig, axes, xlabel)


SPAN_STYLES = [("0.85", ""), ("0.7", "//"), ("0.92", "\\\\"), ("0.6", "..")]


def mark_speeds(ax, xs, marks):
    """Shade the speeds that a check finds outside the method's ranges, one
    legend entry per verdict: marks is ({row: verdict}, the check's name)."""
    rows, source = marks or ({}, None)
    finite_xs = sorted(x for x in xs if math.isfinite(x))
    steps = [b - a for a, b in zip(finite_xs, finite_xs[1:]) if b > a]
    half = 0.25 * min(steps) if steps else 0.01
    order = list(dict.fromkeys(rows[r] for r in sorted(rows)))
    for k, verdict in enumerate(order):
        grey, hatch = SPAN_STYLES[k % len(SPAN_STYLES)]
        label = f"speed {verdict}, by {source}"
        for row in sorted(r for r in rows if rows[r] == verdict):
            x = xs[row]
            if not math.isfinite(x):
                continue
            # Over the stacked areas, light enough to read the curves through.
            span = ax.axvspan(x - half, x + half, facecolor=grey, hatch=hatch, edgecolor="0.5",
                              linewidth=0, alpha=0.5, zorder=2.5, label=label)
            span.set_gid(f"mark-range-{row}")
            label = "_nolegend_"


# --- dragwise ------------------------------------------------------------------

RESISTANCE_PARTS = [
    ("coefficients", "RF", "frictional RF"), ("components", "k1RF", "form k1·RF"),
    ("components", "RAPP", "appendages RAPP"), ("components", "RW", "wave RW"),
    ("components", "RB", "bulb RB"), ("components", "RTR", "transom RTR"),
    ("components", "RA", "correlation RA"), ("components", "RAIR", "air RAIR"),
]


def dragwise_resistance(result, title, marks=None):
    t = result.tables
    fig, axes = figure(f"{title}: resistance components against ship speed")
    ax = axes[0]
    speed = finite(t["coefficients"].column("Vk"))
    parts = [kilo(t[table].column(name)) for table, name, _ in RESISTANCE_PARTS]
    # A component with no finite value at a speed is drawn as 0 there (the
    # note names its line), so the areas above it keep their own heights.
    areas = ax.stackplot(speed, [[0 if math.isnan(v) else v for v in p] for p in parts],
                         labels=[label for _, _, label in RESISTANCE_PARTS],
                         colors=FILLS, edgecolor="0.2", linewidth=0.5)
    for area, hatch, (_, name, _) in zip(areas, HATCHES, RESISTANCE_PARTS):
        area.set_hatch(hatch)
        area.set_gid(f"series-{name}")
    total = series(ax, speed, kilo(t["propulsion"].column("RT")), "total RT (with design margin)", "RT", 0)
    total.set_linewidth(2)
    mark_speeds(ax, speed, marks)
    ax.set_ylabel("resistance (kN)")
    ax.legend(loc="upper left")
    axes[-1].set_xlabel("ship speed V (kn)")
    fig.tight_layout()
    return fig


def dragwise(result, title, marks=None):
    t = result.tables["propulsion"]
    return [
        ("resistance", dragwise_resistance(result, title, marks)),
        ("power", picture(t, "Vk", [("PE", "effective power PE (with design margin)")],
                          f"{title}: effective power against ship speed",
                          "effective power PE (kW)", "ship speed V (kn)", marks)),
        ("propulsion", picture(t, "Vk", [("w", "wake fraction w"), ("t", "thrust deduction t"),
                                         ("etaH", "hull efficiency etaH"),
                                         ("etaRR", "relative rotative efficiency etaRR")],
                               f"{title}: propulsion factors against ship speed",
                               "factor (–)", "ship speed V (kn)", marks)),
    ]


# --- turnwise --------------------------------------------------------------------

def hermite(p0, h0, p1, h1, steps=40):
    """A smooth path from p0 with heading h0 to p1 with heading h1 (radians)."""
    chord = math.dist(p0, p1)
    m = 1.17 * chord  # tangent length that makes a quarter turn nearly circular
    d0 = (m * math.cos(h0), m * math.sin(h0))
    d1 = (m * math.cos(h1), m * math.sin(h1))
    points = []
    for k in range(steps + 1):
        s = k / steps
        a, b = 2 * s**3 - 3 * s**2 + 1, s**3 - 2 * s**2 + s
        c, d = -2 * s**3 + 3 * s**2, s**3 - s**2
        points.append(tuple(a * p0[i] + b * d0[i] + c * p1[i] + d * d1[i] for i in range(2)))
    return points


def dimension(ax, start, end, text, key, offset=(0, 0), at=0.5):
    """A double arrow between two points with its figure beside it, at the
    fraction at of the way."""
    line, = ax.plot(*zip(start, end), color="0.0", linewidth=0.8)
    line.set_gid(f"mark-{key}")
    ax.annotate("", xy=end, xytext=start, annotation_clip=False,
                arrowprops=dict(arrowstyle="<->", color="0.0", linewidth=0.8))
    place = tuple(start[i] + at * (end[i] - start[i]) + offset[i] for i in range(2))
    label = ax.text(*place, text, ha="center", va="center", fontsize=8,
                    bbox=dict(boxstyle="round,pad=0.2", fc="white", ec="none"))
    label.set_gid(f"mark-{key}-text")


def ship_outline(ax, L, B):
    """The waterline of the ship at the execute point, heading along x, to scale."""
    x = [-L / 2, 0.3 * L, L / 2, 0.3 * L, -L / 2]
    y = [-B / 2, -B / 2, 0, B / 2, B / 2]
    patch, = ax.fill(x, y, facecolor="0.7", edgecolor="0.0", linewidth=0.6,
                     label=f"ship, LWL {L:.2f} m, beam {B:.2f} m")
    patch.set_gid("ship")


def turnwise_turning(result, title):
    t = result.tables["turning"]
    ship = result.tables["ship"]
    ADV, TR, TD, STD = (t.value(k) for k in ("ADV", "TR", "TD", "STD"))
    L, B = ship.value("L"), ship.value("B")
    R = STD / 2
    p90, p180 = (ADV, TR), (ADV - R, TD)
    fig, axes = figure(f"{title}: turning circle, rudder {t.value('delta'):.2f} deg "
                       f"at {t.value('Vk'):.2f} kn", height=5.2)
    ax = axes[0]
    approach = max(L, 0.25 * ADV)
    series(ax, [-approach, 0], [0, 0], f"approach at {t.value('Vk'):.2f} kn", "approach", 0)
    path = hermite((0, 0), 0, p90, math.pi / 2) + hermite(p90, math.pi / 2, p180, math.pi)[1:]
    turn = series(ax, *zip(*path), "path through the report's points (sketch)", "path", 0)
    turn.set_marker("")
    circle = [(p180[0] + R * math.sin(a), p180[1] - R + R * math.cos(a))
              for a in (2 * math.pi * k / 120 for k in range(121))]
    steady = series(ax, *zip(*circle), f"steady turn at {t.value('VT'):.2f} kn", "steady", 1)
    steady.set_marker("")
    for point in ((0, 0), p90, p180):
        ax.plot(*point, marker="o", color="0.0", markersize=4)
    ship_outline(ax, L, B)
    gap = 0.06 * max(ADV, TD)
    dimension(ax, (0, -gap), (ADV, -gap), f"advance {ADV:.2f} m", "advance", (0, -0.5 * gap))
    dimension(ax, (ADV + gap, 0), (ADV + gap, TR), f"transfer\n{TR:.2f} m", "transfer",
              (1.0 * gap, 0))
    dimension(ax, (p180[0], 0), p180, f"tactical diameter\n{TD:.2f} m", "tactical",
              (-1.6 * gap, 0), at=0.2)
    centre = (p180[0], p180[1] - R)
    dimension(ax, (centre[0] - R, centre[1]), (centre[0] + R, centre[1]),
              f"steady turning diameter {STD:.2f} m", "steady-diameter", (0, 0.6 * gap), at=0.6)
    ax.set_aspect("equal", adjustable="datalim")
    ax.margins(0.1)
    ax.set_ylabel("transfer direction (m)")
    ax.legend(loc="upper left")
    ax.set_xlabel("approach direction, from the rudder execute point (m)")
    fig.tight_layout()
    return fig


def decay(t, T):
    """e^(-t/T); infinite where an unstable root grows past the float range,
    and zero for a vanishing time constant."""
    if T == 0:
        return 0.0
    x = -t / T
    return math.exp(x) if x < 700 else math.inf


def first_order(K, T, t):
    """Yaw rate of Nomoto's first-order model after a unit rudder step."""
    return K * (1 - decay(t, T))


def second_order(K, T1, T2, T3, t):
    """Yaw rate of Nomoto's second-order model after a unit rudder step."""
    if abs(T1 - T2) <= 1e-6:
        return K * (1 - decay(t, T1) - (T1 - T3) * t / T1**2 * decay(t, T1))
    return K * (1 - (T1 - T3) / (T1 - T2) * decay(t, T1)
                - (T2 - T3) / (T2 - T1) * decay(t, T2))


def turnwise_yaw(result, title):
    n = result.tables["nomoto"]
    K, T, T1, T2, T3 = (n.value(k) for k in ("K'", "T'", "T1'", "T2'", "T3'"))
    fig, axes = figure(f"{title}: yaw rate after a rudder step, Nomoto's models")
    ax = axes[0]
    end = 4 * max(abs(T1), abs(T))
    times = [end * k / 200 for k in range(201)]
    one = series(ax, times, [first_order(K, T, s) for s in times],
                 f"first order: K' = {K:.4f}, T' = {T:.4f}", "first-order", 1)
    two = series(ax, times, [second_order(K, T1, T2, T3, s) for s in times],
                 f"second order: T1' = {T1:.4f}, T2' = {T2:.4f}, T3' = {T3:.4f}", "second-order", 0)
    for artist in (one, two):
        artist.set_marker("")
    gain = ax.axhline(K, color="0.5", linestyle=":", linewidth=0.8, label="steady yaw rate K'")
    gain.set_gid("mark-gain")
    ax.set_ylabel("yaw rate per rudder angle r'/δ (–), r' = r·L/V")
    return finish(fig, axes, "time t' = t·V/L (–)")


def nomoto_drawable(table):
    T1, T = table.value("T1'"), table.value("T'")
    return all(math.isfinite(v) for v in table.rows[0]) and T1 != 0 and T != 0


def turning_drawable(result):
    figures = result.tables["turning"].rows[0] + result.tables["ship"].rows[0]
    return all(math.isfinite(v) and v > 0 for v in figures)


def turnwise(result, title, marks=None):
    """The turning circle and the yaw-rate response, of the sections the report holds."""
    drawn = []
    if "turning" in result.tables and turning_drawable(result):
        drawn.append(("turning", turnwise_turning(result, title)))
    if "nomoto" in result.tables and nomoto_drawable(result.tables["nomoto"]):
        drawn.append(("yaw-response", turnwise_yaw(result, title)))
    return drawn


# --- seacalc ------------------------------------------------------------------------

def resist(result, title, marks=None):
    t = result.tables["speeds"]
    if not t.rows:
        return []
    speed = knots(t.column("v"))
    xlabel = "ship speed V (kn)"
    fig, axes = figure(f"{title}: resistance with and without the service factor")
    series(axes[0], speed, t.column("BR"), "resistance BR", "BR", 0)
    series(axes[0], speed, t.column("BRK"), "with the service factor, BRK = BR·Ke", "BRK", 1)
    axes[0].set_ylabel("resistance (kN)")
    mark_speeds(axes[0], speed, marks)
    drawn = [("resistance", finish(fig, axes, xlabel))]
    # The file's PE and PEK are v·BR/10: in units of 10 kW.
    fig, axes = figure(f"{title}: effective power with and without the service factor")
    series(axes[0], speed, [10 * p for p in finite(t.column("PE"))], "effective power PE = v·BR", "PE", 0)
    series(axes[0], speed, [10 * p for p in finite(t.column("PEK"))],
           "with the service factor, PEK = PE·Ke", "PEK", 1)
    axes[0].set_ylabel("effective power (kW)")
    mark_speeds(axes[0], speed, marks)
    drawn.append(("power", finish(fig, axes, xlabel)))
    return drawn


def total_coefficient(table):
    """CT = BR/q of each speed: the file's CR already holds CA and CAPP, so its
    field CR + CF + CA + CAPP counts them twice and is not the total."""
    return [cr + cf for cr, cf in zip(table.column("CR"), table.column("CF"))]


def res_pro(result, title, marks=None):
    t = result.tables["speeds"]
    if not t.rows:
        return []
    fig, axes = figure(f"{title}: resistance coefficients against Froude number")
    curves(axes[0], t, "Fn", [("CF", "frictional CF (form factor included)"),
                              ("CR", "residuary CR (correlation and appendages included)")],
           "coefficient (–)")
    series(axes[0], t.column("Fn"), total_coefficient(t), "total CT = BR/q = CR + CF", "CT", 2)
    mark_speeds(axes[0], t.column("Fn"), marks)
    return [("coefficients", finish(fig, axes, "Froude number Fn (–)"))]


def res1(result, title):
    t = result.tables["diameters"].computed_rows()
    if not t.rows:
        return []
    fig, axes = figure(f"{title}: optimum propellers against diameter", panels=3, height=2.4)
    curves(axes[0], t, "D", [("eta0", "open-water efficiency eta0"),
                             ("etaD", "propulsive efficiency etaD"), ("P/D", "pitch ratio P/D")],
           "(–)")
    curves(axes[1], t, "D", [("P", "power P, one propeller"), ("P/d", "power P/d, one propeller")],
           "power per propeller (kW)")
    curves(axes[2], t, "D", [("N", "rate of revolution N")], "N (rpm)")
    return [("optimum", finish(fig, axes, "propeller diameter D (m)"))]


def vint1(result, title):
    t = result.tables["diameters"].computed_rows()
    if not t.rows:
        return []
    fig, axes = figure(f"{title}: power and rate of revolution against diameter",
                       panels=2, height=2.8)
    curves(axes[0], t, "D", [("P", "power P, one propeller"), ("P/d", "power P/d, one propeller"),
                             ("0.9P/d", "0.9·P/d, one propeller")],
           "power per propeller (kW)")
    curves(axes[1], t, "D", [("N", "rate of revolution N")], "N (rpm)")
    return [("power", finish(fig, axes, "propeller diameter D (m)"))]


def given_power(table):
    """The power the iteration aims at, from a speed step that was not limited:
    the step is V' = (P*/P)^0.333333 V, limited to 0.66667 V and 1.3333 V."""
    V, P = table.column("V"), table.column("P")
    for k in range(len(V) - 1):
        if V[k] > 0 and P[k] > 0 and 0.66667 < V[k + 1] / V[k] < 1.3333:
            return P[k] * (V[k + 1] / V[k]) ** (1 / 0.333333)
    return None


def res2(result, title):
    t = result.tables["iterations"].computed_rows()
    if not t.rows:
        return []
    fig, axes = figure(f"{title}: speed iterations for the given power")
    ax = axes[0]
    speed = t.column("V")
    power = [p if p else math.nan for p in t.column("P")]  # none after a failed search
    series(ax, speed, power, "power P of one propeller, by iteration", "P", 0)
    series(ax, speed, t.column("PE"), "effective power PE of the ship (all propellers)", "PE", 1)
    for k, (v, p) in enumerate(zip(speed, power), 1):
        if math.isfinite(v) and math.isfinite(p):
            ax.annotate(str(k), (v, p), textcoords="offset points", xytext=(5, 5), fontsize=8)
    target = given_power(t)
    if target is not None:
        mark = ax.axhline(target, color="0.0", linestyle="--", linewidth=0.8,
                          label=f"given power of one propeller, {target:.4g} kW (from the speed steps)")
        mark.set_gid("mark-given-power")
    ax.set_ylabel("power (kW): P per propeller, PE of the ship")
    return [("iterations", finish(fig, axes, "ship speed V (kn)"))]


def res3(result, title):
    grid = result.tables["grid"]
    J, KT, KQ, s = (grid.column(k) for k in ("J", "KT", "KQ", "s"))
    pitch = J[-1] / (1 - s[-1]) if s[-1] != 1 else math.nan  # s = 1 - J/(P/D)
    eta0 = [j * kt / (2 * math.pi * kq) if kq else math.nan for j, kt, kq in zip(J, KT, KQ)]
    fig, axes = figure(f"{title}: open-water diagram, P/D = {pitch:.3f}")
    ax = axes[0]
    series(ax, J, KT, "thrust coefficient KT", "KT", 0)
    series(ax, J, [10 * q for q in KQ], "torque coefficient 10·KQ", "10KQ", 1)
    series(ax, J, eta0, "open-water efficiency eta0 = J·KT/(2π·KQ)", "eta0", 2)
    ax.set_ylabel("KT, 10·KQ, eta0 (–)")
    return [("openwater", finish(fig, axes, "advance ratio J (–)")),
            ("performance", res3_performance(grid, title))]


def res3_performance(grid, title):
    """Thrust and power against ship speed, one curve per rate of revolution."""
    fig, axes = figure(f"{title}: effective thrust and power of one propeller against ship speed",
                       panels=2, height=2.8)
    for g in range(1, 6):
        label = f"N = {grid.column(f'N{g}')[0]:.1f} rpm"
        series(axes[0], grid.column(f"V{g}"), grid.column(f"T{g}"), label, f"T{g}", g - 1)
        series(axes[1], grid.column(f"V{g}"), grid.column(f"P{g}"), label, f"P{g}", g - 1)
    axes[0].set_ylabel("effective thrust T, one propeller (kN)")
    axes[1].set_ylabel("power P, one propeller (kW)")
    return finish(fig, axes, "ship speed V (kn)")


DRAW = {
    "dragwise report": dragwise,
    "turnwise report": turnwise,
    "hcresist results": resist,
    "hcresist coefficients": res_pro,
    "hcpropel task 1 results": res1,
    "hcpropel task 1 power table": vint1,
    "hcpropel task 2 results": res2,
    "hcpropel task 3 results": res3,
}


MARKED = ("dragwise report", "hcresist results", "hcresist coefficients")


def pictures(result, title, marks=None):
    """The (name, figure) pairs of one result file; none when it holds nothing
    to draw. marks: the speeds outside the method's ranges, of a resistance result."""
    if result.kind in MARKED:
        return DRAW[result.kind](result, title, marks)
    return DRAW[result.kind](result, title)


def save(fig, path, fmt):
    if fmt == "svg":
        fig.savefig(path, format="svg", metadata={"Date": None})
    else:
        fig.savefig(path, format="png", dpi=150)
    plt.close(fig)
