#pragma once
// The erase power of a cannon shot, a falling bomb or a satellite shot from its record's base radius:
// the player's power line and the rebirth coefficient, and in the activity mode its zoom and bonus.
int ShotPower(int radius);
