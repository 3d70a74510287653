#!/bin/sh
# Refills fuzz/corpus with real saves: the driver plays a few sessions and each stored entry
# ("player", "room_info") becomes one seed file. Usage: fuzz/make_corpus.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
prog=${1:-build}/spirecrawl
out=fuzz/corpus
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# session NAME COMMANDS: runs the driver on a folder of its own and keeps what it stored.
session() {
  printf '%b' "$2" | "$prog" --headless --data "$tmp/$1" --seed 7 >"$tmp/$1.answers"
  for key in player room_info; do
    value=$(sqlite3 "$tmp/$1/spirecrawl.db" "SELECT value FROM kv WHERE key = '$key'")
    [ -n "$value" ] && printf '%s' "$value" >"$out/$1-$key.json"
  done
  return 0
}
grid() {  # grid FLOOR [entrance]: a generated floor in the driver's form
  printf 'gen %s\n' "$*" | "$prog" --headless --data "$tmp/gen" --seed 11
}

session first-start 'wait 1\nsave\n'
session rich 'set total_coin 1999999999\nset record_coin 1234567\nset item_box [[104,3],[0,0],[203,10],[1030,1],[1,1]]\nset gear [[132,10],[331,9],[224,8]]\nset scene 14\nsave\n'
session expedition "set playing true\nset floor 7\nset level 5\nset old_level 4\nset item [[1,1],[104,2],[2,1]]\nput room_info $(grid 7)\nsave\n"
session above-the-top "set playing true\nset floor 40\nset floor_max 30\nset record_floor_clear 30\nset last_floor 40\nput room_info $(grid 40 entrance)\nsave\n"
session hand-edited 'set total_coin -5\nset note "\\u00e9t\\u00e9 \\"quoted\\""\nset attack_inc 0.30000000000000004\nset item [[0,0],[101,99],[-1,-10000]]\nsave\n'
ls "$out"
