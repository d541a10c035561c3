/*
 * Turns brick counts into the report's text, one line for each level. Warnings gather in a string
 * of their own during the same pass and are appended last, so they follow the counts of all
 * levels, and whether that string is empty decides the warns flag.
 */
#include "cli/level_statistics.h"

#include <array>

#include "editor/level_edit.h"

namespace tabrxed {
namespace {

constexpr int kHitsOfNormal = 1;
constexpr int kHitsOfDoubleHit = 2;

// Relies on the brick codes being consecutive from kEmpty to kSolid; a negative code fails the
// first test.
bool IsBrickCode(BrickCode code) { return code >= kEmpty && code <= kSolid; }

// "7 at column 6, row 1; -1 at column 3, row 2" for the cells of the level whose codes are no
// brick's; empty when there are none.
std::string UnknownCodes(const LevelSet& levels, int level) {
  // Filled row by row, so cells of the top row come first.
  std::string list;
  for (int row = 1; row <= kRowCount; ++row) {
    for (int column = 1; column <= kColumnCount; ++column) {
      const BrickCode code = levels.GetCell(level, column, row);
      if (IsBrickCode(code)) continue;
      if (!list.empty()) list += "; ";
      list += std::to_string(code) + " at column " + std::to_string(column) + ", row " +
              std::to_string(row);
    }
  }
  return list;
}

}  // namespace

LevelStatistics CountLevels(const LevelSet& levels) {
  LevelStatistics statistics;
  std::string warnings;
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::array<int, 3> bricks = CountBricks(levels, level);
    const int normal = bricks[0];
    const int double_hit = bricks[1];
    // Solid bricks add nothing: 10 normal, 4 double-hit and 5 solid give 10 * 1 + 4 * 2 = 18.
    const int hits = normal * kHitsOfNormal + double_hit * kHitsOfDoubleHit;
    const std::string name = "level " + std::to_string(level);
    statistics.text += name + ": " + std::to_string(normal) + " normal, " +
                       std::to_string(double_hit) + " double-hit, " + std::to_string(bricks[2]) +
                       " solid; " + std::to_string(hits) + (hits == 1 ? " hit" : " hits") +
                       " to clear\n";
    // A level of solid bricks alone is warned of too, not just an empty one.
    if (hits == 0) warnings += "warning: " + name + " has no brick that a ball can break\n";
    // Tested apart from the hits, so one level can get both warnings.
    if (const std::string unknown = UnknownCodes(levels, level); !unknown.empty())
      warnings += "warning: " + name +
                  " holds codes outside 0 to 3, which the editor and the exports take as empty "
                  "cells: " +
                  unknown + "\n";
  }
  statistics.text += warnings;
  statistics.warns = !warnings.empty();
  return statistics;
}

}  // namespace tabrxed
