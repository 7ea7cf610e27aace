#pragma once

#include "articulo.h"
#include "hallazgos.h"
#include "motivo.h"
#include "textocompacto.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>

// The five catalogue files and how their entries are read.
//
// Text rules of every file: code page 1252; a line ends at CR, CR LF or a lone
// LF; a Ctrl-Z (26) ends the file; at most 255 characters of a line are read and
// the rest of it skipped. Input that breaks a format never makes a loader read
// outside a line: a missing field reads as empty, a number that does not
// convert as 0, a blank line where an entry should start is skipped, and an
// entry cut short by the end of the file keeps its display line, the lines it
// lacks reading as empty.
enum class Familia { accesorios, transportes, armaduras, armas, plantas };

// How many families there are, and so catalogue files every folder holds.
inline constexpr int numeroFamilias = int(Familia::plantas) + 1;

// Every family in the order of Familia, the order of their files in the
// checker's report ("cosas.eng" … "plantas.eng").
inline constexpr std::array<Familia, numeroFamilias> todasLasFamilias = [] {
    std::array<Familia, numeroFamilias> todas{};
    for (int i = 0; i < numeroFamilias; ++i)
        todas[std::size_t(i)] = Familia(i);
    return todas;
}();

// The order in which the families are loaded at start-up: the main window
// sets each family's first state as soon as its file is read.
inline constexpr std::array<Familia, numeroFamilias> ordenDeCarga = {
    Familia::accesorios, Familia::transportes, Familia::armaduras, Familia::plantas, Familia::armas,
};

// The families in the order of the main window's tabs ("Objetos mágicos",
// which lists nothing, comes last); the search, the price sheet and the
// sheet's command line list them so.
inline constexpr std::array<Familia, numeroFamilias> familiasEnPestanas = {
    Familia::accesorios, Familia::armas, Familia::armaduras, Familia::plantas, Familia::transportes,
};

namespace detalle {
// Every family once.
constexpr bool cadaFamiliaUnaVez(const std::array<Familia, numeroFamilias> &orden)
{
    for (Familia familia : todasLasFamilias) {
        int veces = 0;
        for (Familia f : orden)
            veces += f == familia ? 1 : 0;
        if (veces != 1)
            return false;
    }
    return true;
}
} // namespace detalle
static_assert(detalle::cadaFamiliaUnaVez(ordenDeCarga) && detalle::cadaFamiliaUnaVez(familiasEnPestanas));

// "cosas.eng", "transpor.eng", "armadura.eng", "armas.eng", "plantas.eng".
QString nombreFichero(Familia familia);

// The part of a display line that the loaders take as the article's name:
// for weapons and herbs the line's key (claveDeLinea); for the others the text
// in front of the columns, up to the first '|' or two spaces, its first
// character always included. Not cut to the record's 40 characters.
QStringView nombreDeLinea(Familia familia, QStringView linea);

// One display line and the list box it goes to: always 0 for the families with
// one box; for weapons the index of its category (0 "FILO" … 5 "ASTA"), for
// herbs of its category (0 "Aturdimiento" … 13 "Quemaduras", 14 "Intoxicantes"
// … 20 "Respiratorios"); -1 when the category names no box.
struct LineaCatalogo
{
    QString linea;
    int caja = 0;
};

// The display lines of a load in file order, each with its box. They are kept
// in one buffer, since a catalogue may hold hundreds of thousands of them, in
// Latin-1 while every line fits it; the list boxes share that buffer.
class LineasCarga
{
public:
    void append(QStringView linea, int caja);
    // Gives back what the buffers hold beyond the lines (once all are in).
    void squeeze();

    qsizetype size() const { return m_cajas.size(); }
    bool isEmpty() const { return m_cajas.isEmpty(); }
    QString linea(qsizetype i) const { return m_texto.sliced(inicio(i), fin(i)); }
    int caja(qsizetype i) const { return m_cajas[i]; }
    const QList<qint8> &cajas() const { return m_cajas; }
    // Where line i stands in texto(), and how long it is.
    qsizetype inicio(qsizetype i) const { return i > 0 ? m_fines[i - 1] : 0; }
    qsizetype fin(qsizetype i) const { return m_fines[i]; }
    qsizetype largo(qsizetype i) const { return fin(i) - inicio(i); }
    const TextoCompacto &texto() const { return m_texto; }
    // Where every line ends: line i starts where line i - 1 ends, the first at 0.
    const QList<qsizetype> &fines() const { return m_fines; }
    LineaCatalogo operator[](qsizetype i) const { return {linea(i), caja(i)}; }

    class const_iterator
    {
    public:
        const_iterator(const LineasCarga &lineas, qsizetype i) : m_lineas(&lineas), m_i(i) {}
        LineaCatalogo operator*() const { return (*m_lineas)[m_i]; }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator &other) const = default;

    private:
        const LineasCarga *m_lineas;
        qsizetype m_i;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

private:
    TextoCompacto m_texto;
    QList<qsizetype> m_fines; // line i ends at m_fines[i], the next starts there
    QList<qint8> m_cajas;
};

struct ResultadoCarga
{
    LineasCarga lineas;
    QString error;           // empty when the file was read whole, else the error's text
    bool sinMemoria = false; // the error is that memory ran out
};

// Reads entries from the bytes of a catalogue file: lista is emptied, then gets
// one article per entry, and the display lines are returned in file order.
ResultadoCarga cargaDatos(Familia familia, QByteArrayView bytes, ListaArticulos &lista);

// The same for bytes that a read ended after, failing with the system error
// errorDeLectura (0: none). What lies wholly before the failure is loaded; the
// read that needs more fails with textoError(errorDeLectura). An entry whose
// first line was read keeps its display line, but not its article.
// hallazgos, when given, gets what the loader mends, in the order it reads it;
// what is loaded is the same with or without it. leido, when given, is told
// after every entry how many bytes have been read: the loader never reads
// them again.
ResultadoCarga cargaDatos(Familia familia, QByteArrayView bytes, ListaArticulos &lista, int errorDeLectura,
                          QList<Hallazgo> *hallazgos = nullptr, const std::function<void(qsizetype)> &leido = {});

// What reading a catalogue file gave, before a loader takes it apart.
struct LecturaFichero
{
    QByteArray bytes; // what was read, up to the failure if there was one
    int error = 0;    // the system error (errno) of the open, read or close; 0: none
    bool abierto = false;
    bool alCerrar = false; // the error came from closing the file: every byte was read
    MotivoLectura motivo;  // why the file could not be read whole, from error
};

// Opens and reads the named file whole, or up to its first Ctrl-Z block.
LecturaFichero leeFichero(const QString &fileName);
// Why the named file cannot be read now, found by opening it without
// reading it.
MotivoLectura pruebaLectura(const QString &fileName);

// Loads what leeFichero read. If the file could not be opened the list is left
// as it was and the error text ("File not found", "File access denied", …)
// returned; a failed read or close keeps what was read before it.
ResultadoCarga cargaLectura(Familia familia, const LecturaFichero &lectura, ListaArticulos &lista,
                            QList<Hallazgo> *hallazgos = nullptr, const std::function<void(qsizetype)> &leido = {});

// Opens and reads the named file, then loads it as cargaLectura does.
ResultadoCarga cargaFichero(Familia familia, const QString &fileName, ListaArticulos &lista,
                            QList<Hallazgo> *hallazgos = nullptr);

// The text of a system error (errno) of opening, reading or closing a file:
// "File not found", "File access denied", "Invalid filename", "Too many open
// files", "Disk full", else "I/O error %d" with the error's number.
QString textoError(int codigo);
