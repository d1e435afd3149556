"""The environment of a program a Python test starts: every folder a tool
may write to (home, caches, configuration, temporary files) inside the
test's scratch folder, and no interpreter path of the caller."""

import os


def environment(folder, **extra):
    """os.environ without PYTHONPATH, its home, caches and configuration in
    folder (made here), with the variables extra."""
    for name in ("home", "cache", "config", "tmp", "data"):
        os.makedirs(os.path.join(folder, name), exist_ok=True)
    env = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "PYTHONHOME", "VIRTUAL_ENV")}
    env.update({
        "HOME": os.path.join(folder, "home"),
        "TMPDIR": os.path.join(folder, "tmp"),
        "XDG_CACHE_HOME": os.path.join(folder, "cache"),
        "XDG_CONFIG_HOME": os.path.join(folder, "config"),
        "XDG_DATA_HOME": os.path.join(folder, "data"),
        "PIP_CACHE_DIR": os.path.join(folder, "cache", "pip"),
        "PIP_NO_INDEX": "1",
        "PIP_DISABLE_PIP_VERSION_CHECK": "1",
        "DASK_CONFIG": os.path.join(folder, "config", "dask"),
        "MPLCONFIGDIR": os.path.join(folder, "config", "matplotlib"),
        "JUPYTER_CONFIG_DIR": os.path.join(folder, "config", "jupyter"),
        "JUPYTER_DATA_DIR": os.path.join(folder, "data", "jupyter"),
        "JUPYTER_RUNTIME_DIR": os.path.join(folder, "data", "jupyter", "runtime"),
        "IPYTHONDIR": os.path.join(folder, "config", "ipython"),
        "PYTHONDONTWRITEBYTECODE": "1",
    })
    env.update(extra)
    return env
