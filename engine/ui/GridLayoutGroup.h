#pragma once
// Children in cells of one size, filled row by row, with a fixed number of columns or rows or as many as fit.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Rebuild() override;
    Vector2 PreferredContentSize() override;

private:
    void Grid(int count, float innerWidth, int& columns, int& rows) const;
};

}  // namespace engine
