/*
 * Turns the bytes of a catalogue file into articles in a ListaArticulos and display lines with
 * their list boxes. leeFichero gathers the bytes and any system error, cargaLectura decides
 * whether that error cut the data short, and cargaDatos walks the text with one Lector, handing
 * each non-blank starting line to leeEntrada, which takes the further lines its family needs.
 * Position and failure live in the Lector, so fallo() has to be asked after a read before its line
 * is relied on. An optional Revision is shown the same lines as they are taken apart.
 */
#include "cargadores.h"

#include "cp1252.h"
#include "formato.h"
#include "revision.h"
#include "textos.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <new>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The category keywords, in the order of their list boxes.
constexpr std::array<QStringView, 6> categoriasArmas = {
    u"FILO", u"CONTUNDENTE", u"A 2 MANOS", u"PROYECTIL", u"ARROJADIZA", u"ASTA",
};

// A keyword's position here is the box number stored with the herb's line, so inserting or
// reordering moves lines to other boxes. "Musculos" (7) and "Musculares" (17) are separate
// entries.
constexpr std::array<QStringView, 21> categoriasPlantas = {
    u"Aturdimiento", u"Conmociones", u"Antidotos",     u"Caracteristicas", u"Alteracion", u"Hemorragias",
    u"Huesos",       u"Musculos",    u"Nervios",       u"Organos",         u"Panes",      u"General",
    u"Vida",         u"Quemaduras",  u"Intoxicantes",  u"Circulatorios",   u"Conversion", u"Musculares",
    u"Nerviosos",    u"Reductores",  u"Respiratorios",
};

// The match is exact, case and blanks included: "FILO" gives 0 among the weapons, while " FILO" or
// "filo" gives -1.
template <std::size_t N>
int caja(const std::array<QStringView, N> &categorias, QStringView categoria)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (categorias[i] == categoria)
            return int(i);
    }
    return -1;
}

// Reads the lines of a file, decoding each as it is read. When the data ended
// because a read failed, asking for more than it holds fails, as the read
// would have.
class Lector
{
public:
    // Keeps a view, not a copy: the bytes must outlive the Lector.
    Lector(QByteArrayView texto, bool faltaDato) : m_texto(texto), m_faltaDato(faltaDato) {}

    bool fallo() const { return m_fallo; }
    qsizetype posicion() const { return m_pos; }
    void revisa(Revision *revision) { m_revision = revision; }

    bool alFinal()
    {
        if (m_pos < m_texto.size())
            return false;
        // A failed read that stopped exactly between two entries is noticed here: the loop in
        // cargaDatos ends as at a normal end, but fallo() is then true and the error gets
        // reported.
        m_fallo = m_faltaDato;
        return true;
    }

    // The next line, at most formato::largoLinea characters of it; empty past
    // the end.
    QString linea()
    {
        qsizetype fin = m_pos;
        while (fin < m_texto.size() && m_texto[fin] != '\r' && m_texto[fin] != '\n')
            ++fin;
        // The Revision gets the line uncut, before the limit below is applied, and is told whether
        // any data was left, which tells an empty line from one past the end.
        if (m_revision)
            m_revision->linea(m_decodifica(m_texto.sliced(m_pos, fin - m_pos)), m_pos < m_texto.size());
        // Without a line end after it, the last piece may be only part of a line when the read
        // failed, so it is dropped. A line whose CR or LF did arrive stops before the end of the
        // data and is still returned.
        if (fin == m_texto.size() && m_faltaDato) {
            m_fallo = true;
            m_pos = fin;
            return {};
        }
        // Cutting bytes equals cutting characters, since the code page has one byte per character.
        // Of a 300-byte line the first 255 are decoded, yet the position moves past all 300, so
        // the rest does not turn up as another line.
        const QString linea = m_decodifica(m_texto.sliced(m_pos, qMin(fin - m_pos, formato::largoLinea)));
        m_pos = fin;
        if (m_pos < m_texto.size()) {
            // CR LF must count as one line end, or a blank line would appear after each line and
            // be taken for the price. In "A\r\nB" the position goes from 1 to 3.
            const bool crlf = m_texto[m_pos] == '\r' && m_pos + 1 < m_texto.size() && m_texto[m_pos + 1] == '\n';
            m_pos += crlf ? 2 : 1;
        }
        return linea;
    }

private:
    QByteArrayView m_texto;
    Decodificador1252 m_decodifica;
    qsizetype m_pos = 0;
    bool m_faltaDato;
    bool m_fallo = false;
    Revision *m_revision = nullptr;
};

// Field n (from 1): from after the (n-1)-th '|' up to the n-th. The last field
// of a line that lacks its closing '|' runs to the line's end; a field the line
// does not reach is empty.
QStringView campo(QStringView linea, int n)
{
    // For field 3 of "Daga|x|2/3|" the loop leaves inicio at 7, the next bar is at 10, and the
    // three characters between are "2/3".
    qsizetype inicio = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype barra = linea.indexOf(u'|', inicio);
        if (barra < 0)
            return {};
        inicio = barra + 1;
    }
    const qsizetype barra = linea.indexOf(u'|', inicio);
    return barra < 0 ? linea.sliced(inicio) : linea.sliced(inicio, barra - inicio);
}

// The line up to and including its n-th '|'; the whole line if it has fewer.
QStringView hastaBarra(QStringView linea, int n)
{
    // Starts at -1 so that the first search begins at 0. With n = 2, "a|b|c" finds bars at 1 and 3
    // and gives "a|b|".
    qsizetype fin = -1;
    for (int i = 0; i < n; ++i) {
        fin = linea.indexOf(u'|', fin + 1);
        if (fin < 0)
            return linea;
    }
    return linea.first(fin + 1);
}

// The name in front of the columns: up to the first '|' or the first two
// spaces, the first character always included.
QStringView nombreEnColumnas(QStringView linea)
{
    // Starting at 1 keeps the name from being empty when the line opens with a bar or blanks.
    // Single spaces stay inside the name: "Capa larga  x" gives "Capa larga".
    for (qsizetype i = 1; i < linea.size(); ++i) {
        if (linea[i] == u'|')
            return linea.first(i);
        if (linea[i] == u' ' && i + 1 < linea.size() && linea[i + 1] == u' ')
            return linea.first(i);
    }
    return linea;
}

// Two numbers separated by a '/', blanks anywhere.
void leePeso(QStringView texto, TArticulo &articulo)
{
    // Blanks go first, so "1 / 2" becomes "1/2" and gives 1 and 2. Without a slash the whole text
    // is the first number and the second stays at its default.
    QString peso;
    peso.reserve(texto.size());
    for (QChar c : texto) {
        if (c != u' ')
            peso.append(c);
    }
    const qsizetype barra = peso.indexOf(u'/');
    articulo.peso1 = numero(barra < 0 ? QStringView(peso) : QStringView(peso).first(barra));
    articulo.peso2 = barra < 0 ? Real() : numero(QStringView(peso).sliced(barra + 1));
}

// Files with a single price give it to all three places, farm, village and city.
void unPrecio(QStringView lineaPrecio, TArticulo &articulo)
{
    const Real precio = numero(campo(lineaPrecio, 1));
    articulo.preciogranja = precio;
    articulo.preciopueblo = precio;
    articulo.preciociudad = precio;
}

// A price line: one number, closed by its '|'.
void revisaPrecio(Revision *rev, QStringView linea)
{
    if (rev) {
        rev->campos(linea, {Dato::precio});
        rev->numero(linea, campo(linea, 1), Dato::precio);
    }
}

// Reads the rest of the entry that starts with primera. False when a read fails.
// rev, when given, is shown each part of a line as the line is taken apart.
bool leeEntrada(Familia familia, const QString &primera, Lector &lector, TArticulo &articulo, LineasCarga &lineas,
                Revision *rev)
{
    // Each case takes a fixed number of further lines: one for most families, three for herbs.
    // Blank lines are not skipped here, so one in the middle of an entry is read as its price or
    // description.
    switch (familia) {
    case Familia::accesorios:
    case Familia::transportes: {
        articulo.nombre = nombreEnColumnas(primera).toString();
        if (rev)
            rev->nombreEnColumnas(primera, nombreEnColumnas(primera));
        // Stored before the next read, so that an entry cut by a failure keeps its display line.
        // The lines may then outnumber the articles by one.
        lineas.append(primera, 0);
        const QString precios = lector.linea();
        if (lector.fallo())
            return false;
        articulo.preciogranja = numero(campo(precios, 1));
        articulo.preciopueblo = numero(campo(precios, 2));
        articulo.preciociudad = numero(campo(precios, 3));
        if (rev) {
            rev->campos(precios, {Dato::precioGranja, Dato::precioPueblo, Dato::precioCiudad});
            rev->numero(precios, campo(precios, 1), Dato::precioGranja);
            rev->numero(precios, campo(precios, 2), Dato::precioPueblo);
            rev->numero(precios, campo(precios, 3), Dato::precioCiudad);
        }
        return true;
    }
    case Familia::armaduras: {
        articulo.nombre = nombreEnColumnas(primera).toString();
        leePeso(campo(primera, 4), articulo);
        articulo.desc1 = campo(primera, 7).toString();
        if (rev) {
            rev->campos(primera, {Dato::nombre, Dato::columna, Dato::columna, Dato::peso, Dato::columna, Dato::columna,
                                  Dato::descripcion});
            rev->nombreEnColumnas(primera, nombreEnColumnas(primera));
            rev->peso(primera, campo(primera, 4));
            rev->noVacio(primera, campo(primera, 7), Dato::descripcion);
        }
        lineas.append(primera, 0);
        const QString precio = lector.linea();
        if (lector.fallo())
            return false;
        unPrecio(precio, articulo);
        revisaPrecio(rev, precio);
        return true;
    }
    case Familia::armas: {
        articulo.nombre = claveDeLinea(primera).toString();
        leePeso(campo(primera, 3), articulo);
        // The category is left out of the display line and only picks the box:
        // "Daga|a|1/2|b|c|d|FILO|" is stored as "Daga|a|1/2|b|c|d|" with box 0.
        lineas.append(hastaBarra(primera, 6), caja(categoriasArmas, campo(primera, 7)));
        if (rev) {
            rev->campos(primera, {Dato::nombre, Dato::columna, Dato::peso, Dato::columna, Dato::columna, Dato::columna,
                                  Dato::categoria});
            rev->clave(primera, claveDeLinea(primera));
            rev->peso(primera, campo(primera, 3));
            // Reads back the box of the line just appended, so the append has to come first.
            rev->categoria(primera, campo(primera, 7), lineas.caja(lineas.size() - 1), categoriasArmas);
        }
        const QString precio = lector.linea();
        if (lector.fallo())
            return false;
        unPrecio(precio, articulo);
        revisaPrecio(rev, precio);
        return true;
    }
    case Familia::plantas: {
        articulo.nombre = claveDeLinea(primera).toString();
        // Herbs have one column fewer than weapons: five fields are shown and the sixth picks the
        // box.
        lineas.append(hastaBarra(primera, 5), caja(categoriasPlantas, campo(primera, 6)));
        if (rev) {
            rev->campos(primera,
                        {Dato::nombre, Dato::codigos, Dato::columna, Dato::columna, Dato::columna, Dato::categoria});
            rev->clave(primera, claveDeLinea(primera));
            rev->codigos(lineas.linea(lineas.size() - 1));
            rev->categoria(primera, campo(primera, 6), lineas.caja(lineas.size() - 1), categoriasPlantas);
        }
        // Filled before the failure check, which does no harm: on false the caller drops the
        // article.
        articulo.desc1 = lector.linea();
        if (lector.fallo())
            return false;
        if (rev)
            rev->descripcion(articulo.desc1);
        articulo.desc2 = lector.linea();
        if (lector.fallo())
            return false;
        if (rev)
            rev->descripcion(articulo.desc2);
        const QString precio = lector.linea();
        if (lector.fallo())
            return false;
        unPrecio(precio, articulo);
        revisaPrecio(rev, precio);
        return true;
    }
    }
    return false;
}

} // namespace

void LineasCarga::append(QStringView linea, int caja)
{
    m_texto.append(linea);
    m_fines.append(m_texto.size());
    m_cajas.append(qint8(caja));
}

void LineasCarga::squeeze()
{
    m_texto.squeeze();
    m_fines.squeeze();
    m_cajas.squeeze();
}

QString nombreFichero(Familia familia)
{
    switch (familia) {
    case Familia::accesorios:
        return QStringLiteral("cosas.eng");
    case Familia::transportes:
        return QStringLiteral("transpor.eng");
    case Familia::armaduras:
        return QStringLiteral("armadura.eng");
    case Familia::armas:
        return QStringLiteral("armas.eng");
    case Familia::plantas:
        return QStringLiteral("plantas.eng");
    }
    return {};
}

// Must choose the same way of finding the name as leeEntrada does for each family, or a display
// line would no longer lead to its article's name.
QStringView nombreDeLinea(Familia familia, QStringView linea)
{
    if (familia == Familia::armas || familia == Familia::plantas)
        return claveDeLinea(linea);
    return nombreEnColumnas(linea);
}

ResultadoCarga cargaDatos(Familia familia, QByteArrayView bytes, ListaArticulos &lista)
{
    return cargaDatos(familia, bytes, lista, 0);
}

ResultadoCarga cargaDatos(Familia familia, QByteArrayView bytes, ListaArticulos &lista, int errorDeLectura,
                          QList<Hallazgo> *hallazgos, const std::function<void(qsizetype)> &leido)
{
    ResultadoCarga resultado;
    // Done before anything is read, so the old articles are gone even when the load then fails.
    lista.eliminalistas();
    try {
        std::optional<Revision> revision;
        if (hallazgos)
            revision.emplace(bytes, *hallazgos);
        Revision *const rev = revision ? &*revision : nullptr;
        const qsizetype ctrlZ = bytes.indexOf(formato::finFichero);
        if (ctrlZ >= 0) {
            // The file ends there: nothing after it is ever read.
            bytes = bytes.first(ctrlZ);
            // The data is complete up to the mark, so a failure beyond it no longer matters. Were
            // it kept, the Lector would drop a last line that has no line end.
            errorDeLectura = 0;
        }
        Lector lector(bytes, errorDeLectura != 0);
        lector.revisa(rev);
        while (!lector.alFinal()) {
            const QString primera = lector.linea();
            if (lector.fallo())
                break;
            if (formato::esLineaBlanca(primera)) {
                if (rev)
                    rev->blanca();
                continue;
            }
            TArticulo articulo;
            if (rev)
                rev->entrada();
            if (!leeEntrada(familia, primera, lector, articulo, resultado.lineas, rev))
                break;
            lista.anadearticulo(articulo);
            // The position counts from the start of the caller's bytes, because the cut at Ctrl-Z
            // only shortens their end.
            if (leido)
                leido(lector.posicion());
        }
        resultado.lineas.squeeze();
        if (rev)
            rev->fin();
        if (lector.fallo())
            resultado.error = textoError(errorDeLectura);
    } catch (const std::bad_alloc &) {
        // Articles and lines gathered before memory ran out are kept. The literal is built at
        // compile time, so setting it needs no memory.
        resultado.error = QStringLiteral("Out of memory");
        resultado.sinMemoria = true;
    }
    return resultado;
}

namespace {

// Opens the named file for reading, and says how large it is and whether it
// is a folder (which opens, and fails at its first read); -1 when it could
// not be opened, with errno set.
int abre(const QString &fileName, qint64 &tamano, bool &esCarpeta)
{
    const QByteArray ruta = QFile::encodeName(fileName);
    // open() would stop at the zero byte and could open another file, so such a name is refused as
    // invalid.
    if (ruta.contains('\0')) {
        errno = EINVAL;
        return -1;
    }
    const int fd = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat estado;
    // A failed fstat is not an error here: the size is only a hint for reserving, and reading goes
    // on without it.
    const bool conEstado = ::fstat(fd, &estado) == 0;
    tamano = conEstado ? qint64(estado.st_size) : 0;
    esCarpeta = conEstado && S_ISDIR(estado.st_mode);
    return fd;
}

} // namespace

LecturaFichero leeFichero(const QString &fileName)
{
    LecturaFichero lectura;
    qint64 tamano = 0;
    bool esCarpeta = false;
    const int fd = abre(fileName, tamano, esCarpeta);
    if (fd < 0) {
        // errno is saved at once, since later calls may change it.
        lectura.error = errno;
        lectura.motivo = motivoLectura(fileName, lectura.error);
        return lectura;
    }
    lectura.abierto = true;

    QByteArray &bytes = lectura.bytes;
    // Room for the whole file at once: growing by blocks would copy it.
    if (tamano > 0 && !esCarpeta)
        bytes.reserve(qsizetype(tamano));
    char bloque[65536];
    // Reads until the system says there is no more, not up to the size found at opening, so a file
    // that grew meanwhile is still read to its end.
    for (;;) {
        const ssize_t leidos = ::read(fd, bloque, sizeof bloque);
        if (leidos > 0) {
            bytes.append(bloque, leidos);
            // After a Ctrl-Z the file is not read any further.
            if (QByteArrayView(bloque, leidos).contains(formato::finFichero))
                break;
        } else if (leidos == 0) {
            break;
        } else if (errno != EINTR) {
            // An interrupted read is simply tried again; another error ends the loop and keeps the
            // bytes that had arrived.
            lectura.error = errno;
            break;
        }
    }
    // A read error takes precedence: a failed close is recorded only when the reading itself went
    // well, and alCerrar then tells the two apart.
    if (::close(fd) != 0 && lectura.error == 0) {
        lectura.error = errno;
        lectura.alCerrar = true;
    }
    lectura.motivo = motivoLectura(fileName, lectura.error);
    return lectura;
}

MotivoLectura pruebaLectura(const QString &fileName)
{
    qint64 tamano = 0;
    bool esCarpeta = false;
    const int fd = abre(fileName, tamano, esCarpeta);
    if (fd < 0)
        return motivoLectura(fileName, errno);
    ::close(fd);
    // A folder opens without error, so the code its first read would give is supplied here.
    return motivoLectura(fileName, esCarpeta ? EISDIR : 0);
}

ResultadoCarga cargaLectura(Familia familia, const LecturaFichero &lectura, ListaArticulos &lista,
                            QList<Hallazgo> *hallazgos, const std::function<void(qsizetype)> &leido)
{
    // Returns before cargaDatos can empty the list.
    if (!lectura.abierto)
        return {{}, textoError(lectura.error)};
    // After a failed close all bytes are there, so the loader gets 0; with the real code it would
    // treat the last unfinished line as cut. The error is added afterwards, unless the load
    // already reported its own.
    ResultadoCarga resultado =
        cargaDatos(familia, lectura.bytes, lista, lectura.alCerrar ? 0 : lectura.error, hallazgos, leido);
    if (lectura.alCerrar && resultado.error.isEmpty())
        resultado.error = textoError(lectura.error);
    return resultado;
}

ResultadoCarga cargaFichero(Familia familia, const QString &fileName, ListaArticulos &lista, QList<Hallazgo> *hallazgos)
{
    return cargaLectura(familia, leeFichero(fileName), lista, hallazgos);
}

QString textoError(int codigo)
{
    switch (codigo) {
    case ENOENT:
        return QStringLiteral("File not found");
    case EACCES:
    case EPERM:
        return QStringLiteral("File access denied");
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
    case ENOTDIR:
        return QStringLiteral("Invalid filename");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Too many open files");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Disk full");
    // Codes without a text of their own show their number: reading a folder (EISDIR, 21 on Linux)
    // gives "I/O error 21".
    default:
        return QStringLiteral("I/O error %1").arg(codigo);
    }
}
