"""The notebook of examples/python (a design study with its pictures) runs
from top to bottom under Debian's jupyter nbconvert --execute, into a
scratch folder: no cell fails, every picture is drawn, the results show as
tables with their units; the notebook as kept in the tree has its pictures."""

import os
import shutil
import subprocess
import tempfile
import unittest

import nbformat

import scratch

NOTEBOOK = os.path.join(os.environ["NAVCALC_EXAMPLES"], "python", "design_study.ipynb")
JUPYTER = "/usr/bin/jupyter"


def outputs(notebook, kind):
    return [o for cell in notebook.cells if cell.cell_type == "code" for o in cell.outputs
            if o.output_type == kind or kind in o.get("data", {})]


class Notebook(unittest.TestCase):
    def test_the_design_study_runs_with_its_pictures(self):
        folder = tempfile.mkdtemp(prefix="navcalc-notebook-")
        self.addCleanup(shutil.rmtree, folder, True)
        # The kernel imports the module of the build, as the notebook's first cell says.
        env = scratch.environment(folder, PYTHONPATH=os.environ["PYTHONPATH"], PYDEVD_DISABLE_FILE_VALIDATION="1")
        done = subprocess.run([JUPYTER, "nbconvert", "--to", "notebook", "--execute", NOTEBOOK, "--output-dir",
                               os.path.join(folder, "out")], env=env, capture_output=True, text=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr[-3000:])
        ran = nbformat.read(os.path.join(folder, "out", os.path.basename(NOTEBOOK)), as_version=4)
        self.assertEqual(outputs(ran, "error"), [])
        self.assertEqual(len(outputs(ran, "image/png")), 3)
        tables = [o["data"]["text/html"] for o in outputs(ran, "text/html")]
        self.assertTrue(any("navcalc dragwise: 8 rows, 23 columns" in t and "<small>kW</small>" in t
                            for t in tables))
        kept = nbformat.read(NOTEBOOK, as_version=4)
        self.assertEqual(len(outputs(kept, "image/png")), 3)
        self.assertEqual([c.source for c in kept.cells], [c.source for c in ran.cells])


if __name__ == "__main__":
    unittest.main()
