#include "screen/screen_state.h"

#include <algorithm>

#include "screen/screen_session.h"

namespace tabrxed {
ScreenState& Screens() { return CurrentScreenSession().screens; }

void ResetScreens() {
  ScreenState& state = Screens();
  state.mode = ScreenMode::kText;
  state.text.DetachCanvas();
  state.text.Reset(80, 0x07);
  state.canvas.Clear();
  state.cursor_visible = false;
  state.cursor_insert = false;
  state.function_key_line = false;
  state.title = nullptr;
  state.title_shown = {};
  state.title_is_status = false;
  state.pointer_input = false;
}

DisplayView CurrentView() {
  ScreenState& state = Screens();
  DisplayView view;
  view.screen = state.mode;
  view.text_width = state.text.width();
  view.cells = state.text.Cells();
  view.cursor_row = state.text.row();
  view.cursor_column = std::min(state.text.column(), state.text.width());
  view.cursor_visible = state.cursor_visible;
  view.cursor_insert = state.cursor_insert;
  view.canvas = state.canvas.Data();
  view.mark = state.canvas.mark();
  state.title_shown = state.title ? state.title() : TitleText();
  view.title = state.title_shown.text;
  if (state.title_is_status) view.status = state.title_shown.text;
  if (state.title_shown.for_terminal) view.terminal_title = state.title_shown.text;
  view.pointer_input = state.pointer_input;
  return view;
}

void PresentScreen() { CurrentHost().Present(CurrentView()); }

}  // namespace tabrxed
