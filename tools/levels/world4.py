"""World 4, the night: Levels 16 to 20."""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, place, star, stone_wall, swing, waypoint)  # noqa: F401


LEVELS = {}
