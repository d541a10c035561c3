// The grid editor's list of keys, shown over its picture until the next key or click, which
// does nothing else; the picture is then exactly as it was.
#pragma once

#include "editor/pointer_strokes.h"

namespace tabrxed {

// strokes sees the mouse's events meanwhile, so that a click that hides the list starts no
// stroke.
void ShowKeyOverlay(PointerStrokes& strokes);

}  // namespace tabrxed
