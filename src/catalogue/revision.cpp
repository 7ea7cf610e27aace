/*
 * Notes what a loader mends in silence, as findings appended to the caller's list. The constructor
 * examines the raw bytes for a Ctrl-Z and for UTF-8, and the loader then reports its progress:
 * linea for each line it takes, then the checks of that line's fields, and fin after the last. The
 * checks rely on the line number and the past-the-end flag that linea sets, so it has to come
 * first. Fields must be views into the line they are checked against, since their columns come
 * from pointer distances.
 */
#include "revision.h"

#include "formato.h"
#include "hierbas.h"
#include "textos.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <vector>

namespace {

using formato::largoDescripcion;
using formato::largoLinea;
using formato::largoNombre;

// What may follow a Ctrl-Z without being lost text: blanks, line breaks and
// more Ctrl-Z.
bool esBlanco(char c)
{
    // Without the cast a signed char holding 0xA0 would widen to 0xFFA0 and no longer match the
    // no-break space.
    return formato::esBlanco(uchar(c)) || c == '\r' || c == '\n' || c == formato::finFichero;
}

// Edit distance by insertions, deletions and substitutions, kept in a single row: "aras" to
// "armas" gives 1.
int distancia(QStringView a, QStringView b)
{
    std::vector<int> fila(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        fila[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = fila[0];
        fila[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // The value from the row above is saved before it is overwritten, as the next column
            // needs it as its diagonal.
            const int arriba = fila[j];
            fila[j] = std::min({fila[j] + 1, fila[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = arriba;
        }
    }
    return fila[b.size()];
}

// The keyword that the text most probably meant: the one nearest after case
// and accents are folded, if no other is as near and it lies within a letter
// or two (one for the short keywords).
QString sugerencia(QStringView texto, std::span<const QStringView> claves)
{
    const QString plegado = pliegaTexto(texto);
    int mejor = std::numeric_limits<int>::max();
    int segunda = mejor;
    QStringView elegida;
    for (QStringView clave : claves) {
        const QString otra = pliegaTexto(clave);
        const int d = distancia(plegado, otra);
        if (d < mejor) {
            segunda = mejor;
            mejor = d;
            elegida = clave;
        } else if (d < segunda) {
            // A keyword as near as the best also lands here and makes segunda equal to mejor,
            // which is how a tie is recognised below.
            segunda = d;
        }
    }
    // The margin follows the keyword's own length: one of 4 letters allows 1 change, one of 5
    // allows 2.
    const int margen = elegida.size() < 5 ? 1 : 2;
    if (mejor > margen || segunda == mejor)
        return {};
    return elegida.toString();
}

} // namespace

Revision::Revision(QByteArrayView bytes, QList<Hallazgo> &hallazgos) : m_hallazgos(hallazgos)
{
    const qsizetype ctrlZ = bytes.indexOf(formato::finFichero);
    if (ctrlZ >= 0) {
        const QByteArrayView resto = bytes.sliced(ctrlZ + 1);
        m_ctrlZ = !std::all_of(resto.begin(), resto.end(), esBlanco);
        m_ctrlZNueva = ctrlZ == 0 || bytes[ctrlZ - 1] == '\r' || bytes[ctrlZ - 1] == '\n';
        // From here on only the part before the Ctrl-Z counts, so lost text cannot decide whether
        // the file is UTF-8.
        bytes = bytes.first(ctrlZ);
    }
    // Plain ASCII is valid UTF-8 too, but reads the same either way, so only a byte above 127
    // makes the decoding worthwhile.
    const bool alto = std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) > 127; });
    if (alto) {
        // Decoded a piece at a time into one small buffer: a whole file's
        // text would stand in memory beside its bytes, in every loader at once.
        QStringDecoder utf8(QStringDecoder::Utf8);
        constexpr qsizetype pieza = 16 * 1024;
        std::vector<QChar> texto(size_t(utf8.requiredSpace(pieza)));
        // The decoder keeps its state between calls, so a character split across two pieces is
        // still decoded as one.
        for (qsizetype desde = 0; desde < bytes.size() && !utf8.hasError(); desde += pieza)
            utf8.appendToBuffer(texto.data(), bytes.sliced(desde, qMin(pieza, bytes.size() - desde)));
        m_utf8 = !utf8.hasError();
    }
}

void Revision::linea(QStringView completa, bool existe)
{
    m_pasado = !existe;
    if (!existe) {
        // An entry is reported as cut once, however many more lines the loader asks for, and at
        // the line where it began.
        if (m_entrada > 0 && !m_cortada) {
            m_cortada = true;
            Hallazgo &h = anota(Fallo::entradaCortada, 0);
            h.linea = m_entrada;
        }
        return;
    }
    ++m_numero;
    m_largo = completa.size();
    // Column 256 is the first character lost; cantidad holds the full length.
    if (completa.size() > largoLinea)
        anota(Fallo::lineaLarga, int(largoLinea) + 1).cantidad = int(completa.size());
    if (m_utf8) {
        const auto alto = std::find_if(completa.begin(), completa.end(), [](QChar c) { return c.unicode() > 127; });
        if (alto != completa.end()) {
            // Cleared at the first accent, so the file gets this finding once and not on each
            // line.
            m_utf8 = false;
            anota(Fallo::utf8, int(alto - completa.begin()) + 1);
        }
    }
}

void Revision::blanca()
{
    anota(Fallo::lineaBlanca, 0);
}

void Revision::entrada()
{
    // Takes the number of the latest line, so it must follow the linea call for the entry's first
    // line.
    m_entrada = m_numero;
    m_cortada = false;
}

void Revision::fin()
{
    if (m_ctrlZ) {
        // After a last line of 20 characters the Ctrl-Z stands at column 21; one that starts a
        // line of its own is placed at column 1 of the line after the last one counted.
        Hallazgo &h = anota(Fallo::trasCtrlZ, m_ctrlZNueva ? 1 : int(m_largo) + 1);
        if (m_ctrlZNueva)
            h.linea = m_numero + 1;
    }
}

void Revision::campos(QStringView linea, std::initializer_list<Dato> datos)
{
    if (m_pasado)
        return;
    const int necesarios = int(datos.size());
    const int cerrados = int(linea.count(u'|'));
    if (cerrados >= necesarios)
        return;
    // Without any '|' lastIndexOf gives -1, so the whole line is the last field.
    const QStringView ultimo = linea.sliced(linea.lastIndexOf(u'|') + 1);
    const int columnaFin = int(linea.size()) + 1;
    // With three fields needed, "a|b|c" only lacks its closing bar, while "a|b|" lacks the third
    // field and "a|b" is short as well, having closed just one.
    if (cerrados == necesarios - 1 && !ultimo.isEmpty()) {
        anota(Fallo::sinCierre, columnaFin, std::data(datos)[cerrados]);
        return;
    }
    Hallazgo &h = anota(Fallo::pocosCampos, columnaFin);
    h.cantidad = cerrados;
    h.total = necesarios;
    // An unclosed last field is still read: the ones after it are missing.
    for (int i = cerrados + (ultimo.isEmpty() ? 0 : 1); i < necesarios; ++i)
        h.faltan.append(std::data(datos)[i]);
}

void Revision::nombreEnColumnas(QStringView linea, QStringView nombre)
{
    if (m_pasado)
        return;
    if (linea.startsWith(u'|'))
        anota(Fallo::campoVacio, 1, Dato::nombre);
    // A name as long as its line means that nothing was found to end it.
    if (nombre.size() == linea.size())
        anota(Fallo::nombreSinFin, int(linea.size()) + 1, Dato::nombre, nombre.toString());
}

void Revision::clave(QStringView linea, QStringView clave)
{
    if (m_pasado)
        return;
    if (linea.startsWith(u'|'))
        anota(Fallo::campoVacio, 1, Dato::nombre);
    if (clave.size() > largoNombre) {
        anota(Fallo::nombreLargo, int(largoNombre) + 1, Dato::nombre, clave.toString()).cantidad = int(clave.size());
    } else if (const qsizetype primera = m_nombres.busca(clave); primera >= 0) {
        anota(Fallo::nombreRepetido, 1, Dato::nombre, clave.toString()).otraLinea = m_primerasLineas[primera];
    }
    // The record keeps 40 characters: a shorter key equal to them finds it.
    if (m_nombres.anade(clave.first(qMin(clave.size(), largoNombre))) == m_primerasLineas.size())
        m_primerasLineas.append(m_numero);
}

void Revision::numero(QStringView linea, QStringView texto, Dato dato)
{
    if (m_pasado || !presente(linea, texto) || leeNumero(texto))
        return;
    anota(Fallo::numero, columna(linea, texto), dato, texto.toString());
}

void Revision::peso(QStringView linea, QStringView campo)
{
    if (m_pasado || !presente(linea, campo))
        return;
    // The spaces are removed in a copy, whose parts no longer point into the line, so both halves
    // are reported at the column of the whole field.
    QString peso = campo.toString();
    peso.remove(u' ');
    const int col = columna(linea, campo);
    if (peso.isEmpty()) {
        anota(Fallo::campoVacio, col, Dato::peso);
        return;
    }
    const qsizetype barra = peso.indexOf(u'/');
    if (barra < 0) {
        anota(Fallo::pesoSinBarra, col, Dato::peso, campo.trimmed().toString());
        if (!leeNumero(peso))
            anota(Fallo::numero, col, Dato::peso1, peso);
        return;
    }
    const QStringView primero = QStringView(peso).first(barra);
    const QStringView segundo = QStringView(peso).sliced(barra + 1);
    if (!leeNumero(primero))
        anota(Fallo::numero, col, Dato::peso1, primero.toString());
    if (!leeNumero(segundo))
        anota(Fallo::numero, col, Dato::peso2, segundo.toString());
}

void Revision::noVacio(QStringView linea, QStringView campo, Dato dato)
{
    if (!m_pasado && presente(linea, campo) && campo.isEmpty())
        anota(Fallo::campoVacio, columna(linea, campo), dato);
}

void Revision::categoria(QStringView linea, QStringView campo, int caja, std::span<const QStringView> claves)
{
    // A caja of 0 or more means that the category found its list box.
    if (m_pasado || caja >= 0 || !presente(linea, campo))
        return;
    if (campo.isEmpty()) {
        anota(Fallo::campoVacio, columna(linea, campo), Dato::categoria);
        return;
    }
    anota(Fallo::categoria, columna(linea, campo), Dato::categoria, campo.toString()).sugerencia =
        sugerencia(campo, claves);
}

void Revision::codigos(QStringView linea)
{
    // Without a '|' after the name there is no codes field: the line's
    // finding about its missing fields says so.
    if (m_pasado || linea.indexOf(u'|', 1) < 0)
        return;
    static constexpr std::array<Dato, 3> datos = {Dato::clima, Dato::terreno, Dato::dificultad};
    const auto codigos = codigosHierba(linea);
    for (std::size_t i = 0; i < codigos.size(); ++i) {
        const CodigoHierba &c = codigos[i];
        if (c.conTexto)
            continue;
        const bool dentro = c.posicion < linea.size();
        // A code past the end is placed just after the last character: "Ajo| m" has its climate,
        // and its terrain and difficulty are both reported at column 7 without text.
        anota(Fallo::codigo, int(qMin(c.posicion, linea.size())) + 1, datos[i],
              dentro ? QString(linea[c.posicion]) : QString());
    }
}

void Revision::descripcion(QStringView linea)
{
    if (!m_pasado && linea.size() > largoDescripcion)
        anota(Fallo::descripcionLarga, int(largoDescripcion) + 1, Dato::descripcion).cantidad = int(linea.size());
}

Hallazgo &Revision::anota(Fallo fallo, int columna, Dato dato, QString texto)
{
    Hallazgo h;
    h.fallo = fallo;
    h.linea = m_numero;
    h.columna = columna;
    h.dato = dato;
    h.texto = std::move(texto);
    m_hallazgos.append(std::move(h));
    // The reference points into the list and lasts only until the next finding is appended, so
    // callers fill in the extra members at once.
    return m_hallazgos.last();
}

bool Revision::presente(QStringView linea, QStringView campo)
{
    const auto *inicio = linea.data();
    const auto *dato = campo.data();
    // std::less and std::greater order even pointers into unrelated buffers, which the plain
    // operators do not promise.
    if (dato == nullptr || std::less<>()(dato, inicio) || std::greater<>()(dato, inicio + linea.size()))
        return false;
    const qsizetype fin = (dato - inicio) + campo.size();
    // An empty field counts as present only if a '|' closes it: the second field of "a||b" does,
    // the one after "a|" does not.
    return !campo.isEmpty() || (fin < linea.size() && linea[fin] == u'|');
}

int Revision::columna(QStringView linea, QStringView campo)
{
    // Meaningful only for a field that presente accepts; one at index 5 gives column 6.
    return int(campo.data() - linea.data()) + 1;
}
