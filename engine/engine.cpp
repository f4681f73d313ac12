// The engine's frame loop lands here with the scene core.
