#!/usr/bin/env python3
"""crosscheck.py — runs the DOS build under DOSBox and the host build on the same inputs and
compares display memory byte for byte, the palette and border, and the console text.

The DOS side runs each case as HARNESS.COM DUMP.BIN program args > OUT.TXT < KEY.TXT in one
DOSBox session (machine=tandy, headless, bounded by a timeout); the host side runs the host build
with PICVUE_DISPLAY=dump:FILE. Both dumps have the same layout (README.md). Every case that
differs is reported with its input, the first differing offsets and the two values; effects where
DOSBox's BIOS departs from what the program relies on are excluded by the names that
dosbox_findings.md gives.
"""
import argparse
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # run from the source tree: leave no __pycache__ there

from case_list import runner_cases, viewer_cases  # noqa: E402
from dosbox_session import read_level, run_dosbox  # noqa: E402
from dump_compare import EXCLUSIONS, MEMORY, TRAILER, compare  # noqa: E402
from host_run import run_host  # noqa: E402

SKIP = 77  # CTest's skip return code for this test


def read_file(path):
    try:
        with open(path, "rb") as handle:
            return handle.read()
    except OSError:
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dos-dir", required=True, help="folder holding HARNESS.COM, PICVUE.COM (and RUNNER.COM)")
    parser.add_argument("--host-picvue", required=True, help="the host picvue executable")
    parser.add_argument("--host-runner", help="the host picvue-script executable")
    parser.add_argument("--scripts", action="append", default=[],
                        help="a folder of toolkit scripts (*.pvs) for the runner; may be repeated")
    parser.add_argument("--samples", help="folder of shipped .MGE pictures")
    parser.add_argument("--mgewrite", help="our MGE writer, for generated pictures")
    parser.add_argument("--work", help="folder to run in (default: a temporary one, removed afterwards)")
    parser.add_argument("--only", help="run only the cases whose name contains this text")
    parser.add_argument("--list", action="store_true", help="list the cases and exit")
    parser.add_argument("--timeout", type=int, default=180, help="seconds the whole DOSBox session may take (default 180)")
    parser.add_argument("--cycles", default="max", help="DOSBox cycles setting (default max)")
    args = parser.parse_args()

    cases = viewer_cases(args.samples, args.mgewrite)
    runner_ok = args.host_runner and os.path.exists(os.path.join(args.dos_dir, "RUNNER.COM"))
    if runner_ok:
        cases += runner_cases(args.scripts)
    if args.only:
        cases = [case for case in cases if args.only in case.name]
    if args.list:
        for case in cases:
            print(case.name, " ".join(case.args), ("exclude: " + " ".join(case.exclude)) if case.exclude else "")
        return 0
    if shutil.which("dosbox") is None:
        print("crosscheck: dosbox is not installed; skipping the DOS cross-check")
        return SKIP
    for needed in ("HARNESS.COM", "PICVUE.COM"):
        if not os.path.exists(os.path.join(args.dos_dir, needed)):
            # The DOS build is left out when g++ cannot emit -m16 code (dos/CMakeLists.txt says so).
            print("crosscheck: %s is missing from %s; skipping the DOS cross-check" % (needed, args.dos_dir))
            return SKIP

    work = args.work or tempfile.mkdtemp(prefix="picvue-crosscheck-")
    root = os.path.join(work, "dos")
    host_root = os.path.join(work, "host")
    shutil.rmtree(root, ignore_errors=True)
    shutil.rmtree(host_root, ignore_errors=True)
    os.makedirs(root)
    os.makedirs(host_root)
    seconds = run_dosbox(cases, args.dos_dir, root, args.timeout, args.cycles)
    failures = 0
    checks = read_file(os.path.join(root, "PLATCHK.TXT"))
    if os.path.exists(os.path.join(root, "PLATCHK.COM")):
        lines = checks.decode("latin1").splitlines() if checks else []
        bad = [line for line in lines if line.startswith("FAIL")]
        known = [line for line in lines if line.startswith("KNOWN")]
        good = bool(lines) and not bad and lines[-1] == "all checks passed"
        print("%s platform checks (PLATCHK.COM): %d lines, %d known departures" %
              ("ok  " if good else "FAIL", len(lines), len(known)))
        for line in bad + known:
            print("       " + line)
        failures += not good
    for index, case in enumerate(cases):
        folder = "C%03d" % index
        host = os.path.abspath(args.host_picvue if case.program == "picvue" else args.host_runner)
        host_out, host_status = run_host(case, host, os.path.join(host_root, folder), 60)
        problems = compare(case,
                           read_file(os.path.join(root, folder, "OUT.TXT")),
                           read_file(os.path.join(root, folder, "DUMP.BIN")),
                           host_out,
                           read_file(os.path.join(host_root, folder, "DUMP.BIN")), host_status,
                           read_level(os.path.join(root, folder)))
        dump = read_file(os.path.join(root, folder, "DUMP.BIN"))
        ticks = int.from_bytes(dump[MEMORY + 50:MEMORY + 54], "little") if dump and len(dump) == MEMORY + TRAILER else 0
        label = "ok  " if not problems else "FAIL"
        note = (" [excluded: %s]" % ", ".join(case.exclude)) if case.exclude else ""
        print("%s %-24s %-22s %5.2f s in DOS%s" % (label, case.name, " ".join(case.args)[:22], ticks / 18.2065, note))
        for problem in problems:
            print("       " + problem)
        failures += bool(problems)
    print("crosscheck: %d cases, %d differ; DOSBox session %.1f s" % (len(cases), failures, seconds))
    for name in sorted({name for case in cases for name in case.exclude}):
        print("  excluded by name: %s — %s" % (name, EXCLUSIONS.get(name, "(unknown name)")))
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
