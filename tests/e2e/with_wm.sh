#!/usr/bin/env bash
# Runs a command on the current X display under a window manager, as a
# desktop user has one: frames, focus and stacking come from openbox.
set -u
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
