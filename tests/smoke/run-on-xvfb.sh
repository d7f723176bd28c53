#!/bin/sh
# Runs a test program on a private X server (Xvfb, 1366x768) managed by openbox, which keeps a
# 40 px panel free at the bottom of the screen. The program starts once openbox runs; its exit
# status is the script's. Exits 77 (skipped) when Xvfb or openbox is not installed.
set -u
program=$1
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

cat >"$work/rc.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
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

cat >"$work/startup" <<STARTUP
#!/bin/sh
"$program" >"$work/out" 2>&1
echo \$? >"$work/status"
openbox --exit
STARTUP
chmod +x "$work/startup"

export DISPLAY=":$display" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=xcb
openbox --config-file "$work/rc.xml" --startup "$work/startup" >"$work/openbox.log" 2>&1
cat "$work/out" 2>/dev/null
if [ ! -s "$work/status" ]; then
  echo "the test program did not run under openbox:"
  cat "$work/openbox.log"
  exit 1
fi
exit "$(cat "$work/status")"
