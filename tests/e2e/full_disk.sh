# Saving on a real full file system, a small ext2 image mounted through a loop device: a save
# or export that does not fit ends with "Disk full" (status 61) and leaves the old file with
# its old bytes, whether the new bytes went to a temporary file, could not even get one (no
# block and no inode left), or had to be written in place (a file with a second name, a folder
# that takes no new entry). Mounting needs root; elsewhere the test is skipped.
source "$TABRXED_TESTLIB"
cd "$WORK"

skip() {
  echo "SKIP: $*"
  exit 77
}
[ "$(id -u)" = 0 ] || skip "mounting a file system image needs root"
command -v mkfs.ext2 >/dev/null || skip "mkfs.ext2 (e2fsprogs) is not installed"
truncate -s 1M disk.img
mkfs.ext2 -q -F -m 0 -N 32 disk.img || skip "mkfs.ext2 failed"
mkdir mnt
mount -o loop disk.img mnt 2>/dev/null || skip "no loop device can be mounted here"
trap 'umount mnt 2>/dev/null || umount -l mnt 2>/dev/null || true; rm -rf "$WORK"' EXIT
chmod 755 "$WORK" mnt  # the user nobody works in there too

# fill [inodes]: no block left on the disk, and with "inodes" no inode either.
fill() {
  dd if=/dev/zero of=mnt/FILLER bs=1k 2>/dev/null || true
  if [ "${1:-}" = inodes ]; then
    local i=0
    while : 2>/dev/null >"mnt/INODE$i"; do i=$((i + 1)); done
  fi
}
empty() { rm -rf mnt/FILLER mnt/INODE* mnt/case; }

OLD_BYTES=$(printf ' %s \r\n' $(seq 11 28))  # 90 bytes: 18 numbers

# run NAME KEYS [AS_NOBODY]: the program in mnt/case with the keys piped in.
run() {
  local status=0
  if [ "${3:-}" = nobody ]; then
    (cd mnt/case && printf "$2" | setpriv --reuid=65534 --regid=65534 --clear-groups "$TABRXED") \
      >"$1.out" 2>"$1.err" || status=$?
  else
    (cd mnt/case && printf "$2" | "$TABRXED") >"$1.out" 2>"$1.err" || status=$?
  fi
  echo "$status" >"$1.status"
}

# expect_disk_full NAME FILE...: status 61 and the report, each FILE with its old bytes, and
# nothing else left in the folder.
expect_disk_full() {
  local name=$1 file
  shift
  [ "$(cat "$name.status")" = 61 ] || fail "$name: exit status $(cat "$name.status"), expected 61"
  grep -q $'^Disk full in module TABRXED  at address [0-9A-F]\{4\}:[0-9A-F]\{4\}\r$' "$name.out" ||
    fail "$name: no 'Disk full' report: $(tail -c 200 "$name.out")"
  for file in "$@"; do
    expect_equal "$name: $file keeps its old bytes" old.expected "mnt/case/$file"
  done
  local left
  left=$(cd mnt/case && ls -A | sort | tr '\n' ' ')
  [ "$left" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ] || fail "$name: the folder holds: $left"
}

printf '%s' "$OLD_BYTES" >old.expected
SAVE='1\r1x5\rold.dat\r9\ry\r'        # a brick in level 1, then the level file (1920 bytes)
EXPORT='6\rold.dat\rBricks\rHi\r9\ry\r'  # a Usgard source over the same name

# full_run NAME KEYS FILL [AS_NOBODY]: old.dat in a fresh folder, the disk filled, then the run.
full_run() {
  empty
  mkdir mnt/case
  cp old.expected mnt/case/old.dat
  fill "$3"
  run "$1" "$2" "${4:-}"
}

# No block and no inode: not even the temporary file can be made.
full_run no_inode_save "$SAVE" inodes
expect_disk_full no_inode_save old.dat
full_run no_inode_export "$EXPORT" inodes
expect_disk_full no_inode_export old.dat

# An inode but no block: the temporary file is made and its first block does not fit.
full_run no_block_save "$SAVE" blocks
expect_disk_full no_block_save old.dat
full_run no_block_export "$EXPORT" blocks
expect_disk_full no_block_export old.dat

# A second name: written in place, the new bytes outgrow the old file's block.
empty
mkdir mnt/case
cp old.expected mnt/case/old.dat
ln mnt/case/old.dat mnt/case/second.dat
inode=$(stat -c %i mnt/case/old.dat)
fill inodes
run linked_save "$SAVE"
expect_disk_full linked_save old.dat second.dat
[ "$(stat -c %i mnt/case/old.dat)" = "$inode" ] || fail "linked_save: old.dat is another file now"

# A folder that takes no new entry, for the user nobody who owns the file in it.
empty
mkdir mnt/case
cp old.expected mnt/case/old.dat
chown 65534:65534 mnt/case/old.dat
chmod 555 mnt/case
fill blocks
run refusing_folder_save "$SAVE" nobody
expect_disk_full refusing_folder_save old.dat
chmod 755 mnt/case

# With room again the same saves succeed, in place and by replacement.
empty
mkdir mnt/case
cp old.expected mnt/case/old.dat
ln mnt/case/old.dat mnt/case/second.dat
run linked_room "$SAVE"
[ "$(cat linked_room.status)" = 0 ] || fail "linked_room: exit status $(cat linked_room.status)"
[ "$(stat -c %s mnt/case/second.dat)" = 1920 ] || fail "linked_room: the new level file is not there"
cmp -s mnt/case/old.dat mnt/case/second.dat || fail "linked_room: the two names differ"

finish
