#include "cargadores.h"

QString nombreFichero(Familia) { return {}; }
ResultadoCarga cargaDatos(Familia, QByteArrayView, ListaArticulos &) { return {}; }
ResultadoCarga cargaFichero(Familia, const QString &, ListaArticulos &) { return {}; }
