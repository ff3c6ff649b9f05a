#!/usr/bin/env bash
# read_calls.sh — counts the read() system calls that showing one picture costs (a measurement, not a test).
#
# Usage: tests/host/read_calls.sh PICVUE_EXECUTABLE PICTURE.MGE
# Runs the viewer on the picture under strace (Debian package strace) with no display and one key
# on standard input, then reports the read() calls on the picture file and on everything else.
set -euo pipefail
if [ $# -ne 2 ] || [ "$1" = --help ]; then
  echo "usage: $0 PICVUE_EXECUTABLE PICTURE.MGE  (counts read() calls of one picture shown)"
  [ $# -eq 2 ] || exit 2
  exit 0
fi
command -v strace >/dev/null || { echo "$0: strace is not installed (apt-get install strace)" >&2; exit 2; }
viewer=$(readlink -f "$1")
picture=$(readlink -f "$2")
[ -f "$picture" ] || { echo "$0: no such picture: $2" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
name=$(basename "$picture")
cd "$(dirname "$picture")"
echo | PICVUE_DISPLAY=none strace -o "$log" -e trace=openat,read,lseek "$viewer" "${name%.*}" >/dev/null
# The picture's descriptor: every openat of the file; its reads until it is opened again or closed.
awk -v file="/$name" '
  /^openat\(/ && index($0, file "\"") { split($0, parts, "= "); fd = parts[length(parts)] + 0; next }
  /^read\(/ { split($0, a, "[(,]"); if (fd != "" && a[2] + 0 == fd) picture++; else other++ }
  /^lseek\(/ { split($0, a, "[(,]"); if (fd != "" && a[2] + 0 == fd) seeks++ }
  END { printf "picture file: %d read() calls, %d lseek() calls; other read() calls (loader, key): %d\n",
        picture, seeks, other }' "$log"
