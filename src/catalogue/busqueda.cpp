#include "busqueda.h"

#include "preciolinea.h"

#include <algorithm>

namespace {

constexpr QStringView separadorLugar = u" › ";

// Words are split, and texts' blanks collapsed, at these.
bool esSeparador(QChar c)
{
    if (c.unicode() < 0x7f)
        return c.unicode() <= u' ';
    return c.isSpace() || c.category() == QChar::Other_Control;
}

// The folded form of each Latin-1 character, the characters of the catalogue
// files: most texts are folded through it, a character at a time.
const std::array<QString, 256> &plegadosLatin1()
{
    static const std::array<QString, 256> tabla = [] {
        std::array<QString, 256> plegados;
        for (int i = 0; i < 256; ++i) {
            const QChar c{char16_t(i)};
            plegados[i] = pliegaTexto(QStringView(&c, 1));
        }
        return plegados;
    }();
    return tabla;
}

// The same as one byte a character where that is enough: the folded
// character, or separador for a blank, or 0 where the fold is longer or
// beyond Latin-1.
constexpr char separador = ' ';
const std::array<char, 256> &plegadosEnByte()
{
    static const std::array<char, 256> tabla = [] {
        std::array<char, 256> bytes{};
        for (int i = 0; i < 256; ++i) {
            const QString &plegado = plegadosLatin1()[i];
            if (esSeparador(QChar(char16_t(i))))
                bytes[i] = separador;
            else if (plegado.size() == 1 && plegado[0].unicode() < 256 && !esSeparador(plegado[0]))
                bytes[i] = char(plegado[0].unicode());
        }
        return bytes;
    }();
    return tabla;
}

bool esLatin1(QStringView texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 256; });
}

// Builds the folded text of one article at a time, a run of blanks as one
// blank and none at its start.
class Plegador
{
public:
    qsizetype size() const { return m_texto.size(); }
    QStringView texto() const { return m_texto; }

    void anade(QStringView texto)
    {
        if (esLatin1(texto)) {
            const std::array<char, 256> &bytes = plegadosEnByte();
            const std::array<QString, 256> &tabla = plegadosLatin1();
            for (QChar c : texto) {
                const char b = bytes[c.unicode()];
                if (b == separador) {
                    blanco();
                } else if (b != 0) {
                    m_texto.append(QChar(char16_t(uchar(b))));
                    m_blanco = false;
                } else {
                    pon(tabla[c.unicode()]);
                }
            }
        } else {
            pon(pliegaTexto(texto));
        }
    }
    // Keeps two texts apart, so that no word runs from one into the other.
    void separa() { blanco(); }
    // Starts the next article's text.
    void vacia()
    {
        m_texto.resize(0);
        m_blanco = true;
    }

private:
    void blanco()
    {
        if (!m_blanco)
            m_texto.append(u' ');
        m_blanco = true;
    }
    void pon(QStringView plegado)
    {
        for (QChar c : plegado) {
            if (esSeparador(c)) {
                blanco();
            } else {
                m_texto.append(c);
                m_blanco = false;
            }
        }
    }

    QString m_texto;
    bool m_blanco = true; // the text so far ends in a blank, or is empty
};

// A text with every run of blanks as one blank, none at either end.
QString conBlancosSimples(QStringView texto)
{
    QString limpio;
    limpio.reserve(texto.size());
    bool blanco = true;
    for (QChar c : texto) {
        if (!esSeparador(c)) {
            limpio.append(c);
            blanco = false;
        } else if (!blanco) {
            limpio.append(u' ');
            blanco = true;
        }
    }
    if (limpio.endsWith(u' '))
        limpio.chop(1);
    return limpio;
}

// A text folded one character at a time, as the index folds it, with the
// place in the text of the character that gave each folded one. A character
// may fold to none (a mark written apart) or to more than one.
struct PlegadoConOrigen
{
    QString plegado;
    QList<qsizetype> inicio; // where the character that gave plegado[k] starts
    QList<qsizetype> fin;    // and where it ends
};

PlegadoConOrigen pliegaConOrigen(QStringView texto)
{
    const std::array<QString, 256> &tabla = plegadosLatin1();
    PlegadoConOrigen p;
    p.plegado.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size();) {
        const qsizetype largo =
            texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate() ? 2 : 1;
        const QString plegado =
            texto[i].unicode() < 256 ? tabla[texto[i].unicode()] : pliegaTexto(texto.sliced(i, largo));
        for (QChar c : plegado) {
            p.plegado.append(c);
            p.inicio.append(i);
            p.fin.append(i + largo);
        }
        i += largo;
    }
    return p;
}

// Blanks and column bars around the columns of a line.
QStringView sinBordes(QStringView texto)
{
    const auto borde = [](QChar c) { return c == u'|' || esSeparador(c); };
    while (!texto.isEmpty() && borde(texto.front()))
        texto = texto.sliced(1);
    while (!texto.isEmpty() && borde(texto.back()))
        texto.chop(1);
    return texto;
}

void anadeNumero(QByteArray &numeros, quint32 numero)
{
    while (numero >= 0x80) {
        numeros.append(char(0x80 | (numero & 0x7f)));
        numero >>= 7;
    }
    numeros.append(char(numero));
}

quint32 leeNumero(const uchar *&p)
{
    quint32 numero = 0;
    for (int desplazamiento = 0;; desplazamiento += 7) {
        const uchar b = *p++;
        numero |= quint32(b & 0x7f) << desplazamiento;
        if (b < 0x80)
            return numero;
    }
}

int seccionDe(Familia familia)
{
    return int(std::find(familiasEnPestanas.begin(), familiasEnPestanas.end(), familia) - familiasEnPestanas.begin());
}

template <typename T>
qsizetype bytes(const QList<T> &lista)
{
    return lista.capacity() * qsizetype(sizeof(T));
}

} // namespace

QStringList palabrasConsulta(QStringView consulta)
{
    const QString plegada = pliegaTexto(consulta);
    QStringList palabras;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i <= plegada.size(); ++i) {
        if (i == plegada.size() || esSeparador(plegada[i])) {
            if (i > inicio)
                palabras.append(plegada.sliced(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    return palabras;
}

QString conPuntosSuspensivos(QStringView cortado)
{
    while (!cortado.isEmpty() && QStringView(u".,;:").contains(cortado.back()))
        cortado.chop(1);
    return cortado.toString() + u'…';
}

QString fragmento(QStringView texto, const QStringList &palabras)
{
    // Characters of context kept before and after the word found, in whole words.
    constexpr qsizetype antes = 24;
    constexpr qsizetype despues = 48;

    const QString limpio = conBlancosSimples(texto);
    const PlegadoConOrigen p = pliegaConOrigen(limpio);
    qsizetype donde = -1;
    qsizetype largo = 0;
    for (const QString &palabra : palabras) {
        const qsizetype i = palabra.isEmpty() ? -1 : p.plegado.indexOf(palabra);
        if (i >= 0 && (donde < 0 || i < donde)) {
            donde = i;
            largo = palabra.size();
        }
    }
    if (donde < 0)
        return {};
    // The whole words that hold it, marks written apart included.
    qsizetype desde = p.inicio[donde];
    qsizetype hasta = p.fin[donde + largo - 1];
    while (desde > 0 && limpio[desde - 1] != u' ')
        --desde;
    while (hasta < limpio.size() && limpio[hasta] != u' ')
        ++hasta;
    const qsizetype palabraDesde = desde;
    const qsizetype palabraHasta = hasta;
    // Then the words around them that fit. limpio[desde - 1] is a blank after
    // a word, so desde - 2 is a character of that word.
    while (desde > 0) {
        const qsizetype anterior = limpio.lastIndexOf(u' ', desde - 2) + 1;
        if (palabraDesde - anterior > antes)
            break;
        desde = anterior;
    }
    while (hasta < limpio.size()) {
        qsizetype siguiente = limpio.indexOf(u' ', hasta + 1);
        if (siguiente < 0)
            siguiente = limpio.size();
        if (siguiente - palabraHasta > despues)
            break;
        hasta = siguiente;
    }
    QString visto = limpio.sliced(desde, hasta - desde);
    if (desde > 0)
        visto.prepend(u'…');
    if (hasta < limpio.size())
        visto = conPuntosSuspensivos(visto);
    return visto;
}

QString fragmentoResultado(Familia familia, const TArticulo *articulo, QStringView linea, const QStringList &palabras)
{
    const QStringView nombre = nombreDeLinea(familia, linea);
    const QString nombrePlegado = pliegaTexto(nombre);
    QStringList fuera;
    for (const QString &palabra : palabras) {
        if (!nombrePlegado.contains(palabra))
            fuera.append(palabra);
    }
    if (fuera.isEmpty())
        return {};
    QString descripcion;
    if (articulo && familia == Familia::armaduras)
        descripcion = articulo->desc1;
    else if (articulo && familia == Familia::plantas)
        descripcion = articulo->desc1 + u' ' + articulo->desc2;
    QString encontrado = fragmento(descripcion, fuera);
    if (encontrado.isEmpty())
        encontrado = fragmento(sinBordes(linea.sliced(nombre.size())), fuera);
    return encontrado;
}

QString nombreResultado(Familia familia, QStringView linea)
{
    return nombreDeLinea(familia, linea).trimmed().toString();
}

QString lugarDeCaja(Familia familia, int caja)
{
    QStringList partes = paginasCaja(familia, caja);
    partes.prepend(pestanaFamilia(familia));
    return partes.join(separadorLugar);
}

void IndiceBusqueda::indexa(Familia familia, const ListaArticulos &lista, const LineasCarga &lineas)
{
    Seccion &seccion = m_secciones[seccionDe(familia)];
    seccion = Seccion();
    seccion.familia = familia;
    seccion.articulos = articulosDeLineas(familia, lista, lineas);

    const qsizetype n = lineas.size();
    seccion.inicios.reserve(n + 1);
    seccion.filas.reserve(n);
    seccion.cajas.reserve(n);
    seccion.largoNombres.reserve(n);
    std::vector<qint32> porCaja(numeroCajas(familia), 0);
    Plegador plegador;
    for (qsizetype i = 0; i < n; ++i) {
        const QString linea = lineas.linea(i);
        const int caja = lineas.caja(i);
        const bool enCaja = caja >= 0 && caja < int(porCaja.size());
        seccion.inicios.append(quint32(seccion.numeros.size()));
        seccion.cajas.append(qint8(enCaja ? caja : -1));
        seccion.filas.append(enCaja ? porCaja[caja]++ : -1);
        if (!enCaja) {
            // Never found: its text is left empty.
            seccion.largoNombres.append(0);
            continue;
        }
        plegador.vacia();
        const QStringView nombre = nombreDeLinea(familia, linea);
        plegador.anade(nombre);
        seccion.largoNombres.append(quint16(std::min<qsizetype>(plegador.size(), 0xffff)));
        plegador.anade(linea.sliced(nombre.size()));
        // An armour's description is a column of its line already.
        if (const TArticulo *articulo = seccion.articulos[i]; articulo && familia == Familia::plantas) {
            plegador.separa();
            plegador.anade(articulo->desc1);
            plegador.separa();
            plegador.anade(articulo->desc2);
        }
        // The text is its words with one blank between each two, and none in
        // front: the words' numbers give it back whole.
        for (const QStringView palabra : plegador.texto().tokenize(u' ', Qt::SkipEmptyParts))
            anadeNumero(seccion.numeros, quint32(seccion.vocabulario.anade(palabra)));
    }
    seccion.inicios.append(quint32(seccion.numeros.size()));
    seccion.vocabulario.squeeze();
    seccion.numeros.squeeze();
}

void IndiceBusqueda::vacia()
{
    m_secciones = {};
}

QList<Coincidencia> IndiceBusqueda::busca(QStringView consulta) const
{
    return busca(palabrasConsulta(consulta));
}

QList<Coincidencia> IndiceBusqueda::busca(const QStringList &palabras) const
{
    if (palabras.isEmpty())
        return {};
    std::array<QList<Coincidencia>, 3> grupos;
    for (int i = 0; i < int(m_secciones.size()); ++i)
        m_secciones[i].busca(palabras, i, grupos);
    QList<Coincidencia> todas;
    todas.reserve(grupos[0].size() + grupos[1].size() + grupos[2].size());
    for (const QList<Coincidencia> &grupo : grupos)
        todas.append(grupo);
    return todas;
}

void IndiceBusqueda::Seccion::busca(const QStringList &consulta, int seccion,
                                    std::array<QList<Coincidencia>, 3> &grupos) const
{
    if (cajas.isEmpty())
        return;
    // Which words of the vocabulary hold each word of the query, a bit per
    // query word. No query word holds a blank, so none is found across two
    // words of a text.
    const QString &textos = vocabulario.textos();
    const QList<quint32> &fines = vocabulario.fines();
    const qsizetype bloques = (consulta.size() + 63) / 64;
    std::vector<quint64> contiene(size_t(vocabulario.size() * bloques), 0);
    for (qsizetype k = 0; k < consulta.size(); ++k) {
        bool alguna = false;
        for (qsizetype pos = textos.indexOf(consulta[k]); pos >= 0;) {
            const auto p = qsizetype(std::upper_bound(fines.begin(), fines.end(), quint32(pos)) - fines.begin() - 1);
            if (pos + consulta[k].size() > fines[p + 1]) {
                // It runs from one word of the vocabulary into the next.
                pos = textos.indexOf(consulta[k], pos + 1);
                continue;
            }
            contiene[size_t(p * bloques + k / 64)] |= quint64(1) << (k % 64);
            alguna = true;
            pos = textos.indexOf(consulta[k], fines[p + 1]);
        }
        // A word found nowhere: no text of this family holds every word.
        if (!alguna)
            return;
    }
    std::vector<quint64> todas(size_t(bloques), 0);
    for (qsizetype k = 0; k < consulta.size(); ++k)
        todas[size_t(k / 64)] |= quint64(1) << (k % 64);

    const auto *numeros8 = reinterpret_cast<const uchar *>(numeros.constData());
    std::vector<quint64> halladas(static_cast<size_t>(bloques));
    const QStringView primera = consulta.front();
    for (qsizetype i = 0; i + 1 < inicios.size(); ++i) {
        if (cajas[i] < 0)
            continue;
        const uchar *const finNumeros = numeros8 + inicios[i + 1];
        if (bloques == 1) {
            // The usual query, of at most 64 words.
            quint64 hallada = 0;
            for (const uchar *p = numeros8 + inicios[i]; p < finNumeros;)
                hallada |= contiene[leeNumero(p)];
            if (hallada != todas[0])
                continue;
        } else {
            std::fill(halladas.begin(), halladas.end(), 0);
            for (const uchar *p = numeros8 + inicios[i]; p < finNumeros;) {
                const quint64 *de = &contiene[size_t(leeNumero(p)) * size_t(bloques)];
                for (qsizetype b = 0; b < bloques; ++b)
                    halladas[size_t(b)] |= de[b];
            }
            if (halladas != todas)
                continue;
        }
        // The name is the text's first largoNombres[i] characters: its whole
        // words, and the start of the word that runs past its end.
        const qsizetype largoNombre = largoNombres[i];
        int grupo = 2;
        qsizetype desde = 0;
        for (const uchar *p = numeros8 + inicios[i]; p < finNumeros && desde < largoNombre;) {
            const quint32 numero = leeNumero(p);
            const QStringView texto = vocabulario.texto(numero);
            const QStringView enNombre = texto.first(std::min(texto.size(), largoNombre - desde));
            if (desde == 0 && enNombre.startsWith(primera)) {
                grupo = 0;
                break;
            }
            const quint64 *de = &contiene[size_t(numero) * size_t(bloques)];
            if (enNombre.size() == texto.size()) {
                if (std::any_of(de, de + bloques, [](quint64 b) { return b != 0; }))
                    grupo = 1;
            } else if (std::any_of(consulta.begin(), consulta.end(),
                                   [&](const QString &w) { return enNombre.contains(w); })) {
                grupo = 1;
            }
            desde += texto.size() + 1;
        }
        grupos[grupo].append({seccion, int(i)});
    }
}

ResultadoBusqueda IndiceBusqueda::resultado(Coincidencia coincidencia) const
{
    const Seccion &seccion = m_secciones[coincidencia.seccion];
    const int i = coincidencia.entrada;
    ResultadoBusqueda resultado;
    resultado.familia = seccion.familia;
    resultado.caja = seccion.cajas[i];
    resultado.fila = seccion.filas[i];
    resultado.entrada = i;
    resultado.lugar = lugarDeCaja(seccion.familia, resultado.caja);
    resultado.articulo = seccion.articulos[i];
    return resultado;
}

qsizetype IndiceBusqueda::size() const
{
    qsizetype n = 0;
    for (const Seccion &seccion : m_secciones)
        n += seccion.cajas.size();
    return n;
}

qsizetype IndiceBusqueda::memoria() const
{
    qsizetype n = qsizetype(sizeof(*this));
    for (const Seccion &seccion : m_secciones)
        n += seccion.memoria();
    return n;
}

qsizetype IndiceBusqueda::Seccion::memoria() const
{
    return vocabulario.memoria() + numeros.capacity() + bytes(inicios) + bytes(filas) + bytes(cajas)
           + bytes(largoNombres) + bytes(articulos);
}
