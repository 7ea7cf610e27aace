#pragma once

#include "hallazgos.h"
#include "tablatextos.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <span>

// The loaders' own look at what they read, made only when the caller asks for
// findings. The reader hands it every line it reads and the loaders every
// field they take apart, at the moment they take it; it notes what the loader
// will mend. Views of fields point into the line they were cut from, which
// gives their column; a field the line does not reach is not checked, since
// the line's finding about its missing fields covers it.
class Revision
{
public:
    // bytes: the whole data, Ctrl-Z and what follows it included.
    Revision(QByteArrayView bytes, QList<Hallazgo> &hallazgos);

    // A line as the reader finds it, before it is cut to 255 characters;
    // existe is false for a read past the end of the data.
    void linea(QStringView completa, bool existe);
    // The line just read is blank where an entry starts.
    void blanca();
    // The line just read starts an entry.
    void entrada();
    // The data has been read to its end.
    void fin();

    // The line needs these fields, each closed by its '|'.
    void campos(QStringView linea, std::initializer_list<Dato> datos);
    // A name in front of the columns: up to a '|' or two spaces.
    void nombreEnColumnas(QStringView linea, QStringView nombre);
    // A name family's name key, which a list box line finds its record by.
    void clave(QStringView linea, QStringView clave);
    void numero(QStringView linea, QStringView texto, Dato dato);
    // A weight field: two numbers separated by a '/', blanks anywhere.
    void peso(QStringView linea, QStringView campo);
    void noVacio(QStringView linea, QStringView campo, Dato dato);
    // caja: the box the loader chose from the keywords, -1 for none.
    void categoria(QStringView linea, QStringView campo, int caja, std::span<const QStringView> claves);
    // A herb display line, whose codes the viewer spells out.
    void codigos(QStringView linea);
    void descripcion(QStringView linea);

private:
    Hallazgo &anota(Fallo fallo, int columna, Dato dato = Dato::ninguno, QString texto = {});
    // Whether the view is a field the line holds: one with text, or one closed by its '|'.
    static bool presente(QStringView linea, QStringView campo);
    static int columna(QStringView linea, QStringView campo);

    QList<Hallazgo> &m_hallazgos;
    int m_numero = 0;            // the line last read
    qsizetype m_largo = 0;       // its length
    bool m_pasado = false;       // it lay past the end of the data
    int m_entrada = 0;           // the first line of the entry being read
    bool m_cortada = false;      // that entry ran past the end of the data
    bool m_utf8 = false;         // still to be reported at the first character above 127
    bool m_ctrlZ = false;        // text follows the Ctrl-Z
    bool m_ctrlZNueva = false;   // the Ctrl-Z starts a line of its own
    TablaTextos m_nombres;       // a name family's names, as stored
    QList<int> m_primerasLineas; // the line where each of them first stands
};
