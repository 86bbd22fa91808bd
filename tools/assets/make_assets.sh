#!/usr/bin/env bash
# Regenerates the committed sound effects and the application icon from their sources here.
# Needs sox and lame (sounds) and a built svg_render (icon): pass its path, or build the dev
# preset first.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
sfx="$root/assets/sfx"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$sfx" "$root/assets/icon"

# -R: the same noise on every run, so the files are reproducible.
s() { sox -R "$@"; }
rate=(-r 44100 -c 1 -b 16)

# A card laid on the cloth: a short filtered noise snap over a soft low thump.
s -n "${rate[@]}" "$work/snap.wav" synth 0.11 brownnoise highpass 300 lowpass 3500 \
    fade q 0.002 0.11 0.1 gain -n -4
s -n "${rate[@]}" "$work/thump.wav" synth 0.11 sine 140 fade q 0.002 0.06 0.055 gain -16
s -m "$work/snap.wav" "$work/thump.wav" "$work/card_play.wav" gain -n -3

# Cards swept together: three quick soft swishes.
for i in 1 2 3; do
    s -n "${rate[@]}" "$work/swish$i.wav" synth 0.08 pinknoise bandpass 2200 1200h \
        fade q 0.01 0.08 0.06 gain -n -$((4 + 2 * i)) pad 0 0.02
done
s "$work/swish1.wav" "$work/swish2.wav" "$work/swish3.wav" "$work/collect_trick.wav" gain -n -3

# A bright fanfare: a rising C major arpeggio, then the held chord.
notes=()
for n in C5 E5 G5 C6; do
    s -n "${rate[@]}" "$work/n_$n.wav" synth 0.16 pluck "$n" fade q 0.005 0.16 0.06
    notes+=("$work/n_$n.wav")
done
s -c 4 -n "${rate[@]}" "$work/chord.wav" synth 1.1 pluck C5 pluck E5 pluck G5 pluck C6 \
    remix - fade q 0.005 1.1 0.8
s "${notes[@]}" "$work/chord.wav" "$work/fanfare.wav"
s "$work/fanfare.wav" "$work/game_win.wav" gain -8 reverb 40 50 60 gain -n -3 fade q 0 1.8 0.3 trim 0 1.8

# A gentle two-tone chime, G5 then C6, with a soft tail.
s -c 2 -n "${rate[@]}" "$work/ding1.wav" synth 0.35 sine 784 sine 1568 remix - fade q 0.004 0.35 0.3
s -c 2 -n "${rate[@]}" "$work/ding2.wav" synth 0.65 sine 1046.5 sine 2093 remix - fade q 0.004 0.65 0.6
s "$work/ding1.wav" "$work/ding2.wav" "$work/chime.wav"
s "$work/chime.wav" "$work/round_win.wav" gain -8 reverb 35 50 50 gain -n -4 fade q 0 1.0 0.25 trim 0 1.0

encode() { lame --quiet -m m -b 128 --noreplaygain "$work/$1.wav" "$sfx/$1.mp3"; }
encode card_play
encode collect_trick
encode game_win
encode round_win

# A riffle shuffle: fluttering bright noise.
s -n "${rate[@]}" "$sfx/shuffle.wav" synth 1.0 pinknoise highpass 1500 lowpass 7000 \
    tremolo 30 90 fade q 0.05 1.0 0.2 gain -n -8
# One card dealt: a light flick.
s -n "${rate[@]}" "$sfx/deal_card.wav" synth 0.07 pinknoise highpass 2500 lowpass 8000 \
    fade q 0.003 0.07 0.06 gain -n -8
# The turn clock: a short wooden tick.
s -n "${rate[@]}" "$sfx/turn_tick.wav" synth 0.045 pluck A5 fade q 0.001 0.045 0.03 \
    lowpass 2500 gain -n -6

# The icon, from our own vector source.
render="${1:-$root/build/dev/bin/svg_render}"
"$render" "$here/icon.svg" "$root/assets/icon/icon.png" 512
# The Windows program's icon group: seven sizes.
"$render" "$here/icon.svg" "$root/runner/windows/resources/app_icon.ico" 16,20,24,32,48,64,256
echo "assets written under $root/assets"
