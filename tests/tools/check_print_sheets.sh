#!/bin/sh
# Runs print_sheets on a project and checks the PDF: as many pages as the
# sheets printed, none of them blank, and a text layer that gives back the
# characters drawn on each page (so each sheet's title, header time and grid
# labels), with no CJK radical or U+2027 standing in for what was drawn.
# Exit 77 (skipped) without poppler.
set -eu
tool=$1 project=$2 out=$3
log=$out.log texts=$out.texts
QT_QPA_PLATFORM=offscreen "$tool" "$project" "$out" "$texts" > "$log"
cat "$log"
want=$(sed -n 's/^pages //p' "$log")
[ -n "$want" ] || { echo "no page count"; exit 1; }
if ! command -v pdfinfo > /dev/null || ! command -v pdftoppm > /dev/null || ! command -v pdftotext > /dev/null; then
  echo "pdfinfo/pdftoppm/pdftotext not installed: page checks skipped"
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

# The text layer, page by page (-raw: in the order drawn, no words joined
# across lines).
export LC_ALL=C.UTF-8
tab=$(printf '\t')
drawn() { sed -n "s/^$1$tab//p" "$texts"; }
chars() { sed 's/[[:space:]]//g' | grep -o . | sort || true; }
p=0
sed -n 's/^sheet \(.*\) pages \([0-9]*\)$/\2 \1/p' "$log" > "$dir/sheets"
while read -r pages title; do
  first=$((p + 1)) p=$((p + pages))
  pdftotext -raw -enc UTF-8 -f "$first" -l "$p" "$out" "$dir/sheet.txt"
  flat=$(sed 's/[[:space:]]//g' "$dir/sheet.txt" | tr -d '\n')
  case $flat in *"$(printf '%s' "$title" | sed 's/[[:space:]]//g')"*) ;; *) echo "sheet $title: title missing"; exit 1 ;; esac
  stamp=$(drawn "$first" | grep -oE '[0-9]{1,2}:[0-9]{2}:[0-9]{2}' | head -n 1)
  [ -n "$stamp" ] && grep -qF "$stamp" "$dir/sheet.txt" || { echo "sheet $title: header time \"$stamp\" missing"; exit 1; }
  for label in $(for q in $(seq "$first" "$p"); do drawn "$q"; done | grep -E '^[XY][0-9]+$' | sort -u); do
    grep -qE "(^|[[:space:]])$label([[:space:]]|\$)" "$dir/sheet.txt" || { echo "sheet $title: grid label $label missing"; exit 1; }
  done
  if grep -nP '[\x{2E80}-\x{2FDF}\x{2027}]' "$dir/sheet.txt"; then echo "sheet $title: radicals in the text"; exit 1; fi
  for q in $(seq "$first" "$p"); do
    drawn "$q" | chars > "$dir/drawn"
    pdftotext -raw -enc UTF-8 -f "$q" -l "$q" "$out" - | chars > "$dir/read"
    if ! cmp -s "$dir/drawn" "$dir/read"; then
      echo "page $q ($title): the text layer differs from what was drawn (< drawn, > read):"
      diff "$dir/drawn" "$dir/read" | grep '^[<>]' | sort | uniq -c | head -n 20
      exit 1
    fi
  done
done < "$dir/sheets"
echo "text ok: $p pages give back the characters drawn"
