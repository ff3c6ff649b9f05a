"""host_run.py — one case's host run: the host program in the case's folder, the key file on
standard input, its screen dumped through PICVUE_DISPLAY=dump:FILE.
"""
import os
import subprocess

from case_list import prepare


def run_host(case, host, folder, timeout):
    prepare(case, folder)
    environment = dict(os.environ, PICVUE_DISPLAY="dump:" + os.path.join(folder, "DUMP.BIN"))
    with open(os.path.join(folder, "KEY.TXT"), "rb") as key:
        try:
            result = subprocess.run([host] + case.args, cwd=folder, env=environment, stdin=key,
                                    capture_output=True, timeout=timeout)
            return result.stdout, result.returncode
        except subprocess.TimeoutExpired:
            return None, None

