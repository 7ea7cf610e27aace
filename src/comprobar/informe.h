#pragma once

#include "cargadores.h"
#include "catalogo.h"
#include "hallazgos.h"
#include "textos.h" // Miles
#include "lectura.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

class CatalogoTiendas;

// The catalogue checker: each catalogue file read by its own loader, which
// notes what it mends, and the report of those findings in the form that
// compilers use, "cosas.eng:12:5: aviso: …", so that editors can jump to them.

// What reading one file gave: a family's, or the shops' (tiendas.eng).
struct Comprobacion
{
    Familia familia = Familia::accesorios;
    QString ruta;              // the file as the report names it
    QString error;             // why the file could not be read; empty when it was read
    int entradas = 0;          // the family's entries, or the shops
    QList<Hallazgo> hallazgos; // in the order of their lines and columns
    bool tiendas = false;      // the shops' file: its findings are hallazgosTiendas
    QList<HallazgoTienda> hallazgosTiendas;

    // How many findings it has, of either kind.
    qsizetype avisos() const { return tiendas ? hallazgosTiendas.size() : hallazgos.size(); }
};

// The file's bytes as its loader reads them.
Comprobacion compruebaDatos(Familia familia, QByteArrayView bytes, const QString &ruta);
// The file at ruta, or why it cannot be read (textoMotivo(): "no se encuentra
// el fichero; Ferivo lo avisará al empezar", "es una carpeta, no un fichero").
Comprobacion compruebaFichero(Familia familia, const QString &ruta);
// The files of a folder (empty: the current one), read as the program reads
// them, every one even after one that cannot be read, and named in the report
// as they stand in it ("catalogo/cosas.eng", or "cosas.eng" for the current one).
// The shops' file follows the five when the folder has one.
QList<Comprobacion> compruebaCarpeta(const QString &carpeta);

// The shops' file as read (leeFichero), named ruta in the report: the
// reader's findings, and, with a catalogue, every target that names nothing
// in it and every markup that makes a price too large. Without one (a family
// could not be read) the targets are not looked up. A file that could not be
// read gives its reason (textoMotivo()).
Comprobacion compruebaTiendas(const LecturaFichero &lectura, const QString &ruta, const CatalogoTiendas *catalogo);

// The same for the files of a catalogue that the main window loaded, from the
// findings its loaders noted, each file named by its name alone; the files
// left unread after one that failed are left out.
QList<Comprobacion> comprobacionesDe(const Catalogo &catalogo);

// After a reload that failed, the report of the catalogue shown, the last one
// read whole, with each file of its folder that cannot be read now said as
// the checker says it ("transpor.eng: error: no se encuentra el fichero").
QList<Comprobacion> comprobacionesTrasFallo(const Catalogo &catalogo);

// What is wrong and what the program does with it, for a game master:
// "el precio «1,5» no es un número (el decimal se escribe con punto); se lee como 0".
QString mensaje(const Hallazgo &hallazgo, Familia familia);
// The same for a finding of the shops' file: "el lugar «aldea» no es granja,
// pueblo ni ciudad; la regla se deja fuera (¿quería decir «pueblo»?)".
QString mensaje(const HallazgoTienda &hallazgo);
// The report's lines for one file: one per finding, a note after a repeated
// name that points at its first line; for a file that could not be read, the
// line that says so.
QStringList lineasHallazgos(const Comprobacion &comprobacion);
// The same lines one at a time: a file's error; a finding's line; the note
// that follows a finding, when llevaNota() says it has one.
QString lineaError(const Comprobacion &comprobacion);
QString lineaHallazgo(const Comprobacion &comprobacion, const Hallazgo &hallazgo);
bool llevaNota(const Hallazgo &hallazgo);
QString lineaNota(const Comprobacion &comprobacion, const Hallazgo &hallazgo);
// The same for the shops' file: "tiendas.eng:5:8: aviso: …"; a repeated
// shop's note points at the first one.
QString lineaHallazgo(const Comprobacion &comprobacion, const HallazgoTienda &hallazgo);
bool llevaNota(const HallazgoTienda &hallazgo);
QString lineaNota(const Comprobacion &comprobacion, const HallazgoTienda &hallazgo);
// "cosas.eng — 25 entradas, 2 avisos", "tiendas.eng — 4 tiendas, 0 avisos";
// no editor takes it for a finding. The checker writes its numbers without
// grouping their thousands, for scripts that read them; the problems window
// groups them.
QString resumen(const Comprobacion &comprobacion, Miles miles = Miles::sinAgrupar);
// The whole report: every file's findings, then every file's summary line.
QStringList informe(const QList<Comprobacion> &comprobaciones);
// 0 when nothing was found, 1 when something was, 2 when a file could not be read.
int estadoSalida(const QList<Comprobacion> &comprobaciones);
