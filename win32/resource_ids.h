#pragma once
// The numbers of velmora.exe's resources (velmora.rc.in): shared by the
// resource script and the code that loads them.

// The program's icon: the first icon of the file, which Explorer shows.
#define VELMORA_ICONO 1
