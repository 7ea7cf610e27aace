/*
 * Looks up by family and direction how many characters the dialog is handed; a value outside the
 * enumerators gives 0.
 */
#include "comercio.h"

int largoComercio(Familia familia, bool compra)
{
    switch (familia) {
    case Familia::accesorios:
        return compra ? 20 : 24;
    case Familia::transportes:
        return 24;
    case Familia::armas:
        return compra ? 20 : 40;
    case Familia::armaduras:
        return compra ? 40 : 24;
    case Familia::plantas:
        return 15;
    }
    return 0;
}
