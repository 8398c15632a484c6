"""World 3, the sunset: Levels 11 to 15."""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, place, star, stone_wall, swing, waypoint)  # noqa: F401


LEVELS = {}
