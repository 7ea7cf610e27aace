#pragma once

#include "cargadores.h"

// How many characters of an article's display line the buy and sell buttons
// of its family's tab hand to their dialog: "Accesorios" 20 and 24,
// "Transportes" 24 and 24, "Armas" 20 and 40, "Armaduras" 40 and 24,
// "Hierbas" 15 and 15. The "Tiendas" window hands the same.
int largoComercio(Familia familia, bool compra);
