#!/usr/bin/env bash
# Makes the films and sounds that the engine's audio and video tests play:
#   content/StreamingAssets/test/film2s.mp4   2 s, 320x240, 25 frames/s, H.264 + AAC 440 Hz;
#                                             orange for the first second, blue for the second
#   content/StreamingAssets/test/corrupt.mp4  the start of that film followed by junk (no index)
#   content/Resources/Test/tone.wav           1 s, 440 Hz, mono, 44.1 kHz, 16 bit
#   content/Resources/Test/tone.ogg           1 s, 660 Hz, stereo, 48 kHz, Vorbis
#   content/Resources/Test/tone.flac          0.5 s, 880 Hz, mono, 22.05 kHz
#   content/Resources/Test/blip.wav           0.1 s, 1 kHz, mono, 44.1 kHz
#   content/Resources/Test/corrupt.wav        a WAVE header whose format chunk is junk
# The output is committed; run this only to rebuild it. Installs ffmpeg and sox when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v ffmpeg >/dev/null || need+=(ffmpeg)
command -v sox >/dev/null || need+=(sox libsox-fmt-base)
. tools/install_packages.sh
install_packages make_test_media ${need[@]+"${need[@]}"}

# A text repeated n times (`yes | head` would end the script through SIGPIPE).
junk() { local i; for ((i = 0; i < $2; i++)); do printf '%s' "$1"; done; }

films=content/StreamingAssets/test
sounds=content/Resources/Test
mkdir -p "$films" "$sounds"
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
[ -f "$font" ] || font=$(fc-match -f '%{file}' 'Liberation Sans:bold')

# The film: two solid colours so that a test can tell the first second from the second,
# a title at the top and the frame number at the bottom, away from the middle.
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=0xF08020:s=320x240:r=25:d=1,format=yuv420p[a];color=c=0x2060E0:s=320x240:r=25:d=1,format=yuv420p[b];[a][b]concat=n=2:v=1:a=0,drawtext=fontfile=$font:text='TEST FILM':fontsize=28:fontcolor=white:x=(w-tw)/2:y=12,drawtext=fontfile=$font:text='%{frame_num}':start_number=1:fontsize=24:fontcolor=white:x=(w-tw)/2:y=h-36" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=2" \
  -map 0:v -map 1:a -c:v libx264 -preset veryfast -profile:v main -pix_fmt yuv420p -g 25 -threads 1 \
  -c:a aac -b:a 96k -ac 2 -t 2 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1 \
  "$films/film2s.mp4"

# Truncated before the index (the index sits at the end of the file), then junk.
{ head -c 4096 "$films/film2s.mp4"; junk 'not a film ' 700; } > "$films/corrupt.mp4"

sox -n -r 44100 -b 16 -c 1 "$sounds/tone.wav" synth 1.0 sine 440 fade 0.01 1.0 0.01 gain -6
sox -n -r 48000 -c 2 "$sounds/tone.ogg" synth 1.0 sine 660 fade 0.01 1.0 0.01 gain -6
sox -n -r 22050 -b 16 -c 1 "$sounds/tone.flac" synth 0.5 sine 880 fade 0.01 0.5 0.01 gain -6
sox -n -r 44100 -b 16 -c 1 "$sounds/blip.wav" synth 0.1 sine 1000 fade 0.005 0.1 0.005 gain -6

# "RIFF", a size, "WAVE", then a format chunk of junk and no data.
{ printf 'RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00'; junk 'corrupt ' 32; } > "$sounds/corrupt.wav"

ls -l "$films" "$sounds"
