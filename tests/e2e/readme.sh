# The README's examples work as written: every shell block marked "sh runnable" runs, in the
# order of the README, in one temporary folder with the built program first on PATH and no
# display, and must end with status 0.
source "$TABRXED_TESTLIB"
readme=$(dirname "$0")/../../README.md
bin=$(cd "$(dirname "$TABRXED")" && pwd)
mkdir "$WORK/bin" "$WORK/run"
ln -s "$bin/$(basename "$TABRXED")" "$WORK/bin/tabrxed"

# Each block into a file of its own: block1.sh, block2.sh, ...
awk -v dir="$WORK" '
  /^```sh runnable$/ { n++; file = dir "/block" n ".sh"; inside = 1; next }
  /^```/ && inside { inside = 0; close(file); next }
  inside { print > file }
' "$readme"
blocks=$(find "$WORK" -maxdepth 1 -name 'block*.sh' | wc -l)
[ "$blocks" -gt 0 ] || fail "the README has no runnable block"

cd "$WORK/run"
for n in $(seq "$blocks"); do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY PATH="$WORK/bin:$PATH" \
    bash -euo pipefail "$WORK/block$n.sh" </dev/null >"$WORK/block$n.out" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    fail "README block $n ended with status $status:"
    sed 's/^/    /' "$WORK/block$n.sh" >&2
    echo "  it wrote:" >&2
    sed 's/^/    /' "$WORK/block$n.out" >&2
  fi
done
finish
