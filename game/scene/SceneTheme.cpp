/*
 * Writes the focus marker's colours, sizes and pulse straight into the event system's own style,
 * overwriting earlier values; a null event system is ignored.
 */
#include "game/scene/SceneTheme.h"

#include "engine/ui/EventSystem.h"

namespace Korvane::Tessalon {

using engine::Color;

void SceneTheme::ApplyFocusStyle(engine::EventSystem* events) {
    if (!events) return;
    engine::EventSystem::FocusStyle& st = events->focusStyle;
    st.fill = Color(1.0f, 0.87f, 0.24f, 1);
    st.outline = outline;
    st.gap = 7;
    st.width = 20;
    st.outlineWidth = 5;
    st.pulse = 5;
    st.period = 1.1f;
}

}  // namespace Korvane::Tessalon
