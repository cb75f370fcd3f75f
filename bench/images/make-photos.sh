#!/bin/sh
# make-photos.sh folder: the photographs the JPEG benchmarks decode. The
# widest picture of the installed wallpaper package is cropped and scaled to
# 1024 x 768 and 2048 x 1536 and written as q90 baseline files at 4:2:0 and
# 4:4:4 (photo-1024-420.jpg, ...).
set -eu
out=$1
widest=""
best=0
for picture in /usr/share/backgrounds/*.jpg; do
    width=$(identify -format "%w" "$picture")
    if [ "$width" -gt "$best" ]; then
        best=$width
        widest=$picture
    fi
done
mkdir -p "$out"
for size in 1024x768 2048x1536; do
    convert "$widest" -resize "$size^" -gravity center -extent "$size" "$out/photo.ppm"
    cjpeg -quality 90 -baseline -sample 2x2 "$out/photo.ppm" > "$out/photo-${size%x*}-420.jpg"
    cjpeg -quality 90 -baseline -sample 1x1 "$out/photo.ppm" > "$out/photo-${size%x*}-444.jpg"
done
rm "$out/photo.ppm"
