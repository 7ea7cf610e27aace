/*
 * Reads the shops' file into a list of shops and a list of findings. leeTiendas() cuts the bytes
 * into lines, decodes them and hands them in order to a Lector, which opens a shop at each good
 * heading and fills it from the rules below. A faulty line is noted with its line and column and
 * reading goes on, so one pass gathers the findings of the whole file. Pieces of a line travel as
 * Trozo, a view with its column, and are copied only when kept. Last come the checks on the raw
 * bytes and the sort by position.
 */
#include "lectura.h"

#include "cp1252.h"
#include "formato.h"
#include "sugerencia.h"
#include "textos.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// The index of a name is converted straight to Lugar, so the order here has to be that of the
// enum.
constexpr std::array<QStringView, 3> lugares = {u"granja", u"pueblo", u"ciudad"};

struct Clave
{
    QStringView nombre; // folded, its words one blank apart
    ReglaTienda regla;
    bool conObjetivo; // takes a target after the key
};

constexpr std::array<Clave, 6> claves = {{
    {u"lugar", ReglaTienda::lugar, false},
    {u"vende", ReglaTienda::vende, false},
    {u"no vende", ReglaTienda::noVende, false},
    {u"recargo", ReglaTienda::recargo, true},
    {u"precio", ReglaTienda::precio, true},
    {u"existencias", ReglaTienda::existencias, false},
}};

bool esBlanco(QChar c)
{
    return formato::esBlanco(c.unicode());
}

// A part of a line and the column it starts at, from 1.
struct Trozo
{
    // A view into the decoded line, valid only while that line lives: whatever outlasts
    // Lector::linea() is copied with toString().
    QStringView texto;
    int columna = 1;

    // Moves the column with the start: "  lugar" at column 1 becomes "lugar" at column 3. A text
    // of blanks alone gives an empty piece whose column is just past its end.
    Trozo recortado() const
    {
        qsizetype i = 0;
        while (i < texto.size() && esBlanco(texto[i]))
            ++i;
        qsizetype f = texto.size();
        while (f > i && esBlanco(texto[f - 1]))
            --f;
        return {texto.sliced(i, f - i), columna + int(i)};
    }
    Trozo desde(qsizetype i) const { return {texto.sliced(i), columna + int(i)}; }
    Trozo hasta(qsizetype i) const { return {texto.first(i), columna}; }
};

// The words of a text, each with where it starts.
QList<Trozo> palabras(Trozo trozo)
{
    QList<Trozo> lista;
    qsizetype i = 0;
    while (i < trozo.texto.size()) {
        while (i < trozo.texto.size() && esBlanco(trozo.texto[i]))
            ++i;
        qsizetype f = i;
        while (f < trozo.texto.size() && !esBlanco(trozo.texto[f]))
            ++f;
        if (f > i)
            lista.append({trozo.texto.sliced(i, f - i), trozo.columna + int(i)});
        i = f;
    }
    return lista;
}

// A number as the rules write them: an optional sign (when allowed), digits
// with at most one '.' or ',' among them, then, after optional blanks, the
// unit (when given), compared without case. The syntax is checked first;
// from_chars then converts what is only ASCII.
std::optional<long double> leeCifra(QStringView texto, bool conSigno, QStringView unidad)
{
    qsizetype i = 0;
    bool negativo = false;
    // Both callers allow the minus, so that a negative number gets a finding of its own instead of
    // passing for a malformed one.
    if (i < texto.size() && (texto[i] == u'+' || (conSigno && texto[i] == u'-'))) {
        negativo = texto[i] == u'-';
        ++i;
    }
    QByteArray ascii;
    ascii.reserve(texto.size());
    bool marca = false;
    int digitos = 0;
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c >= u'0' && c <= u'9') {
            ascii.append(char(c.unicode()));
            ++digitos;
        } else if ((c == u'.' || c == u',') && !marca) {
            // from_chars knows only the point: "12,5" is converted as "12.5". A second mark ends
            // the number, so "1.234,5" leaves ",5" over and is refused.
            ascii.append('.');
            marca = true;
        } else {
            break;
        }
    }
    // A lone sign or mark is no number, while ".5" and "5." are.
    if (digitos == 0)
        return std::nullopt;
    QStringView resto = texto.sliced(i);
    while (!resto.isEmpty() && esBlanco(resto.front()))
        resto = resto.sliced(1);
    // The unit may be left out: "10", "10%" and "10 %" give the same value.
    if (!resto.isEmpty() && !unidad.isEmpty() && resto.compare(unidad, Qt::CaseInsensitive) == 0)
        resto = {};
    if (!resto.isEmpty())
        return std::nullopt;
    long double valor = 0.0L;
    const auto [fin, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), valor);
    if (fin != ascii.constData() + ascii.size() || (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    // from_chars leaves valor untouched in this case. The infinity makes cabeEnReal() refuse the
    // number, so the caller notes demasiadoGrande.
    if (error == std::errc::result_out_of_range)
        valor = HUGE_VALL;
    return negativo ? -valor : valor;
}

// Asked before converting to Real, whose range is narrower than what leeCifra() can return.
bool cabeEnReal(long double valor)
{
    return std::isfinite(valor) && std::fabs(valor) <= Real::max();
}

// Takes the lines of one file in ascending order through linea(), then one call to fin(). It
// writes into the LecturaTiendas it was given, which has to outlive it.
class Lector
{
public:
    explicit Lector(LecturaTiendas &lectura) : m_lectura(lectura) {}

    void linea(QStringView texto, int numero)
    {
        m_numero = numero;
        const Trozo entera = Trozo{texto, 1}.recortado();
        // A '#' starts a comment only as the first character that is not blank; further on it
        // belongs to the text.
        if (entera.texto.isEmpty() || entera.texto.front() == u'#')
            return;
        if (entera.texto.front() == u'[')
            return cabecera(entera);
        // The last colon divides the rule, so a target may contain one: "precio Vara: roble: 50
        // mo" prices "Vara: roble" at "50 mo". A value cannot.
        const qsizetype dosPuntos = entera.texto.lastIndexOf(u':');
        if (dosPuntos < 0) {
            anota(FalloTienda::sinDosPuntos, entera.columna, ReglaTienda::ninguna, entera.texto);
            return;
        }
        // Only before the first heading. Under a refused heading the rules are still read, so
        // their mistakes are noted too, but what they set is dropped.
        if (m_estado == Estado::antes) {
            anota(FalloTienda::antesDeTienda, entera.columna, ReglaTienda::ninguna, entera.texto);
            return;
        }
        regla(entera.hasta(dosPuntos).recortado(), entera.desde(dosPuntos + 1).recortado());
    }

    void fin() { cierraTienda(); }

private:
    // antes: no heading yet. tienda: m_tienda is a shop to keep. fuera: the last heading was
    // refused, and m_tienda is scratch.
    enum class Estado { antes, tienda, fuera };

    // The reference lets the caller add otraLinea or sugerencia. It is good only until the next
    // finding is appended, as the list may move.
    HallazgoTienda &anota(FalloTienda fallo, int columna, ReglaTienda regla, QStringView texto = {})
    {
        HallazgoTienda h;
        h.fallo = fallo;
        h.linea = m_numero;
        h.columna = columna;
        h.regla = regla;
        h.texto = texto.toString();
        m_lectura.hallazgos.append(std::move(h));
        return m_lectura.hallazgos.back();
    }

    void cierraTienda()
    {
        if (m_estado == Estado::tienda)
            m_lectura.tiendas.append(std::move(m_tienda));
        // Reset in every state: it has been moved from, or holds rules read under a refused
        // heading.
        m_tienda = Tienda();
    }

    void cabecera(Trozo entera)
    {
        // Has to come before the state changes, or the shop just read would be lost. The state
        // then stays fuera until the new heading has passed every check.
        cierraTienda();
        m_estado = Estado::fuera;
        if (entera.texto.back() != u']' || entera.texto.size() < 2) {
            anota(FalloTienda::sinCorchete, entera.columna, ReglaTienda::ninguna, entera.texto);
            return;
        }
        const Trozo nombre = Trozo{entera.texto.sliced(1, entera.texto.size() - 2), entera.columna + 1}.recortado();
        if (nombre.texto.isEmpty()) {
            anota(FalloTienda::nombreVacio, entera.columna, ReglaTienda::ninguna, entera.texto);
            return;
        }
        const QString clave = claveTienda(nombre.texto);
        // The first shop of a name stays; the repeated one is dropped with its rules, and the
        // finding points to the line of the first.
        if (const auto antes = m_nombres.constFind(clave); antes != m_nombres.cend()) {
            anota(FalloTienda::tiendaRepetida, nombre.columna, ReglaTienda::ninguna, nombre.texto).otraLinea = *antes;
            return;
        }
        m_nombres.insert(clave, m_numero);
        m_tienda.nombre = nombre.texto.toString();
        m_tienda.linea = m_numero;
        m_estado = Estado::tienda;
    }

    // Finds the key at the start of the left side, takes the words after it as the target and
    // hands both to the method of that rule. Both pieces come trimmed.
    void regla(Trozo izquierda, Trozo valor)
    {
        const QList<Trozo> partes = palabras(izquierda);
        const QString una = partes.isEmpty() ? QString() : claveTienda(partes[0].texto);
        // Joined by one blank whatever the line has, so "no   vende" equals the table's "no
        // vende".
        const QString dos = partes.size() < 2 ? QString() : una + u' ' + claveTienda(partes[1].texto);
        const Clave *clave = nullptr;
        qsizetype usadas = 0;
        for (const Clave &c : claves) {
            const qsizetype n = c.nombre.contains(u' ') ? 2 : 1;
            // Words left over are accepted only by a key with a target. Of several matches the
            // longest wins, whatever the order of the table.
            if (partes.size() >= n && (n == 1 ? una : dos) == c.nombre && (partes.size() == n || c.conObjetivo)
                && n > usadas) {
                clave = &c;
                usadas = n;
            }
        }
        if (!clave) {
            desconocida(izquierda, partes, una, dos);
            return;
        }
        // The difference of columns is the index within izquierda: in "recargo armas mágicas" at
        // column 1, "armas" is at column 9, so the target starts at index 8. With no words left
        // the target is empty, which recargo() accepts and precio() refuses.
        const Trozo objetivo = izquierda.desde(usadas < partes.size() ? partes[usadas].columna - izquierda.columna
                                                                      : izquierda.texto.size());
        switch (clave->regla) {
        case ReglaTienda::lugar:
            return lugar(valor);
        case ReglaTienda::vende:
            return objetivos(valor, ReglaTienda::vende, m_tienda.vende);
        case ReglaTienda::noVende:
            return objetivos(valor, ReglaTienda::noVende, m_tienda.noVende);
        case ReglaTienda::recargo:
            return recargo(objetivo, valor);
        case ReglaTienda::precio:
            return precio(izquierda, objetivo, valor);
        case ReglaTienda::existencias:
            return existencias(valor);
        case ReglaTienda::ninguna:
            break;
        }
    }

    // An unknown key, or one of the rules without a target followed by more words.
    void desconocida(Trozo izquierda, const QList<Trozo> &partes, const QString &una, const QString &dos)
    {
        for (const Clave &c : claves) {
            const qsizetype n = c.nombre.contains(u' ') ? 2 : 1;
            // The key itself is right here, so the finding names its rule and points at the first
            // word too many.
            if (!c.conObjetivo && partes.size() > n && (n == 1 ? una : dos) == c.nombre) {
                const Trozo de = izquierda.desde(partes[n].columna - izquierda.columna);
                anota(FalloTienda::conObjetivo, de.columna, c.regla, de.texto);
                return;
            }
        }
        HallazgoTienda &h =
            anota(FalloTienda::claveDesconocida, izquierda.columna, ReglaTienda::ninguna, izquierda.texto);
        // The key most probably meant, from its first word (or two, for "no vende").
        Sugerencia porUna(una);
        Sugerencia porDos(dos);
        for (qsizetype i = 0; i < qsizetype(claves.size()); ++i) {
            const QStringView nombre = claves[size_t(i)].nombre;
            (nombre.contains(u' ') ? porDos : porUna).candidato(nombre, i);
        }
        // A one-word key is preferred; "no vende" is suggested only when none of those comes
        // close.
        const qsizetype elegida = porUna.mejor() >= 0 ? porUna.mejor() : porDos.mejor();
        if (elegida >= 0 && !partes.isEmpty())
            h.sugerencia = claves[size_t(elegida)].nombre.toString();
    }

    // A later line replaces the place set by an earlier one; a wrong value leaves it as it was.
    void lugar(Trozo valor)
    {
        const QString plegado = claveTienda(valor.texto);
        for (qsizetype i = 0; i < qsizetype(lugares.size()); ++i) {
            if (plegado == lugares[size_t(i)]) {
                m_tienda.lugar = Lugar(i);
                return;
            }
        }
        HallazgoTienda &h = anota(FalloTienda::lugar, valor.columna, ReglaTienda::lugar, valor.texto);
        Sugerencia s(plegado);
        for (qsizetype i = 0; i < qsizetype(lugares.size()); ++i)
            s.candidato(lugares[size_t(i)], i);
        if (s.mejor() >= 0)
            h.sugerencia = lugares[size_t(s.mejor())].toString();
    }

    // Splits at the commas and adds to the list, so several lines of one rule accumulate. An empty
    // item is noted at its own column and the others are kept.
    void objetivos(Trozo valor, ReglaTienda regla, QList<ObjetivoTienda> &lista)
    {
        if (valor.texto.isEmpty()) {
            anota(FalloTienda::sinObjetivo, valor.columna, regla);
            return;
        }
        qsizetype inicio = 0;
        // The <= gives a last, empty item after a trailing comma: in "armas," the size is 6 and
        // inicio becomes 6, so the missing target is noted.
        while (inicio <= valor.texto.size()) {
            qsizetype coma = valor.texto.indexOf(u',', inicio);
            if (coma < 0)
                coma = valor.texto.size();
            const Trozo item =
                Trozo{valor.texto.sliced(inicio, coma - inicio), valor.columna + int(inicio)}.recortado();
            if (item.texto.isEmpty())
                anota(FalloTienda::sinObjetivo, item.columna, regla);
            else
                lista.append({item.texto.toString(), m_numero, item.columna});
            inicio = coma + 1;
        }
    }

    void recargo(Trozo objetivo, Trozo valor)
    {
        const std::optional<long double> p = leeCifra(valor.texto, true, u"%");
        if (!p) {
            anota(FalloTienda::numero, valor.columna, ReglaTienda::recargo, valor.texto);
            return;
        }
        // The sum is checked as well as the percentage. This comes before the lower limit, so an
        // enormous negative number is noted as too large.
        if (!cabeEnReal(*p) || !cabeEnReal(100.0L + *p)) {
            anota(FalloTienda::demasiadoGrande, valor.columna, ReglaTienda::recargo, valor.texto);
            return;
        }
        // -100 % is still accepted: 100 plus it is 0.
        if (*p < -100.0L) {
            anota(FalloTienda::recargoBajo, valor.columna, ReglaTienda::recargo, valor.texto);
            return;
        }
        // An empty target is kept on purpose: it marks the surcharge of the whole shop, which
        // Tienda::recargo() looks for.
        m_tienda.recargos.append({{objetivo.texto.toString(), m_numero, objetivo.columna}, Real(*p), valor.columna});
    }

    void precio(Trozo izquierda, Trozo objetivo, Trozo valor)
    {
        if (objetivo.texto.isEmpty()) {
            // Points just past the key: for "precio: 5" at column 1 that is column 7, the colon.
            anota(FalloTienda::sinObjetivo, izquierda.columna + int(izquierda.texto.size()), ReglaTienda::precio);
            return;
        }
        const std::optional<long double> v = leeCifra(valor.texto, true, u"mo");
        if (!v) {
            anota(FalloTienda::numero, valor.columna, ReglaTienda::precio, valor.texto);
            return;
        }
        if (!cabeEnReal(*v)) {
            anota(FalloTienda::demasiadoGrande, valor.columna, ReglaTienda::precio, valor.texto);
            return;
        }
        if (*v < 0.0L) {
            anota(FalloTienda::precioNegativo, valor.columna, ReglaTienda::precio, valor.texto);
            return;
        }
        m_tienda.precios.append({{objetivo.texto.toString(), m_numero, objetivo.columna}, Real(*v)});
    }

    void existencias(Trozo valor)
    {
        QStringView texto = valor.texto;
        // from_chars takes no plus sign, so it is removed first.
        if (texto.startsWith(u'+'))
            texto = texto.sliced(1);
        const bool digitos =
            !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // 0 stands for every refusal: no digits, a number too large for an int, or a written 0.
        int k = 0;
        if (digitos) {
            const QByteArray ascii = texto.toLatin1();
            const auto [fin, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), k);
            if (error != std::errc() || fin != ascii.constData() + ascii.size())
                k = 0;
        }
        if (k < 1) {
            anota(FalloTienda::existencias, valor.columna, ReglaTienda::existencias, valor.texto);
            return;
        }
        m_tienda.existencias = k;
    }

    LecturaTiendas &m_lectura;
    Estado m_estado = Estado::antes;
    Tienda m_tienda;
    int m_numero = 0;
    QHash<QString, int> m_nombres; // every shop's name (claveTienda) and its line
};

// Where a byte of the data stands: its line and column, from 1.
std::pair<int, int> posicion(QByteArrayView bytes, qsizetype donde)
{
    int linea = 1;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < donde; ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
            ++linea;
            inicio = i + 1;
        }
    }
    return {linea, int(donde - inicio) + 1};
}

// What the data says beside its rules: text after a Ctrl-Z, a UTF-8 file.
void revisaBytes(QByteArrayView todo, QByteArrayView leido, QList<HallazgoTienda> &hallazgos)
{
    const auto anota = [&](FalloTienda fallo, qsizetype donde) {
        HallazgoTienda h;
        h.fallo = fallo;
        std::tie(h.linea, h.columna) = posicion(todo, donde);
        hallazgos.append(h);
    };
    if (leido.size() < todo.size()) {
        // The one more skips the Ctrl-Z itself. Blanks, line ends and further Ctrl-Z after it are
        // taken as padding and not noted.
        const QByteArrayView resto = todo.sliced(leido.size() + 1);
        const bool texto = std::any_of(resto.begin(), resto.end(), [](char c) {
            return !formato::esBlanco(uchar(c)) && c != '\r' && c != '\n' && c != formato::finFichero;
        });
        if (texto)
            anota(FalloTienda::trasCtrlZ, leido.size());
    }
    const auto alto = std::find_if(leido.begin(), leido.end(), [](char c) { return uchar(c) > 127; });
    if (alto != leido.end()) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        // Decoded only to learn whether it is valid UTF-8. The cp1252 bytes of "año" are not: F1
        // needs a continuation byte and finds 6F. A file of plain ASCII reads the same either way
        // and is not tested.
        [[maybe_unused]] const QString texto = utf8.decode(leido);
        if (!utf8.hasError())
            anota(FalloTienda::utf8, alto - leido.begin());
    }
}

bool esBlancoByte(char c)
{
    // The cast matters where char is signed: a byte above 127 would arrive as a negative number.
    return formato::esBlanco(uchar(c));
}

} // namespace

QString nombreFicheroTiendas()
{
    return QStringLiteral("tiendas.eng");
}

// Searches from the end, so the last general surcharge written wins: after "recargo: 10 %" and
// "recargo: 5 %" it is 5. Without one it gives a default Real.
Real Tienda::recargo() const
{
    for (auto r = recargos.crbegin(); r != recargos.crend(); ++r) {
        if (r->objetivo.texto.isEmpty())
            return r->porcentaje;
    }
    return Real();
}

LecturaTiendas leeTiendas(QByteArrayView bytes)
{
    LecturaTiendas lectura;
    const qsizetype ctrlZ = bytes.indexOf(formato::finFichero);
    const QByteArrayView datos = ctrlZ >= 0 ? bytes.first(ctrlZ) : bytes;
    static const Decodificador1252 decodifica;
    Lector lector(lectura);
    int numero = 0;
    for (qsizetype pos = 0; pos < datos.size();) {
        qsizetype fin = pos;
        while (fin < datos.size() && datos[fin] != '\r' && datos[fin] != '\n')
            ++fin;
        // Counted before blank lines are skipped, so the findings keep the line numbers of the
        // file.
        ++numero;
        const QByteArrayView linea = datos.sliced(pos, fin - pos);
        // Most lines of a long file may be blank: they are skipped before decoding.
        if (!std::all_of(linea.begin(), linea.end(), esBlancoByte))
            lector.linea(decodifica(linea), numero);
        pos = fin;
        if (pos < datos.size())
            pos += datos[pos] == '\r' && pos + 1 < datos.size() && datos[pos + 1] == '\n' ? 2 : 1;
    }
    // No heading follows the last shop, so only this call adds it to the list.
    lector.fin();
    revisaBytes(bytes, datos, lectura.hallazgos);
    ordenaHallazgosTiendas(lectura.hallazgos);
    return lectura;
}

// The one form in which shop names, keys and places are compared: trimmed, then folded. The column
// given to Trozo plays no part.
QString claveTienda(QStringView nombre)
{
    return pliegaTexto(Trozo{nombre, 1}.recortado().texto);
}

// The pointer leads into the caller's list and lasts only while that list is unchanged. Null when
// no shop has the name; the first match otherwise.
const Tienda *buscaTienda(const QList<Tienda> &tiendas, QStringView nombre)
{
    const QString clave = claveTienda(nombre);
    for (const Tienda &t : tiendas) {
        if (claveTienda(t.nombre) == clave)
            return &t;
    }
    return nullptr;
}

void ordenaHallazgosTiendas(QList<HallazgoTienda> &hallazgos)
{
    // Stable, so findings at the same place keep the order in which they were made.
    std::stable_sort(hallazgos.begin(), hallazgos.end(), [](const HallazgoTienda &a, const HallazgoTienda &b) {
        return std::pair(a.linea, a.columna) < std::pair(b.linea, b.columna);
    });
}
