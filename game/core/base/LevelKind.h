#pragma once
// What a world-tour level is, read from the last digit of its number: 0 a boss, 3 a quiet level whose flies keep
// their size, 4 a clear-the-flies stage, 7 a bomb level; 1 opens an area.
#include <cstdlib>

namespace Korvane::Tessalon {

class LevelKind {
public:
    static bool EndsWith(int level, char digit) { return std::abs(level % 10) == digit - '0'; }
    static bool Boss(int level) { return EndsWith(level, '0'); }
    static bool Quiet(int level) { return EndsWith(level, '3'); }
    static bool ClearTheFlies(int level) { return EndsWith(level, '4'); }
    static bool Bomb(int level) { return EndsWith(level, '7'); }
    static bool OpensArea(int level) { return EndsWith(level, '1'); }
};

}  // namespace Korvane::Tessalon
