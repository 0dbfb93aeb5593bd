#!/usr/bin/env python3
"""Checks the dynamic symbols of the game's 33 event plug-ins.

Each plug-in hapNNN.pli in FOLDER must
  - export exactly pli_init, pli_check and pli_Kekka;
  - leave undefined only symbols of the C and C++ runtimes (versioned by
    glibc, libstdc++ or libgcc), the program's MessageBoxA and, in a
    sanitizer build (--sanitized=1), the sanitizer runtime's (which binds
    the libc functions it intercepts without a version);
  - draw from a generator of its own: rand and srand are never undefined
    (bound to the C library they would share its sequence);
  - hold no UNIQUE symbol (it would keep the library loaded after dlclose);
  - need no library of the project (NEEDED names only system libraries).

Usage: check_plugin_symbols.py [--sanitized=0|1] FOLDER
Prints one line per fault and exits 1 when there is any.
"""

import os
import re
import subprocess
import sys

EXPORTS = {"pli_init", "pli_check", "pli_Kekka"}
RUNTIME_VERSIONS = re.compile(r"@+(GLIBC|GLIBCXX|CXXABI|GCC)_[0-9.]+$")
PROGRAM_SYMBOLS = {"_Z11MessageBoxAP6HWND__PKcS2_j"}
# Weak references every shared library of the toolchain carries.
TOOLCHAIN_WEAK = {"__gmon_start__", "_ITM_deregisterTMCloneTable", "_ITM_registerTMCloneTable"}
# The plug-in's own C runtime support (zrn_crt) defines these.
OWN_RUNTIME = {"rand", "srand"}
SANITIZER_PREFIXES = ("__asan", "__ubsan", "__lsan", "__sanitizer", "__odr_asan")
SYSTEM_LIBRARIES = re.compile(r"^(libc|libm|libstdc\+\+|libgcc_s|ld-linux[-\w]*|libasan|libubsan|libdl|libpthread)\.so")


def dynamic_symbols(path):
    out = subprocess.run(["readelf", "--dyn-syms", "-W", path], check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        parts = line.split()
        # Num: Value Size Type Bind Vis Ndx Name
        if len(parts) < 8 or not parts[0].rstrip(":").isdigit():
            continue
        rows.append({"bind": parts[4], "vis": parts[5], "ndx": parts[6], "name": parts[7]})
    return rows


def sanitizer_runtime_symbols(path):
    """Names the sanitizer runtimes a plug-in loads define (their
    interceptors of libc functions are bound without a version)."""
    out = subprocess.run(["ldd", path], capture_output=True, text=True).stdout
    names = set()
    for lib in re.findall(r"(lib(?:asan|ubsan)\.so[.\d]*) => (\S+)", out):
        for s in dynamic_symbols(lib[1]):
            if s["ndx"] != "UND":
                names.add(s["name"].split("@")[0])
    return names


def needed(path):
    out = subprocess.run(["readelf", "-d", "-W", path], check=True, capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


def check(path, sanitized):
    name = os.path.basename(path)
    faults = []
    exported = set()
    runtime = sanitizer_runtime_symbols(path) if sanitized else set()
    for s in dynamic_symbols(path):
        symbol = s["name"]
        bare = symbol.split("@")[0]
        if s["bind"] == "UNIQUE":
            faults.append(f"{name}: UNIQUE symbol {symbol}")
        if s["ndx"] == "UND":
            if bare in OWN_RUNTIME:
                faults.append(f"{name}: {symbol} is not its own")
                continue
            if RUNTIME_VERSIONS.search(symbol) or bare in PROGRAM_SYMBOLS or bare in TOOLCHAIN_WEAK:
                continue
            if sanitized and (bare.startswith(SANITIZER_PREFIXES) or bare in runtime):
                continue
            faults.append(f"{name}: undefined symbol {symbol}")
        elif s["bind"] in ("GLOBAL", "WEAK", "UNIQUE") and s["vis"] == "DEFAULT":
            if sanitized and bare.startswith(SANITIZER_PREFIXES):
                continue
            exported.add(bare)
    if exported != EXPORTS:
        faults.append(f"{name}: exports {sorted(exported)}, not {sorted(EXPORTS)}")
    for lib in needed(path):
        if not SYSTEM_LIBRARIES.match(lib):
            faults.append(f"{name}: needs {lib}")
    return faults


def main(argv):
    sanitized = False
    args = []
    for a in argv[1:]:
        if a.startswith("--sanitized="):
            sanitized = a.split("=", 1)[1] not in ("0", "", "OFF")
        else:
            args.append(a)
    if len(args) != 1:
        print(__doc__)
        return 2
    folder = args[0]
    faults = []
    for n in range(1, 34):
        path = os.path.join(folder, f"hap{n:03d}.pli")
        if not os.path.exists(path):
            faults.append(f"hap{n:03d}.pli: missing")
            continue
        faults.extend(check(path, sanitized))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
