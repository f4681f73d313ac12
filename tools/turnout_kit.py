"""The colors of the fire service's turnout kit: the firefighter's arms (make_firefighter.py) and the
crew at the station (make_people.py) wear the same coat, bands and gloves."""

COAT = [0.16, 0.19, 0.26, 1]
BAND = [0.85, 0.95, 0.2, 1]
BAND_GLOW = [0.35, 0.4, 0.05]
SILVER = [0.82, 0.84, 0.86, 1]
SILVER_GLOW = [0.25, 0.25, 0.27]
LEATHER = [0.78, 0.6, 0.28, 1]
