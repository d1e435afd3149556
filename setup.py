"""The build of pip install . and pip wheel .: the project's own CMake
configures, builds and installs the components "runtime" (the programs and
libraries) and "python" (the module) into the wheel's navcalc/ folder, with
the programs in navcalc/bin and the libraries in navcalc/lib. The version is
the project's (CMakeLists.txt). pip's own files go to build/pip/."""

import os
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))
PIP_BUILD = os.path.join("build", "pip")


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
        return re.search(r"project\(navcalc VERSION ([0-9.]+)", f.read()).group(1)


def cmake_command():
    found = shutil.which("cmake")
    if not found:
        sys.exit("navcalc: cmake is not installed (Debian: apt-get install cmake, or scripts/setup)")
    return found


class CMakeBuild(build_ext):
    """Builds the whole extension with CMake instead of compiling sources."""

    def run(self):
        cmake = cmake_command()
        build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        wheel = os.path.abspath(self.build_lib)
        configure = [cmake, "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DNAVCALC_TESTS=OFF",
                     "-DNAVCALC_PYTHON=ON", "-DPython_EXECUTABLE=" + sys.executable,
                     "-DNAVCALC_PYTHON_NUMPY_CHECK=OFF",  # pip installs or asks for the dependency numpy
                     "-DNAVCALC_PYTHON_INSTALL_DIR=.", "-DCMAKE_INSTALL_BINDIR=navcalc/bin",
                     "-DCMAKE_INSTALL_LIBDIR=navcalc/lib", "-DCMAKE_INSTALL_DATADIR=navcalc/share"]
        try:  # pybind11 from a package index (an isolated build) brings its CMake files
            import pybind11
            configure.append("-Dpybind11_DIR=" + pybind11.get_cmake_dir())
        except ImportError:
            pass  # Debian's pybind11-dev, found by CMake itself
        configure += os.environ.get("NAVCALC_CMAKE_ARGS", "").split()
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(configure, check=True)
        subprocess.run([cmake, "--build", build, "-j", jobs], check=True)
        for component in ("runtime", "python"):
            subprocess.run([cmake, "--install", build, "--prefix", wheel, "--component", component], check=True)
        keep_sonames_only(os.path.join(wheel, "navcalc", "lib"))


def keep_sonames_only(folder):
    """A wheel holds no symbolic links: each library once, under the name the
    module and programs load it by (libnavcalc.so.1, not also .so.1.0.0)."""
    for name in os.listdir(folder):
        link = os.path.join(folder, name)
        if os.path.islink(link):
            target = os.path.join(folder, os.readlink(link))
            os.remove(link)
            os.replace(target, link)


os.makedirs(PIP_BUILD, exist_ok=True)
setup(
    version=project_version(),
    packages=[],
    ext_modules=[Extension("navcalc._navcalc", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": PIP_BUILD}, "egg_info": {"egg_base": PIP_BUILD}},
    zip_safe=False,
)
