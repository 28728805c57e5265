#!/bin/sh
# Runs print_sheets on a project and checks the PDF: as many pages as the
# sheets printed, none of them blank; with limits given, no page's contents
# larger than PAGE_MAX bytes and the file no larger than FILE_MAX bytes.
# Exit 77 (skipped) without poppler.
#   check_print_sheets.sh TOOL PROJECT OUT.pdf [PAGE_MAX [FILE_MAX]]
set -eu
tool=$1 project=$2 out=$3 page_max=${4:-} file_max=${5:-}
log=$out.log
QT_QPA_PLATFORM=offscreen "$tool" "$project" "$out" > "$log"
cat "$log"
want=$(sed -n 's/^pages //p' "$log")
[ -n "$want" ] || { echo "no page count"; exit 1; }
size=$(wc -c < "$out")
echo "PDF size $size bytes"
if [ -n "$file_max" ] && [ "$size" -gt "$file_max" ]; then
  echo "the PDF is larger than $file_max bytes"
  exit 1
fi
if [ -n "$page_max" ]; then
  # Each page's contents stream, as long as its length object says (the
  # writer puts the length in an object of its own after the stream).
  sizes=$(LC_ALL=C grep -a -E '^([0-9]+ 0 obj|/Contents [0-9]+ 0 R|/Length [0-9]+ 0 R|[0-9]+)$' "$out" | LC_ALL=C awk '
    / 0 obj$/ { obj = $1; fresh = 1; next }
    /^\/Contents / { page[++n] = $2; fresh = 0; next }
    /^\/Length / { length_of[obj] = $2; fresh = 0; next }
    /^[0-9]+$/ { if (fresh) value[obj] = $1; fresh = 0; next }
    END { for (i = 1; i <= n; i++) print i, value[length_of[page[i]]] + 0 }')
  echo "page contents (page bytes):" $sizes
  [ "$(echo "$sizes" | wc -l)" = "$want" ] || { echo "found the contents of $(echo "$sizes" | wc -l) pages, want $want"; exit 1; }
  echo "$sizes" | while read -r page bytes; do
    [ "$bytes" -gt 0 ] || { echo "page $page: no contents length found"; exit 1; }
    [ "$bytes" -le "$page_max" ] || { echo "page $page holds $bytes bytes, more than $page_max"; exit 1; }
  done
fi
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
