#!/bin/sh
# Runs a test program on a private X server (Xvfb, 1366x768) managed by openbox, which keeps a
# 40 px panel free at the bottom of the screen, or with --no-window-manager on the bare server.
# The program starts once openbox runs, and is told openbox's process (TARVIX_WINDOW_MANAGER_PID);
# its exit status is the script's. Exits 77 (skipped) when Xvfb or openbox is not installed.
#   run-on-xvfb.sh [--no-window-manager] PROGRAM [ARGS...]
set -u
managed=yes
if [ "${1-}" = --no-window-manager ]; then
  managed=no
  shift
fi
for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# No edge resistance: a window dragged near an edge goes exactly where the pointer takes it.
cat >"$work/rc.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
  <resistance><strength>0</strength><screen_edge_strength>0</screen_edge_strength></resistance>
</openbox_config>
RC

# Xvfb writes its display number once it takes clients; a free number is its own choice.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -br 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
if ! read -r display <"$work/display"; then
  cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$display" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=xcb

if [ "$managed" = no ]; then
  "$@"
  exit $?
fi

# $1 as one word of a shell line: openbox reads the command it starts as one, and the startup
# script is one too.
quote() {
  printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}

# openbox starts the program; the program may stop openbox for a while, so openbox goes on
# before it is asked to exit, however the program ended.
quoted=
for arg; do
  quoted="$quoted $(quote "$arg")"
done
cat >"$work/startup" <<STARTUP
#!/bin/sh
TARVIX_WINDOW_MANAGER_PID=\$PPID $quoted >$(quote "$work/out") 2>&1
echo \$? >$(quote "$work/status")
kill -CONT \$PPID
openbox --exit
STARTUP
chmod +x "$work/startup"

openbox --config-file "$work/rc.xml" --startup "$(quote "$work/startup")" >"$work/openbox.log" 2>&1
cat "$work/out" 2>/dev/null
if [ ! -s "$work/status" ]; then
  echo "the test program did not run under openbox:"
  cat "$work/openbox.log"
  exit 1
fi
exit "$(cat "$work/status")"
