"""The result files the plot tests draw, under the names the host finds them
by (OUT, RES1.tsk, ...).

Five are the deliverables' own expected files, which scripts/regen-expected
writes from the reference recomputations: they are made from those files
here and never kept as copies, so they change with them. The three others,
written once by hcresist 15 and hcpropel 1 on the examples, are kept in
data/. make() puts all eight into a scratch folder.
"""

import atexit
import os
import shutil
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
KEPT = os.path.join(HERE, "data")

# Each fixture made from an expected file: that file, relative to the checkout.
FROM_EXPECTED = {
    os.path.join("dragwise", "OUT"): "dragwise/tests/data/conventional.OUT",
    os.path.join("turnwise", "OUT"): "turnwise/tests/data/single_all.OUT",
    os.path.join("seacalc", "RES1.tsk"): "seacalc/propel/tests/data/tasks/t1_set1.RES1",
    os.path.join("seacalc", "RES2.tsk"): "seacalc/propel/tests/data/tasks/t2_set1.RES2",
    os.path.join("seacalc", "RES3.tsk"): "seacalc/propel/tests/data/tasks/t3_set1.RES3",
}


def make():
    """A scratch folder of every fixture (dragwise/OUT, turnwise/OUT and
    seacalc/*), removed when the tests end."""
    folder = tempfile.mkdtemp(prefix="plot-fixtures-")
    atexit.register(shutil.rmtree, folder, True)
    shutil.copytree(KEPT, folder, dirs_exist_ok=True)
    for name, source in FROM_EXPECTED.items():
        os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
        shutil.copyfile(os.path.join(ROOT, source), os.path.join(folder, name))
    return folder
