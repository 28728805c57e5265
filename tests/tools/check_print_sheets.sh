#!/bin/sh
# Runs print_sheets on a project and checks the PDF: as many pages as the
# sheets printed, none of them blank, and a text layer that gives back the
# characters drawn on each page (so each sheet's title, header time and grid
# labels), with no CJK radical or U+2027 standing in for what was drawn,
# and a structure qpdf --check finds whole where qpdf is installed;
# with limits given, no page's contents larger than PAGE_MAX bytes and the
# file no larger than FILE_MAX bytes. Exit 77 (skipped) without poppler.
#   check_print_sheets.sh TOOL PROJECT OUT.pdf [PAGE_MAX [FILE_MAX]]
set -eu
tool=$1 project=$2 out=$3 page_max=${4:-} file_max=${5:-}
log=$out.log texts=$out.texts
QT_QPA_PLATFORM=offscreen "$tool" "$project" "$out" "$texts" > "$log"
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
# The structure of the file with its text-layer update, where qpdf is there.
if command -v qpdf > /dev/null; then
  qpdf --check "$out" > "$out.qpdf" 2>&1 || { cat "$out.qpdf"; echo "qpdf --check finds faults in the PDF"; exit 1; }
  echo "qpdf --check ok"
fi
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
# across lines), beside the texts drawn on each page.
export LC_ALL=C.UTF-8
pdftotext -raw -enc UTF-8 "$out" "$dir/read"
if grep -nP '[\x{2E80}-\x{2FDF}\x{2027}]' "$dir/read"; then echo "radicals or U+2027 in the text layer"; exit 1; fi
# Every character but white space, a line each after its page number: the
# drawn and the read ones must be the same.
LC_ALL=C awk -v texts="$texts" '
  BEGIN { for (i = 1; i < 256; i++) code[sprintf("%c", i)] = i }
  function emit(out, page, s,   i, c, ch) {
    ch = ""
    for (i = 1; i <= length(s); i++) {
      c = substr(s, i, 1)
      if (code[c] >= 128 && code[c] < 192) { ch = ch c; continue }  # UTF-8 continuation
      put(out, page, ch)
      ch = c
    }
    put(out, page, ch)
  }
  function put(out, page, ch) {
    if (ch != "" && ch !~ /^[ \t\r\n\f]$/ && ch != "\343\200\200" && ch != "\302\240") print page "\t" ch > out
  }
  FNR == 1 { page = 1 }
  { n = split($0, parts, "\f")
    for (k = 1; k <= n; k++) { if (k > 1) page++; emit(ARGV[1] ".chars", page, parts[k]) } }
  END { while ((getline line < texts) > 0) {
          t = line; sub(/^[0-9]+\t/, "", t); split(line, f, "\t"); emit(texts ".chars", f[1], t) } }
' "$dir/read"
sort "$dir/read.chars" > "$dir/read.sorted"
sort "$texts.chars" > "$dir/drawn.sorted"
if ! cmp -s "$dir/drawn.sorted" "$dir/read.sorted"; then
  echo "the text layer differs from what was drawn (page, character; < drawn, > read):"
  diff "$dir/drawn.sorted" "$dir/read.sorted" | grep '^[<>]' | sort | uniq -c | head -n 20
  exit 1
fi
# Each sheet's title, header time and grid labels, as words of its pages.
awk -v d="$dir" 'BEGIN { RS = "\f" } { n++; f = d "/read." n; printf "%s", $0 > f; close(f) }' "$dir/read"
p=0
sed -n 's/^sheet \(.*\) pages \([0-9]*\)$/\2 \1/p' "$log" > "$dir/sheets"
while read -r pages title; do
  first=$((p + 1)) p=$((p + pages))
  # shellcheck disable=SC2046
  cat $(seq "$first" "$p" | sed "s|^|$dir/read.|") > "$dir/sheet.txt"
  flat=$(sed 's/[[:space:]]//g' "$dir/sheet.txt" | tr -d '\n')
  case $flat in *"$(printf '%s' "$title" | sed 's/[[:space:]]//g')"*) ;; *) echo "sheet $title: title missing"; exit 1 ;; esac
  drawn=$(awk -F '\t' -v a="$first" -v b="$p" '$1 >= a && $1 <= b { sub(/^[0-9]+\t/, ""); print }' "$texts")
  stamp=$(printf '%s\n' "$drawn" | grep -oE '[0-9]{1,2}:[0-9]{2}:[0-9]{2}' | head -n 1)
  [ -n "$stamp" ] && grep -qF "$stamp" "$dir/sheet.txt" || { echo "sheet $title: header time \"$stamp\" missing"; exit 1; }
  printf '%s\n' "$drawn" | grep -E '^[XY][0-9]+$' | sort -u > "$dir/labels" || true
  tr -s '[:space:]' '\n' < "$dir/sheet.txt" | sort -u > "$dir/words"
  missing=$(comm -23 "$dir/labels" "$dir/words" | tr '\n' ' ')
  [ -z "$missing" ] || { echo "sheet $title: grid labels missing: $missing"; exit 1; }
done < "$dir/sheets"
echo "text ok: $p pages give back the characters drawn"
