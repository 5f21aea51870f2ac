#!/bin/sh
# Writes the game's music tracks (short MP3 loops) and sound effects (short OGG tones) under
# res/ziyuan/music. Needs sox (with its Ogg Vorbis support) and lame; the game itself only
# reads the results. Run from the repository root: sh tools/gen_battle_sounds.sh
set -eu
OUT=res/ziyuan/music
mkdir -p "$OUT"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# effect NAME SECONDS SOX-SYNTH-ARGS... : a mono Ogg Vorbis effect at the lowest quality.
effect() {
  name=$1 length=$2
  shift 2
  sox -n -r 22050 -c 1 -C -1 "$OUT/$name.ogg" synth "$length" "$@" fade t 0.005 "$length" 0.05 gain -3
}

# track NAME NOTE... : a two-second phrase of four notes over a bass drone, repeated once,
# as a mono MP3 at 24 kbit/s.
track() {
  name=$1
  shift
  parts=""
  i=0
  for note in "$@"; do
    sox -n -r 22050 -c 1 "$TMP/$name-$i.wav" synth 0.5 pluck "$note" synth 0.5 sine mix "${note%[0-9]}2" \
      fade t 0.01 0.5 0.1 gain -8
    parts="$parts $TMP/$name-$i.wav"
    i=$((i + 1))
  done
  # shellcheck disable=SC2086
  sox $parts "$TMP/$name.wav" repeat 1
  lame --quiet -m m -b 24 --resample 22.05 "$TMP/$name.wav" "$OUT/$name.mp3"
}

track zhandouBGM1 E4 G4 B4 G4
track zhujiemianBGM C4 E4 G4 E4
track bossBGM A3 C4 D#4 C4
track denglujiemian D4 F#4 A4 F#4
track zhandoushengli C4 E4 G4 C5

effect BOSSbaozha 0.8 brownnoise synth 0.8 sine mix 60
effect gongjiyinxiao 0.08 square 880-440
effect guaiwubaozha 0.3 brownnoise
effect jinbishiqu 0.15 sine 1320-1760
effect jingbao 0.6 square 660-880 tremolo 6 90
effect guaiwugongjiyinxiao 0.1 sawtooth 300-150
effect anniu 0.06 sine 1000
effect fanhui 0.08 sine 700-500
