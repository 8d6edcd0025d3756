// Holds one global integer, starting at zero, with external linkage.
int placeholderFramework = 0;
