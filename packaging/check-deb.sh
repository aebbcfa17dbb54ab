#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it with apt-get
# and runs the installed Velquint as an unprivileged user on a virtual display:
# the first start makes the user's program directory and asks whether MIDI
# files open with Velquint (Yes), a second start in another folder hands its
# MIDI file to the first by a relative name, Play plays it and Convert writes
# the WAV beside it; then `xdg-open` hands the first another MIDI file.
# Needs root; .ci/run calls it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" != 0 ]; then
  echo "check-deb: skipped: installing a package and making a test user need root"
  exit 0
fi
scripts/build
rm -f build/velquint_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/velquint_*.deb)
echo "check-deb: built $deb"
lintian --fail-on error "$deb"
(cd build && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall ./velquint_*.deb >/dev/null)
echo "check-deb: installed $(dpkg-query -W -f='${Package} ${Version}' velquint)"

# What the package brings besides the program: the font the Chinese captions
# need, the README, the manual page and the licence; and a size that counts
# only what it holds.
for file in /usr/share/doc/velquint/README.gz /usr/share/man/man1/velquint.1.gz; do
  [ -s "$file" ] || { echo "check-deb: FAIL: no $file"; exit 1; }
done
grep -q '^License: GPL-3+' /usr/share/doc/velquint/copyright || { echo "check-deb: FAIL: no GPL-3+ in copyright"; exit 1; }
dpkg-query -W -f='${Status}\n' fonts-wqy-microhei fonts-noto-cjk 2>/dev/null | grep -q 'ok installed' ||
  { echo "check-deb: FAIL: no CJK font installed"; exit 1; }
size=$(dpkg-deb -f "$deb" Installed-Size)
held=$(dpkg-deb -c "$deb" | awk '$6 != "./" { total += ($1 ~ /^-/) ? int(($3 + 1023) / 1024) : 1 } END { print total }')
[ "$size" = "$held" ] || { echo "check-deb: FAIL: Installed-Size $size KiB, the package holds $held KiB"; exit 1; }
echo "check-deb: Installed-Size $size KiB"

user=velquint-ci
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
rm -rf "$home/.local/share/velquint"
# No program chosen for MIDI files yet, as for a new user.
rm -f "$home/.config/mimeapps.list" "$home/.local/share/applications/mimeapps.list"
# A dot in the folder name, as a WAV's name must follow the source's path exactly.
music=$(runuser -u "$user" -- mktemp -d /tmp/velquint-music.XXXXXX)
trap 'rm -rf "$music"' EXIT

# MIDI files of a C major arpeggio, again and again: song.mid a hundred
# seconds (fifty times), other.mid half as long. Without a sound device (the
# null device here) the renderer plays one in a second or two, long enough to
# be seen running; a shorter piece ends before it is.
write_piece() { # times file
  local track='\x00\xc0\x00' length
  for _ in $(seq "$1"); do
    for note in '\x3c' '\x40' '\x43' '\x48'; do track+="\\x00\\x90$note\\x64\\x60\\x80$note\\x40"; done
  done
  track+='\x00\xff\x2f\x00'
  length=$(printf "$track" | wc -c)
  runuser -u "$user" -- sh -c "cat >'$2'" < <(
    printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00'
    printf "\\x$(printf %02x $((length / 256)))\\x$(printf %02x $((length % 256)))$track")
}
write_piece 50 "$music/song.mid"
write_piece 25 "$music/other.mid"

# What the user does, on a display of its own. Velquint ends every renderer of
# its user, so the session runs in a process namespace of its own as well.
session=$(cat <<'EOF'
set -euo pipefail
music=$1 played=$2 data=$HOME/.local/share/velquint
fail() { echo "check-deb: FAIL: $*"; exit 1; }
played_bytes() { # how much the renderers played since the last call (ALSA's file plug-in)
  local bytes; bytes=$(stat -c %s "$played" 2>/dev/null || echo 0)
  rm -f "$played"
  echo "$bytes"
}
renderer_args() { # the arguments of this user's running renderer, if any
  local pid; pid=$(pgrep -u "$(id -u)" -x timidity.exe | head -1) || return 1
  tr '\0' ' ' </proc/"$pid"/cmdline
}
click() { # the button whose centre lies x pixels from the window's left and y from its bottom
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --window "$window" "$1" $((HEIGHT - $2)) click 1
}

velquint & first=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velquint$' | head -1) ||
  fail "the first start shows no window"
# The first start asks whether MIDI files open with Velquint, over its
# window, which has the keyboard; Enter answers Yes.
for _ in $(seq 100); do
  [ "$(xdotool search --onlyvisible --name '^Velquint$' | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(xdotool search --onlyvisible --name '^Velquint$' | wc -l)" -ge 2 ] || fail "the first start asked nothing"
xdotool key Return
for _ in $(seq 100); do
  [ "$(xdg-mime query default audio/midi)" = velquint.desktop ] && break
  sleep 0.1
done
[ "$(xdg-mime query default audio/midi)" = velquint.desktop ] || fail "Yes did not make Velquint open MIDI files"
window=$(xdotool search --onlyvisible --name '^Velquint$' | head -1)
echo "check-deb: MIDI files open with Velquint"
[ "$(readlink "$data/timidity.exe")" = /usr/bin/timidity ] || fail "no timidity.exe link in $data"
[ "$(readlink "$data/TimGM6mb.sf2")" = /usr/share/sounds/sf2/TimGM6mb.sf2 ] || fail "no TimGM6mb.sf2 link in $data"
grep -q '^soundfont TimGM6mb.sf2' "$data/timidity.cfg" || fail "no first timidity.cfg in $data"
[ -f "$data/playerConfig.ini" ] || fail "no playerConfig.ini in $data"
echo "check-deb: the first start made $data"

(cd "$music" && timeout 20 velquint song.mid) || fail "the second start did not end"
kill -0 "$first" || fail "the second start ended the first"
! renderer_args >/dev/null || fail "a renderer runs after the second start"

# Play (its centre 64 pixels from the left, 36 from the bottom), then Convert.
# The first instance takes the file from its event loop: click again until it has.
for _ in $(seq 10); do
  click 64 36
  for _ in $(seq 10); do args=$(renderer_args) && break 2; sleep 0.1; done
done
# The renderer runs its interactive interface and is handed the piece as a
# command; what it plays shows which piece that was.
[[ "${args:-}" == *-iet*-Os*emacs* ]] || fail "Play started no renderer (${args:-no renderer})"
echo "check-deb: playing: $args"
for _ in $(seq 100); do renderer_args >/dev/null || break; sleep 0.1; done
song_bytes=$(played_bytes)
[ "$song_bytes" -gt 1000000 ] || fail "Play played $song_bytes bytes of song.mid"
click 384 36
for _ in $(seq 100); do [ -s "$music/song.wav" ] && ! renderer_args >/dev/null && break; sleep 0.1; done
[ "$(head -c 4 "$music/song.wav" 2>/dev/null)" = RIFF ] || fail "Convert wrote no song.wav"
echo "check-deb: converted: $(stat -c %s "$music/song.wav") bytes"

# A double-click in the file manager: xdg-open starts Velquint for the file,
# which hands it to the running one; Play plays it.
timeout 20 xdg-open "$music/other.mid" || fail "xdg-open did not end"
kill -0 "$first" || fail "xdg-open ended the first"
for _ in $(seq 10); do
  click 64 36
  for _ in $(seq 10); do args=$(renderer_args) && break 2; sleep 0.1; done
done
for _ in $(seq 100); do renderer_args >/dev/null || break; sleep 0.1; done
other_bytes=$(played_bytes)
# Half as long as song.mid, give or take the renderer's tail.
[ "$other_bytes" -gt $((song_bytes / 3)) ] && [ "$other_bytes" -lt $((song_bytes * 3 / 4)) ] ||
  fail "xdg-open did not hand other.mid over: $other_bytes bytes played against $song_bytes"
echo "check-deb: xdg-open handed over other.mid: $other_bytes bytes played"
kill "$first"
EOF
)
unshare --pid --fork --mount-proc \
  runuser -u "$user" -- env -u XDG_RUNTIME_DIR -u XDG_DATA_HOME TIMIDITY_PCM_NAME="file:'$music/played.raw',raw" \
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$session" session "$music" "$music/played.raw"
for name in timidity.exe TimGM6mb.sf2 timidity.cfg; do
  [ -e "$home/.local/share/velquint/$name" ] || { echo "check-deb: FAIL: $name missing"; exit 1; }
done
echo "check-deb: the package installs and runs as $user"
