#pragma once

#include "real.h"

#include <QString>
#include <QStringView>

#include <optional>

// Number and price texts as the program reads and writes them.

// A decimal number: leading blanks, an optional sign, digits with at most one
// point, an optional exponent ("E" or "e", optional sign, digits) and nothing
// after. Anything else, or a value out of a Real's range, gives nullopt.
std::optional<Real> leeNumero(QStringView text);
// The same, with 0 for a text that does not convert.
Real numero(QStringView text);

// A whole number: leading blanks, an optional sign and decimal digits, nothing
// else. nullopt when the text is not of that form or does not fit in an int.
std::optional<int> leeEntero(QStringView text);
bool esEntero(QStringView text);

// The number at the front of a price text: its first character and the ones
// after it up to, not including, the next blank ("150.0000 mo" gives 150).
Real numeroDePrecio(QStringView priceText);

// value in fixed point with the given number of decimals, rounded half away
// from zero on its exact binary value; a point as separator, no blanks, a "-"
// only in front of a negative value that does not round to zero.
QString textoFijo(long double value, int decimals);

// "12.5000 mo": four decimals, for catalogue, haggled and designed prices.
QString textoPrecio(Real value);
// "43 mo": a whole number, for magic item prices.
QString textoPrecioEntero(Real value);

// How a count writes its thousands: grouped, as Spanish readers write them, or
// not, for a text that scripts read (ferivo-comprobar's summary lines).
enum class Miles { agrupados, sinAgrupar };

// A count as Spanish readers write it, with a point between thousands
// ("7", "1.234", "500.000", "-12.345"). Every count of four digits or more is
// grouped, so that counts side by side read alike (Qt's Spanish locale leaves
// "1234" ungrouped, and Qt 6.4 then writes a million as "1234.567").
// Miles::sinAgrupar gives the digits alone ("1234").
QString cuenta(qsizetype n, Miles miles = Miles::agrupados);
// The count and the noun agreeing with it: "1 aviso", "0 avisos", "1.234 avisos".
QString cuenta(qsizetype n, QStringView singular, QStringView plural, Miles miles = Miles::agrupados);
// A count of the catalogue's findings, wherever a program says one:
// "1 aviso", "3 avisos", "1.234 avisos".
QString cuentaAvisos(qsizetype n, Miles miles = Miles::agrupados);

// The folded form of a text, for comparing without case or accents
// ("Poción", "POCION" and "pocion" fold alike): decomposed (NFD), without its
// non-spacing marks, case-folded.
QString pliegaTexto(QStringView texto);

// Why a file operation failed, from the C library's error number (errno), in
// Spanish and in lower case, to follow the name of what failed: ENOSPC gives
// "no queda espacio en el disco", 0 "error desconocido", and a number it does
// not name "error del sistema n.º 123".
QString motivoSistema(int numero);
