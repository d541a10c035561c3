# The bell is a short tone through SDL audio, here SDL's disk driver, which writes what it plays
# to a file: nothing before a bell, the tone when the line editor refuses a key, and the sound
# device closed again soon after.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/sound.raw"
x_start
app_start
wait_menu || { finish; exit 1; }
type_text '7'
wait_row text 12 '^\? 7(_)?$'
[ -e "$WORK/sound.raw" ] && fail "the sound device opened before any bell"

keys Up  # refused at a prompt: the bell
deadline=$((SECONDS + 30))
until [ -s "$WORK/sound.raw" ] && [ "$(tr -d '\000' <"$WORK/sound.raw" | head -c 1 | wc -c)" = 1 ]; do
  if [ $SECONDS -ge $deadline ]; then
    fail "no tone was played"
    break
  fi
  sleep 0.2
done

# Idle again, the device closes: the program lets go of the file.
wait_closed "$APP_PID" "$WORK/sound.raw" 30
# The line is as it was.
wait_row text 12 '^\? 7(_)?$'

keys alt+F4
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS"
finish
