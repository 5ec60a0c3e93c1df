# Sourced by the scripts that run the game in a real window.
# start_xvfb SCREEN WORK: starts an Xvfb screen (e.g. 1920x1080x24) on a display it
# picks itself and exports DISPLAY; its pid is left in $xvfb, its log in WORK. A display
# number chosen by the caller could belong to another server, which then vanishes under
# this one. Xvfb names its display once it takes connections, so no wait follows.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3> "$2/display" > "$2/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$2/display" ] && break; sleep 0.1; done
  [ -s "$2/display" ] || { cat "$2/xvfb.log" >&2; echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -1 "$2/display")"
}
