#!/usr/bin/python3
"""Design study: the effective power at the service speed of a family of hulls
of equal displacement and beam, with L/B from 5 to 8 (docs/python.md).

The family keeps the displacement volume, the beam (a lock or berth width),
the block coefficient and the trim of the dragwise example; the length is
L = (L/B) B, the mean draught T = volume / (L B CB), and the other depths and
areas of the hull scale with the draught and the section. Each hull runs
through dragwise's method (Holtrop and Mennen) at one speed; the script
prints the table, marks the minimum of the power on the picture, and flags
the hulls outside the ranges of the method's data.

    /usr/bin/python3 examples/python/lb_study.py --out /tmp/study
    /usr/bin/python3 examples/python/lb_study.py --out /tmp/study --dask 2

Needs the module navcalc on the path (PYTHONPATH=build/python).
"""

import argparse
import functools
import os
import sys

import numpy as np
import pandas as pd

import navcalc

HERE = os.path.dirname(os.path.abspath(__file__))


def family(base, LB):
    """The hulls of equal displacement and beam at the ratios LB."""
    T0 = (base["TF"] + base["TA"]) / 2
    volume = base["L"] * base["B"] * T0 * base["CB"]
    B = np.full_like(LB, base["B"])
    L = LB * B
    T = volume / (L * B * base["CB"])
    depth = T / T0              # draughts, depth and heights scale with T
    section = B * T / (base["B"] * T0)  # bulb and transom areas with B T
    return pd.DataFrame({"L": L, "B": B, "TF": base["TF"] * depth, "TA": base["TA"] * depth,
                         "DB": base["DB"] * depth, "hB": base["hB"] * depth, "D": base["D"] * depth,
                         "ABT": base["ABT"] * section, "AT": base["AT"] * section},
                        index=pd.Index(np.round(LB, 2), name="LB"))


def inside_ranges(designs, base, result):
    """Whether each hull and its speed lie in the Holtrop and Mennen data."""
    inside = []
    for (_, hull), Fn in zip(designs.iterrows(), result.Fn):
        T = (hull.TF + hull.TA) / 2
        CP, LB, BT = navcalc.hull_form(L=hull.L, B=hull.B, T=T, CP=base["CB"] / base["CM"])
        inside.append(navcalc.check_hull_form(CP, LB, BT, Fn=[Fn])[0])
    return np.array(inside)


def study(base, speed, dask_workers=0):
    LB = np.linspace(5, 8, 31)
    designs = family(base, LB)
    base = dict(base, V1=speed, dV=0.0)   # eight equal rows: the first is the speed
    if dask_workers:
        result = sweep_on_dask(designs, base, dask_workers)
    else:
        result = navcalc.sweep("dragwise", designs, base=base)
    result = result[result.row == 0].set_index("design")
    if (result.error != "").any():
        raise SystemExit("lb_study: " + "; ".join(sorted(set(result.error[result.error != ""]))))
    table = designs.assign(T=(designs.TF + designs.TA) / 2, Fn=result.Fn, PE=result.PE,
                           RF=result.RF + result.k1RF, RW=result.RW)
    table["inside"] = inside_ranges(designs, base, result)
    return table


def sweep_on_dask(designs, base, workers):
    """The same sweep on a local Dask cluster, one partition per worker."""
    import dask.dataframe as dd
    from dask.distributed import Client, LocalCluster

    with LocalCluster(n_workers=workers, threads_per_worker=1, host="127.0.0.1", dashboard_address=None,
                      silence_logs=40) as cluster, Client(cluster):
        run = functools.partial(navcalc.sweep, "dragwise", base=base)
        return (dd.from_pandas(designs.reset_index(drop=True), npartitions=workers)
                .map_partitions(run, meta=navcalc.sweep_meta("dragwise", designs))
                .compute()
                .assign(design=lambda t: designs.index[t.design]))


def picture(table, speed, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    best = table.PE.idxmin()
    fig, ax = plt.subplots(figsize=(7, 4.2))
    ax.plot(table.index, table.PE, color="tab:blue", label="effective power PE")
    outside = table[~table.inside]
    if len(outside):
        ax.plot(outside.index, outside.PE, "o", mfc="none", color="tab:red",
                label="outside the Holtrop and Mennen data")
    ax.plot([best], [table.PE[best]], "o", color="black", ms=6)
    ax.annotate("minimum %.0f kW at L/B = %.1f" % (table.PE[best], best), (best, table.PE[best]),
                xytext=(0, 45), textcoords="offset points", ha="center",
                arrowprops=dict(arrowstyle="->", color="black"))
    ax.set_xlabel("L/B")
    ax.set_ylabel("PE (kW), margin included")
    ax.set_title("Equal displacement and beam, %.0f knots (dragwise, Holtrop and Mennen)" % speed, fontsize=10)
    ax.grid(alpha=0.3)
    ax.legend(loc="upper right", fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--base", default=os.path.join(HERE, "..", "dragwise", "bare", "IN"),
                        help="the IN file of the parent hull (default: the dragwise example)")
    parser.add_argument("--speed", type=float, default=16.0, help="the speed, knots (default 16)")
    parser.add_argument("--out", default=".", help="folder of lb_study.png and lb_study.csv")
    parser.add_argument("--dask", type=int, default=0, metavar="WORKERS",
                        help="run the sweep on a local Dask cluster of this many worker processes")
    args = parser.parse_args(argv)

    base = navcalc.load(args.base, layout="IN")
    table = study(base, args.speed, args.dask)
    os.makedirs(args.out, exist_ok=True)
    table.to_csv(os.path.join(args.out, "lb_study.csv"))
    picture(table, args.speed, os.path.join(args.out, "lb_study.png"))

    best = table.PE.idxmin()
    print("| L/B | L (m) | T (m) | B/T | Fn | PE (kW) | in the data |")
    print("|---|---|---|---|---|---|---|")
    for LB, row in table.iloc[::5].iterrows():
        print("| %.1f | %.1f | %.2f | %.2f | %.3f | %.0f | %s |" % (
            LB, row.L, row["T"], row.B / row["T"], row.Fn, row.PE, "yes" if row.inside else "no"))
    print()
    print("Minimum: PE = %.0f kW at L/B = %.1f (L = %.1f m, T = %.2f m)." % (
        table.PE[best], best, table.L[best], table["T"][best]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
