# Each library sees the headers of the layers below it and no others: a header that a layer
# may use compiles in its include root, one from above it or from a neighbouring host is not
# found there; and no include names a path with "..", which would reach past those roots.
# Usage: includes.sh COMPILER INCLUDE_ROOTS GENERATED_INCLUDE WINDOW_BUILT (ON/OFF) SOURCE_ROOT
set -uo pipefail
compiler=${1:?the C++ compiler}
roots=${2:?the folder of the include roots}
generated=${3:?the folder of generated headers}
window=${4:-ON}
sources=${5:?the source folder of the project}
failures=0

# A relative include compiles from the including file's own folder whatever the roots hide.
relative=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?\.\.(/|[">])' \
  "$sources/src" "$sources/tests" "$sources/fuzz" "$sources/bench" --include='*.cpp' --include='*.h' || true)
if [ -n "$relative" ]; then
  echo "FAIL: includes that climb out of their folder with '..':" >&2
  echo "$relative" >&2
  failures=$((failures + 1))
fi

# target|header|seen or hidden
cases=(
  "tabrxed_common|common/cp437.h|seen"
  "tabrxed_common|host/host.h|hidden"
  "tabrxed_common|screen/console.h|hidden"
  "tabrxed_common|files/text_channel.h|hidden"
  "tabrxed_files|common/error_stop.h|seen"
  "tabrxed_files|files/channel_hooks.h|seen"
  "tabrxed_files|host/host.h|hidden"
  "tabrxed_files|screen/key_buffer.h|hidden"
  "tabrxed_files|program/session.h|hidden"
  "tabrxed_screen|common/display.h|seen"
  "tabrxed_screen|host/host.h|seen"
  "tabrxed_screen|host/host_choice.h|hidden"
  "tabrxed_screen|host/terminal/terminal_host.h|hidden"
  "tabrxed_screen|files/text_channel.h|hidden"
  "tabrxed_screen|program/unsaved_work.h|hidden"
  "tabrxed_screen|editor/level_set.h|hidden"
  "tabrxed_program|screen/key_buffer.h|seen"
  "tabrxed_program|files/text_channel.h|seen"
  "tabrxed_program|host/host_choice.h|hidden"
  "tabrxed_program|editor/level_set.h|hidden"
  "tabrxed_editor|screen/console.h|seen"
  "tabrxed_editor|program/program_end.h|seen"
  "tabrxed_editor|host/host.h|hidden"
  "tabrxed_editor|host/stream/stream_host.h|hidden"
  "tabrxed_editor|cli/command_line.h|hidden"
  "tabrxed_cli|editor/source_export.h|seen"
  "tabrxed_cli|files/text_channel.h|seen"
  "tabrxed_cli|host/batch_host.h|hidden"
  "tabrxed_cli|host/host_choice.h|hidden"
  "tabrxed_cli|picture/picture_module.h|seen"
  "tabrxed_cli|picture/png_writer.h|hidden"
  "tabrxed_stream|host/stream/stream_host.h|seen"
  "tabrxed_stream|program/session.h|hidden"
  "tabrxed_stream|host/tty/terminal_keys.h|hidden"
  "tabrxed_terminal|host/tty/terminal_keys.h|seen"
  "tabrxed_terminal|host/host_module.h|hidden"
  "tabrxed_terminal|host/window/window_keys.h|hidden"
  "tabrxed_terminal|screen/key_buffer.h|hidden"
  "tabrxed_terminal|host/keyboard/keyboard_host.h|hidden"
  "tabrxed_tty|common/pc_keys.h|seen"
  "tabrxed_tty|host/terminal/curses_keys.h|hidden"
  "tabrxed_tty|host/host.h|hidden"
  "tabrxed_keyboard|host/tty/terminal_bytes.h|seen"
  "tabrxed_keyboard|host/terminal/terminal_host.h|hidden"
  "tabrxed_keyboard|host/stream/stream_host.h|seen"
  "tabrxed_keyboard|host/window/window_keys.h|hidden"
  "tabrxed_window|host/window/window_picture.h|seen"
  "tabrxed_window|host/terminal/terminal_picture.h|hidden"
  "tabrxed_window|screen/screen_state.h|hidden"
  "tabrxed_host_choice|host/module_hosts.h|seen"
  "tabrxed_host_choice|host/terminal/terminal_host.h|hidden"
  "tabrxed_host_choice|host/window/window_host.h|hidden"
  "tabrxed_host_choice|program/session.h|hidden"
  "unit_tests|editor/main_menu.h|seen"
  "unit_tests|host/terminal/terminal_host.h|hidden"
)

for case in "${cases[@]}"; do
  IFS='|' read -r target header expected <<<"$case"
  root="$roots/$target"
  [ "$target" = tabrxed_window ] && [ "$window" != ON ] && continue  # configured without it
  if [ ! -d "$root" ]; then
    echo "FAIL: $target has no include root at $root" >&2
    failures=$((failures + 1))
    continue
  fi
  log=$(printf '#include "%s"\n' "$header" |
    "$compiler" -std=c++20 -fsyntax-only -I"$root" -I"$generated" -x c++ - 2>&1)
  status=$?
  case $expected in
    seen)
      if [ $status -ne 0 ]; then
        echo "FAIL: $target cannot include $header:" >&2
        echo "$log" | head -5 >&2
        failures=$((failures + 1))
      fi
      ;;
    hidden)
      if [ $status -eq 0 ]; then
        echo "FAIL: $target can include $header" >&2
        failures=$((failures + 1))
      elif ! grep -qF "$header: No such file or directory" <<<"$log"; then
        echo "FAIL: $target: $header fails for another reason than not being found:" >&2
        echo "$log" | head -5 >&2
        failures=$((failures + 1))
      fi
      ;;
  esac
done
[ $failures -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
