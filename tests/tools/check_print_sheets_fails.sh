#!/bin/sh
# Runs print_sheets onto PDF paths that cannot be written: each run exits
# non-zero with a message naming the file and the reason, and a file that
# was at the path (the disk filling up under it) stays byte for byte with
# nothing left beside it.
#   check_print_sheets_fails.sh TOOL PROJECT WORKDIR
set -u
tool=$1 project=$2 dir=$3
rm -rf "$dir" "$dir.log" && mkdir -p "$dir"
failed=0

# expect_failure OUT REASON [FILE-SIZE LIMIT IN BLOCKS]
expect_failure() {
  out=$1 reason=$2 limit=${3:-unlimited}
  # An ignored SIGXFSZ makes a write beyond the limit fail as a full disk's
  # does, instead of killing the tool.
  sh -c 'trap "" XFSZ; ulimit -f "$1"; shift; QT_QPA_PLATFORM=offscreen exec "$@"' sh "$limit" \
    "$tool" "$project" "$out" > /dev/null 2> "$dir.log"
  rc=$?
  want="PDFファイル「$out」を保存できません: $reason"
  if [ "$rc" -eq 0 ]; then
    echo "FAIL $out: exit 0"; failed=1
  elif ! grep -qF "$want" "$dir.log"; then
    echo "FAIL $out: no message \"$want\""; cat "$dir.log"; failed=1
  else
    echo "ok $out: exit $rc, $reason"
  fi
}

[ -e /dev/full ] && expect_failure /dev/full "通常のファイルではなくデバイスファイルです。"
expect_failure "$dir/no-such-folder/sheets.pdf" "ファイルまたはフォルダーが見つかりません。"
expect_failure "$dir" "ファイルではなくフォルダーです。"

head -c 5000 /dev/urandom > "$dir/sheets.pdf"
cp "$dir/sheets.pdf" "$dir.old"
expect_failure "$dir/sheets.pdf" "ファイルが大きすぎます。" 16
cmp "$dir/sheets.pdf" "$dir.old" || { echo "FAIL the old file changed"; failed=1; }
left=$(ls -A "$dir")
[ "$left" = "sheets.pdf" ] || { echo "FAIL left beside it: $left"; failed=1; }
exit $failed
