#pragma once
// Lays items one after another along one axis and says where each one goes, so that moving or resizing an item
// moves the ones after it, and nothing else: from an edge of the parent (a margin in from it; positions from the
// right or top edge are negative) or centred on the parent's middle.
#include <initializer_list>

namespace Korvane::Tessalon {

class RowLayout {
public:
    // An item's near edge, centre and far edge, as positions from the row's edge (or from the parent's middle).
    struct Slot {
        float start, centre, end;
    };

    // From the left (or bottom) edge.
    static constexpr RowLayout FromStart(float margin, float spacing) { return {margin, spacing, 1}; }
    // From the right (or top) edge: every position is negative.
    static constexpr RowLayout FromEnd(float margin, float spacing) { return {margin, spacing, -1}; }
    // Items of these lengths centred as a group on the parent's middle.
    static constexpr RowLayout Centred(std::initializer_list<float> lengths, float spacing) {
        float total = 0;
        for (float length : lengths) total += length;
        if (lengths.size() > 1) total += spacing * float(lengths.size() - 1);
        return {-total / 2, spacing, 1};
    }

    constexpr Slot Next(float length) {
        const Slot slot{At(cursor_), At(cursor_ + length / 2), At(cursor_ + length)};
        cursor_ += length + spacing_;
        return slot;
    }
    // Leaves a gap before the next item, on top of the spacing.
    constexpr void Skip(float gap) { cursor_ += gap; }

private:
    // 0 - v rather than -v: an edge at 0 stays +0.
    constexpr float At(float v) const { return sign_ > 0 ? v : 0.0f - v; }
    constexpr RowLayout(float cursor, float spacing, float sign) : cursor_(cursor), spacing_(spacing), sign_(sign) {}
    float cursor_, spacing_, sign_;
};

}  // namespace Korvane::Tessalon
