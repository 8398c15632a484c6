"""World 5, the snow: Levels 21 to 25."""
from make_levels import (BOSS_BOTTOM, CAGE_BOTTOM, GROUND_TOP, PIG_BOTTOM, background_figures, boss_bar_canvas,
                         common, place, star, stone_wall, swing, waypoint)  # noqa: F401


LEVELS = {}
