#!/bin/sh
# Writes the manual page's section on the economy simulator from its own --help.
#   simulator-h2m.sh GAME OUTPUT
{
  echo "[ECONOMY SIMULATOR]"
  echo ".nf"
  "$1" --simulate --help | sed -e 's/\\/\\e/g' -e 's/^[.'"'"']/\\\&&/'
  echo ".fi"
} >"$2"
