#!/bin/sh
# Runs print_sheets on a project and checks the PDF: as many pages as the
# sheets printed, none of them blank. Exit 77 (skipped) without poppler.
set -eu
tool=$1 project=$2 out=$3
log=$out.log
QT_QPA_PLATFORM=offscreen "$tool" "$project" "$out" > "$log"
cat "$log"
want=$(sed -n 's/^pages //p' "$log")
[ -n "$want" ] || { echo "no page count"; exit 1; }
if ! command -v pdfinfo > /dev/null || ! command -v pdftoppm > /dev/null; then
  echo "pdfinfo/pdftoppm not installed: page checks skipped"
  exit 77
fi
got=$(pdfinfo "$out" | sed -n 's/^Pages: *//p')
[ "$got" = "$want" ] || { echo "PDF has $got pages, want $want"; exit 1; }
dir=$out.pages
rm -rf "$dir" && mkdir -p "$dir"
pdftoppm -r 20 -gray "$out" "$dir/p"
n=0
for f in "$dir"/p*.pgm; do
  n=$((n + 1))
  # Beyond the short PGM header every byte is 255 on a blank page.
  dark=$(tr -d '\377' < "$f" | wc -c)
  [ "$dark" -gt 40 ] || { echo "page $n is blank: $f"; exit 1; }
done
[ "$n" = "$want" ] || { echo "rendered $n pages, want $want"; exit 1; }
echo "PDF ok: $n pages, none blank"
