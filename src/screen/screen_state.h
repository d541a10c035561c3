// The screen models of the run: the mode shown, the text screen, the canvas and the cursor's
// look. Console and graphics services share them; hosts see them through a DisplayView.
#pragma once

#include <functional>
#include <string>

#include "common/display.h"
#include "screen/canvas.h"
#include "screen/console.h"
#include "screen/text_screen.h"

namespace tabrxed {

struct ScreenState {
  ScreenMode mode = ScreenMode::kText;
  TextScreen text;
  Canvas canvas;
  bool cursor_visible = false;
  bool cursor_insert = false;
  bool function_key_line = false;
  std::function<TitleText()> title;  // the window's
  TitleText title_shown;             // what it gave last
  bool title_is_status = false;      // the title is the grid editor's status
  bool pointer_input = false;        // the mouse is read (while the grid editor shows)
};

// The current screen session's (screen_session.h).
ScreenState& Screens();
void ResetScreens();  // the state at program start: text screen, 80 columns, blank

DisplayView CurrentView();
void PresentScreen();  // CurrentHost().Present(CurrentView())

}  // namespace tabrxed
