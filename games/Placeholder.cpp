// Holds a single global counter that starts at zero.
int placeholderGames = 0;
