#include "editor/report_segments.h"

#include <array>

namespace tabrxed {
namespace {

// The command line's commands call the services too, so their file is numbered here as well.
constexpr std::array<SourceSegment, 12> kSegments{{
    {"main.cpp", 0x1000},
    {"main_menu.cpp", 0x1010},
    {"level_file.cpp", 0x1020},
    {"grid_editor.cpp", 0x1030},
    {"source_export.cpp", 0x1040},
    {"level_set.cpp", 0x1050},
    {"batch_commands.cpp", 0x1060},
    {"recovery_commands.cpp", 0x1070},
    {"source_reading.cpp", 0x1080},
    {"level_input.cpp", 0x1090},
    {"ti86_program.cpp", 0x10A0},
    {"ti86_file.cpp", 0x10B0},
}};

}  // namespace

std::span<const SourceSegment> EditorSourceSegments() { return kSegments; }

}  // namespace tabrxed
