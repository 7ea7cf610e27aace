#pragma once

#include "preciolinea.h"
#include "real.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The game master's shops, read from "tiendas.eng" beside the catalogue.
//
// The file keeps the catalogue files' text rules (code page 1252, lines ended
// by CR LF, CR or LF, a Ctrl-Z ends it). Blank lines and lines whose first
// non-blank character is '#' are ignored. "[Name]" on a line of its own starts
// a shop; the lines after it, up to the next "[", are its rules, "key: value"
// or "key target: value", split at the line's last ':'. Keys are compared
// without case or accents:
//
//   lugar: granja | pueblo | ciudad   the price column of accessories and transports (ciudad)
//   vende: T1, T2, ...                what it carries, repeated rules adding up (everything)
//   no vende: T1, T2, ...             taken out of that (nothing)
//   recargo: P                        markup in percent on all it carries (0)
//   recargo T: P                      markup for one target; the most specific one applies
//   precio N: V                       a fixed price in gold pieces for the article named N
//   existencias: K                    it has K of what it carries at a time (all of it)
//
// A later rule of the same key and target replaces an earlier one, but for
// "vende" and "no vende", whose targets add up. Whatever cannot be understood
// is left out with a finding, and the rest is read. Targets are only read
// here; they are looked up in a loaded catalogue by surtido.h.

// "tiendas.eng".
QString nombreFicheroTiendas();

// Which rule a finding concerns.
enum class ReglaTienda { ninguna, lugar, vende, noVende, recargo, precio, existencias };

enum class FalloTienda {
    sinDosPuntos,      // a line that is neither "[Name]" nor "key: value": left out
    claveDesconocida,  // a key that no rule has (sugerencia: the nearest key)
    conObjetivo,       // a target given to a rule that takes none ("lugar Armas: pueblo")
    sinObjetivo,       // no target where one is needed: "precio: 5", "vende:", "vende: A, , B"
    antesDeTienda,     // a rule before the first shop's name: left out
    sinCorchete,       // a line that opens with '[' and does not end with ']': no shop, its rules left out
    nombreVacio,       // "[ ]": no shop, its rules left out
    tiendaRepetida,    // the name of an earlier shop (otraLinea): the later one is left out with its rules
    lugar,             // a place that is none of granja, pueblo, ciudad (sugerencia)
    numero,            // a markup, price or stock that is not a number of its form
    recargoBajo,       // a markup below -100 %
    precioNegativo,    // a fixed price below 0
    demasiadoGrande,   // a price or a markup too large for a price
    recargoDesborda,   // a markup that makes some price too large (texto: its target): passed over there
    existencias,       // a stock that is not a whole number from 1 up
    objetivo,          // a target that names nothing in the catalogue (sugerencia: the nearest name)
    precioSinArticulo, // a fixed price for a family or a list, which only an article takes
    trasCtrlZ,         // text after a Ctrl-Z, which is never read
    utf8,              // the file is UTF-8, so every accent reads as two characters
};

struct HallazgoTienda
{
    FalloTienda fallo = FalloTienda::sinDosPuntos;
    int linea = 0;   // the physical line of the file, from 1
    int columna = 0; // from 1: where the text at fault starts
    ReglaTienda regla = ReglaTienda::ninguna;
    QString texto;      // the text at fault: a key, a value, a target, a name
    QString sugerencia; // what was probably meant, if one name is clearly nearest
    int otraLinea = 0;  // where a repeated shop's name stands first
};

// A target as written, blanks at both ends trimmed, and where it stands.
struct ObjetivoTienda
{
    QString texto;
    int linea = 0;
    int columna = 0;
};

// A markup; an empty target is the shop's own.
struct RecargoTienda
{
    ObjetivoTienda objetivo;
    Real porcentaje;
    int columna = 0; // of its value
};

struct PrecioTienda
{
    ObjetivoTienda articulo;
    Real precio;
};

struct Tienda
{
    QString nombre; // trimmed, as written
    int linea = 0;  // of its "[Name]"
    Lugar lugar = Lugar::ciudad;
    QList<ObjetivoTienda> vende; // empty: the whole catalogue
    QList<ObjetivoTienda> noVende;
    QList<RecargoTienda> recargos; // in file order, the shop's own among them
    QList<PrecioTienda> precios;   // in file order
    std::optional<int> existencias;

    // The shop's own markup, its last "recargo: P"; 0 without one.
    Real recargo() const;
};

struct LecturaTiendas
{
    QList<Tienda> tiendas;           // in file order
    QList<HallazgoTienda> hallazgos; // in the order of their lines and columns
};

// Reads the bytes of a shops file.
LecturaTiendas leeTiendas(QByteArrayView bytes);

// A shop's name or a target as they are compared: folded (pliegaTexto), blanks
// at both ends trimmed.
QString claveTienda(QStringView nombre);

// The shop of that name, compared as claveTienda does; nullptr if none.
const Tienda *buscaTienda(const QList<Tienda> &tiendas, QStringView nombre);

// The findings sorted by line and column.
void ordenaHallazgosTiendas(QList<HallazgoTienda> &hallazgos);
