"""dosbox_config.py — the DOSBox configuration of a Tandy 1000 run by the tests: no sound devices,
drive C: a folder, and the DOS commands the run types."""

_CONFIG = """[sdl]
output=surface
[dosbox]
machine=tandy
memsize=4
[render]
frameskip={frameskip}
[cpu]
core=normal
cputype=386
cycles={cycles}
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
[autoexec]
mount c "{root}"
c:
{commands}
"""


def tandy_config(root, commands, frameskip, cycles):
    """The configuration's text: `root` mounted as C:, then `commands` (DOS lines) typed in turn;
    `frameskip` frames left undrawn between two drawn, `cycles` DOSBox's CPU speed (a number or
    "max")."""
    return _CONFIG.format(root=root, commands="\n".join(commands), frameskip=frameskip, cycles=cycles)
