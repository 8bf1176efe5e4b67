/*
 * Lays children out in equal cells. Measuring and placing both collect the children anew and take
 * their column and row counts from Grid, so they agree for the same inner width; Rebuild then
 * aligns the whole block inside the padding.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Grid(int count, float innerWidth, int& columns, int& rows) const {
    int n = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = n;
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        rows = (count + n - 1) / n;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = n;
        columns = (count + n - 1) / n;
    } else {
        // The last column has no spacing after it, hence the added spacing.x: width 320 with cells
        // of 100 and spacing 10 gives 330 / 110 = 3. The small extra stops rounding from losing a
        // column that just fits.
        columns = std::max(1, int(std::floor((innerWidth + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
        rows = (count + columns - 1) / columns;
    }
    // At least 1, since Rebuild divides by it.
    columns = std::max(1, std::min(columns, std::max(count, 1)));
}

Vector2 GridLayoutGroup::PreferredContentSize() {
    CollectChildren(children_);
    RectTransform* self = rectTransform();
    float inner = self ? self->rect().width - padding.left - padding.right : cellSize.x;
    int cols = 1, rows = 0;
    Grid(int(children_.size()), inner, cols, rows);
    return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::Rebuild() {
    RectTransform* self = rectTransform();
    if (!self) return;
    CollectChildren(children_);
    Rect r = self->rect();
    float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
    int cols = 1, rows = 0;
    int count = int(children_.size());
    Grid(count, innerW, cols, rows);
    float blockW = cols * cellSize.x + (cols - 1) * spacing.x,
          blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    float x0 = padding.left + (innerW - blockW) * AlignX(), y0 = padding.top + (innerH - blockH) * AlignY();
    for (int i = 0; i < count; ++i) {
        int row, col;
        // A fixed row count fills column by column: with 3 rows, index 4 lands in row 1, column 1.
        if (constraint == Constraint::FixedRowCount)
            row = i % rows, col = i / rows;
        else
            row = i / cols, col = i % cols;
        Place(children_[size_t(i)], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
              cellSize.x, cellSize.y);
    }
}

}  // namespace engine
