"""dosbox_session.py — every case's DOS run in one headless DOSBox session (machine=tandy),
bounded by a timeout: HARNESS.COM DUMP.BIN program args > OUT.TXT < KEY.TXT in each case's folder,
then the batch file's ERRORLEVEL written to LEVEL.TXT.
"""
import os
import shutil
import subprocess
import sys
import time

from case_list import prepare

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from dosbox_config import tandy_config  # noqa: E402


def dos_program_name(program):
    return {"picvue": "PICVUE.COM", "runner": "RUNNER.COM"}[program]


# The ERRORLEVEL the batch file sees after a case, into LEVEL.TXT: "IF ERRORLEVEL n" holds for n
# and above, so each line copies its level's file over the one before it, up to the level reached.
# (A redirection on an IF line is opened whether the IF holds or not, so COPY, not ECHO >.)
LEVELS = ["0", "1", "2", "3", "4 or more"]
ERRORLEVEL_LINES = ["IF ERRORLEVEL %d COPY \\LEVEL%d.TXT LEVEL.TXT" % (n, n) for n in range(len(LEVELS))]


def read_level(folder):
    """The ERRORLEVEL a case's batch line saw (a number, "4 or more"), or None when none was written."""
    try:
        with open(os.path.join(folder, "LEVEL.TXT"), "rb") as handle:
            text = handle.read().decode("latin1").strip()
    except OSError:
        return None
    return int(text) if text.isdigit() else text


def run_dosbox(cases, dos_dir, root, timeout, cycles):
    """All cases in one DOSBox session; returns the seconds it took."""
    for name in ("HARNESS.COM", "PICVUE.COM", "RUNNER.COM", "PLATCHK.COM"):
        if os.path.exists(os.path.join(dos_dir, name)):
            shutil.copy(os.path.join(dos_dir, name), os.path.join(root, name))
    for n, text in enumerate(LEVELS):
        with open(os.path.join(root, "LEVEL%d.TXT" % n), "w") as handle:
            handle.write(text)
    commands = []
    if os.path.exists(os.path.join(root, "PLATCHK.COM")):
        commands.append("\\PLATCHK.COM ab  c > \\PLATCHK.TXT")
    for index, case in enumerate(cases):
        folder = "C%03d" % index
        prepare(case, os.path.join(root, folder))
        tail = " ".join(case.args)
        commands.append("cd \\%s" % folder)
        if case.on_screen:
            commands.append("\\HARNESS.COM DUMP.BIN \\%s %s < KEY.TXT" % (dos_program_name(case.program), tail))
        elif case.key is None:
            commands.append("\\HARNESS.COM /K DUMP.BIN \\%s %s > OUT.TXT" % (dos_program_name(case.program), tail))
        else:
            commands.append("\\HARNESS.COM DUMP.BIN \\%s %s > OUT.TXT < KEY.TXT" % (dos_program_name(case.program), tail))
        commands += ERRORLEVEL_LINES
    # DOSBox's autoexec holds only a few lines: the cases go into a batch file.
    with open(os.path.join(root, "RUNALL.BAT"), "w", newline="\r\n") as handle:
        handle.write("@echo off\n" + "\n".join(commands) + "\n")
    conf = os.path.join(root, "crosscheck.conf")
    with open(conf, "w") as handle:
        handle.write(tandy_config(root, ["CALL RUNALL.BAT", "exit"], frameskip=10, cycles=cycles))
    environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    environment.pop("DISPLAY", None)
    started = time.monotonic()
    try:
        subprocess.run(["dosbox", "-conf", conf, "-exit"], cwd=root, env=environment, timeout=timeout,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        print("crosscheck: DOSBox did not finish within %d s; cases without a dump fail" % timeout)
    return time.monotonic() - started

