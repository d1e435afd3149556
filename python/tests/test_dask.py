"""A sweep of 10 000 designs with dask.dataframe.map_partitions on a local
distributed cluster of worker processes gives the same bits as the sweep in
one process."""

import functools
import os
import unittest
import warnings

import numpy as np
import pandas as pd

import navcalc

IN = os.path.join(os.environ["NAVCALC_EXAMPLES"], "dragwise", "bare", "IN")


class Dask(unittest.TestCase):
    def test_the_same_bits_on_a_cluster(self):
        # The distributed scheduler of Debian's release speaks an older tornado.
        warnings.filterwarnings("ignore", category=DeprecationWarning)
        import dask.dataframe as dd
        from dask.distributed import Client, LocalCluster

        rng = np.random.default_rng(10000)
        n = 10000
        designs = pd.DataFrame({"L": rng.uniform(100, 200, n), "B": rng.uniform(16, 30, n),
                                "CB": rng.uniform(0.5, 0.8, n), "hB": rng.uniform(1, 12, n)})
        base = navcalc.load(IN)
        here = navcalc.sweep("dragwise", designs, base=base)
        # Some designs stop on the negative root: their error rows travel too.
        self.assertGreater((here.error != "").sum(), 0)

        with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                          dashboard_address=None, silence_logs=40) as cluster, Client(cluster):
            run = functools.partial(navcalc.sweep, "dragwise", base=base, threads=2)
            there = (dd.from_pandas(designs, npartitions=8)
                     .map_partitions(run, meta=navcalc.sweep_meta("dragwise", designs))
                     .compute())

        there = there.sort_values(["design", "row"]).reset_index(drop=True)
        self.assertEqual(list(there.columns), list(here.columns))
        self.assertEqual(len(there), len(here))
        for column in here.columns:
            if here[column].dtype == np.float32:
                np.testing.assert_array_equal(here[column].to_numpy().view(np.uint32),
                                              there[column].to_numpy().view(np.uint32), column)
            else:
                self.assertTrue((here[column].to_numpy() == there[column].to_numpy()).all(), column)


if __name__ == "__main__":
    unittest.main()
