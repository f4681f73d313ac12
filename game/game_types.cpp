// Registration of the game's components lands here with the first game subsystem.
