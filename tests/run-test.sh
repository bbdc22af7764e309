#!/bin/sh
# run-test.sh HOME COMMAND...: gives the test an empty home folder of its own,
# then runs it there.
set -u
home=$1
shift
rm -rf "$home"
mkdir -p "$home/.local/share" "$home/.config" "$home/Desktop" || exit 1
cd "$home" || exit 1
exec "$@"
