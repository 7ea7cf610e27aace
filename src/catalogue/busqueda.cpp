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

// Builds the folded texts of a family: in one byte a character while every
// folded character fits Latin-1, in UTF-16 from the first one that does not.
// A run of blanks becomes one blank.
class Plegador
{
public:
    explicit Plegador(qsizetype reserva) { m_latin1.reserve(reserva); }

    qsizetype size() const { return m_enLatin1 ? m_latin1.size() : m_utf16.size(); }

    void anade(QStringView texto)
    {
        if (esLatin1(texto)) {
            const std::array<char, 256> &bytes = plegadosEnByte();
            const std::array<QString, 256> &tabla = plegadosLatin1();
            for (QChar c : texto) {
                const char b = bytes[c.unicode()];
                if (b == separador) {
                    if (!m_blanco)
                        ponUno(QChar(u' '));
                    m_blanco = true;
                } else if (b != 0 && m_enLatin1) {
                    m_latin1.append(b);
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
    void separa() { pon(u" "); }
    // Ends one article's text.
    void cierra()
    {
        ponUno(QChar(u'\n'));
        m_blanco = true;
    }

    QByteArray latin1() { return std::exchange(m_latin1, {}); }
    QString utf16() { return std::exchange(m_utf16, {}); }
    bool enLatin1() const { return m_enLatin1; }

private:
    void pon(QStringView plegado)
    {
        for (QChar c : plegado) {
            if (esSeparador(c)) {
                if (!m_blanco)
                    ponUno(QChar(u' '));
                m_blanco = true;
            } else {
                ponUno(c);
                m_blanco = false;
            }
        }
    }
    void ponUno(QChar c)
    {
        if (m_enLatin1 && c.unicode() >= 256) {
            m_utf16 = QString::fromLatin1(m_latin1);
            m_latin1 = QByteArray();
            m_enLatin1 = false;
        }
        if (m_enLatin1)
            m_latin1.append(char(c.unicode()));
        else
            m_utf16.append(c);
    }

    QByteArray m_latin1;
    QString m_utf16;
    bool m_enLatin1 = true;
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
    qsizetype reserva = 0;
    for (qsizetype i = 0; i < n; ++i)
        reserva += lineas.largo(i) + 1;
    Plegador plegador(reserva);
    for (qsizetype i = 0; i < n; ++i) {
        const QString linea = lineas.linea(i);
        const int caja = lineas.caja(i);
        const bool enCaja = caja >= 0 && caja < int(porCaja.size());
        const qsizetype inicio = plegador.size();
        seccion.inicios.append(quint32(inicio));
        seccion.cajas.append(qint8(enCaja ? caja : -1));
        seccion.filas.append(enCaja ? porCaja[caja]++ : -1);
        if (!enCaja) {
            // Never found: its text is left empty.
            seccion.largoNombres.append(0);
            plegador.cierra();
            continue;
        }
        const QStringView nombre = nombreDeLinea(familia, linea);
        plegador.anade(nombre);
        seccion.largoNombres.append(quint16(std::min<qsizetype>(plegador.size() - inicio, 0xffff)));
        plegador.anade(linea.sliced(nombre.size()));
        // An armour's description is a column of its line already.
        if (const TArticulo *articulo = seccion.articulos[i]; articulo && familia == Familia::plantas) {
            plegador.separa();
            plegador.anade(articulo->desc1);
            plegador.separa();
            plegador.anade(articulo->desc2);
        }
        plegador.cierra();
    }
    seccion.inicios.append(quint32(plegador.size()));
    seccion.enLatin1 = plegador.enLatin1();
    seccion.latin1 = plegador.latin1();
    seccion.utf16 = plegador.utf16();
    seccion.latin1.squeeze();
    seccion.utf16.squeeze();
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

void IndiceBusqueda::Seccion::busca(const QStringList &palabras, int seccion,
                                    std::array<QList<Coincidencia>, 3> &grupos) const
{
    if (cajas.isEmpty())
        return;
    if (enLatin1) {
        std::vector<std::string> enBytes;
        for (const QString &palabra : palabras) {
            // A character beyond Latin-1 stands in no text of this family.
            if (!esLatin1(palabra))
                return;
            enBytes.push_back(palabra.toLatin1().toStdString());
        }
        buscaEn(std::string_view(latin1.constData(), size_t(latin1.size())), enBytes, seccion, grupos);
    } else {
        std::vector<std::u16string> enUtf16;
        for (const QString &palabra : palabras)
            enUtf16.emplace_back(reinterpret_cast<const char16_t *>(palabra.utf16()), size_t(palabra.size()));
        buscaEn(std::u16string_view(reinterpret_cast<const char16_t *>(utf16.utf16()), size_t(utf16.size())), enUtf16,
                seccion, grupos);
    }
}

template <typename Char>
void IndiceBusqueda::Seccion::buscaEn(std::basic_string_view<Char> texto,
                                      const std::vector<std::basic_string<Char>> &palabras, int seccion,
                                      std::array<QList<Coincidencia>, 3> &grupos) const
{
    // The whole buffer is scanned for the longest word, the likeliest to be
    // rare; each article it stands in is then checked for the other words.
    // No word holds the '\n' that ends each article, so none runs across two.
    // The scan finds the first place of that word in each article.
    const auto clave = std::max_element(palabras.begin(), palabras.end(),
                                        [](const auto &a, const auto &b) { return a.size() < b.size(); });
    const size_t largoClave = clave->size();
    auto e = inicios.begin();
    for (size_t pos = texto.find(*clave); pos != texto.npos;) {
        e = std::upper_bound(e, inicios.end(), quint32(pos)) - 1;
        const qsizetype i = e - inicios.begin();
        const auto entrada = texto.substr(e[0], e[1] - e[0] - 1);
        const auto otras = [&](const auto &p) { return &p == &*clave || entrada.find(p) != entrada.npos; };
        if (cajas[i] >= 0 && std::all_of(palabras.begin(), palabras.end(), otras)) {
            const size_t largoNombre = largoNombres[i];
            const auto nombre = entrada.substr(0, largoNombre);
            const bool claveEnNombre = pos - e[0] + largoClave <= largoNombre;
            int grupo = 2;
            if (nombre.starts_with(palabras.front()))
                grupo = 0;
            else if (claveEnNombre || std::any_of(palabras.begin(), palabras.end(), [&](const auto &p) {
                         return nombre.find(p) != nombre.npos;
                     }))
                grupo = 1;
            grupos[grupo].append({seccion, int(i)});
        }
        pos = texto.find(*clave, e[1]);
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
    return latin1.capacity() + utf16.capacity() * qsizetype(sizeof(QChar)) + bytes(inicios) + bytes(filas)
           + bytes(cajas) + bytes(largoNombres) + bytes(articulos);
}
