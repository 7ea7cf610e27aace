/*
 * Declares a program's options and arguments, reads its command line and answers in Spanish with
 * the help, the version or an error of one line. Options and arguments are declared before lee(),
 * which runs Qt's parser and turns the outcome into a Lectura; responde() then prints that and
 * gives the exit status, or nothing when the program is to go on. activa(), valor(), argumentos()
 * and the folder's methods read what the parser kept, so they mean something only after lee().
 * Options are held both in the parser and in m_opciones, from which the help is written and a
 * failed line is read again. Error reasons pass through enUnaLinea(), which keeps a message on one
 * line.
 */
#include "lineaordenes.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

// The columns a help line may take.
constexpr qsizetype anchoAyuda = 80;

// An option's name as it is written: "-h", "--help".
QString conGuiones(const QString &nombre)
{
    // One dash for a name of a single UTF-16 unit, two for the rest; motivoDelFallo() tells short
    // options from long ones by the same measure.
    return QString(nombre.size() == 1 ? 1 : 2, u'-') + nombre;
}

// All the spellings of an option joined as the help shows them, with the value's name once at the
// end: names "o" and "salida" with the value FICHERO give "-o, --salida FICHERO".
QString nombresDe(const QCommandLineOption &opcion)
{
    QStringList nombres;
    for (const QString &nombre : opcion.names())
        nombres << conGuiones(nombre);
    QString texto = nombres.join(u", ");
    if (!opcion.valueName().isEmpty())
        texto += u' ' + opcion.valueName();
    return texto;
}

// The columns a text takes on a terminal: one per character.
qsizetype columnas(QStringView texto)
{
    // A surrogate pair is two units in size() but one character, so its low half is taken off: a
    // text of one emoji outside the basic plane has size 2 and counts 1.
    return texto.size() - std::count_if(texto.begin(), texto.end(), [](QChar c) { return c.isLowSurrogate(); });
}

// The text's lines, each at most ancho columns: a paragraph (lines between
// blank ones) whose lines all fit stays as written, one with a longer line is
// filled again, word by word. A word longer than a line stands alone.
QStringList ajusta(const QString &texto, qsizetype ancho)
{
    QStringList lineas;
    const QStringList parrafos = texto.split(QStringLiteral("\n\n"));
    for (qsizetype p = 0; p < parrafos.size(); ++p) {
        // The split took the blank line between two paragraphs away, so it is put back here.
        if (p > 0)
            lineas << QString();
        const QStringList suyas = parrafos[p].split(u'\n');
        if (std::all_of(suyas.begin(), suyas.end(), [ancho](const QString &l) { return columnas(l) <= ancho; })) {
            lineas << suyas;
            continue;
        }
        QString linea;
        // simplified() turns the paragraph's own line breaks and runs of blanks into single
        // blanks, so the split gives whole words only.
        for (const QString &palabra : parrafos[p].simplified().split(u' ')) {
            // The 1 is the blank before the new word: with ancho 10, "uno dos" and "tres" would
            // take 7 + 1 + 4 = 12, so "tres" starts a line. The test for an empty line keeps a
            // first word that is too long from leaving an empty line before it.
            if (!linea.isEmpty() && columnas(linea) + 1 + columnas(palabra) > ancho) {
                lineas << linea;
                linea.clear();
            }
            linea += (linea.isEmpty() ? QString() : QStringLiteral(" ")) + palabra;
        }
        // The loop stores a line only when the next word does not fit, so the last one is still
        // pending here.
        lineas << linea;
    }
    return lineas;
}

// One entry of the help: the names, then the description in a column of its
// own, line by line.
QString entrada(const QString &nombres, const QString &descripcion, qsizetype ancho)
{
    const QString sangria(2, u' ');
    // As wide as all that stands before the description on the first line, so the following lines
    // start under it. With ancho 14 that is 2 + 14 + 1 = 17 columns, which leaves 63 of the 80 for
    // the text.
    const QString columna(sangria.size() + ancho + 1, u' ');
    QString texto = sangria + nombres.leftJustified(ancho) + u' ';
    texto += ajusta(descripcion, anchoAyuda - columna.size()).join(u'\n' + columna);
    return texto + u'\n';
}

// Whether a character would break a message's line or act on the terminal:
// the controls, the line and paragraph separators, and the invisible format
// characters (which include those that reorder the text).
bool escapable(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    // A surrogate reaches this test only when it has no partner, since enUnaLinea() joins the
    // pairs first.
    case QChar::Other_Surrogate:
        return true;
    default:
        return false;
    }
}

// texto on one line: each character escapable() names written as an escape
// ("\n", "\t", "\r", "\x1b", "\u2028", "\U000e0001"), a lone surrogate too.
QString enUnaLinea(QStringView texto)
{
    QString linea;
    linea.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // Wide enough for a whole code point, because a pair is joined into c below before it is
        // classified.
        char32_t c = texto[i].unicode();
        qsizetype largo = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texto[i], texto[i + 1]);
            largo = 2;
        }
        if (!escapable(c)) {
            linea += texto.sliced(i, largo);
        } else if (c == u'\n') {
            linea += QStringLiteral("\\n");
        } else if (c == u'\t') {
            linea += QStringLiteral("\\t");
        } else if (c == u'\r') {
            linea += QStringLiteral("\\r");
        } else {
            const auto [prefijo, cifras] = c < 0x80      ? std::pair{"\\x", 2}
                                           : c < 0x10000 ? std::pair{"\\u", 4}
                                                         : std::pair{"\\U", 8};
            linea += QLatin1String(prefijo) + QStringLiteral("%1").arg(uint(c), cifras, 16, QLatin1Char('0'));
        }
        // The loop's own step covers one unit; this skips the second half of a pair.
        i += largo - 1;
    }
    return linea;
}

// Writes a line on stderr.
void escribeError(const QString &linea)
{
    std::fputs((linea + u'\n').toLocal8Bit().constData(), stderr);
}

// The reason may already hold texts quoted by cita(). Escaping them again changes nothing, since
// the escapes are made of plain characters and a backslash is not itself escaped.
QString lineaDeError(const QString &programa, const QString &motivo)
{
    return programa + QStringLiteral(": ") + enUnaLinea(motivo);
}

// The code point at texto[i], whole: one or two UTF-16 units.
QStringView caracter(QStringView texto, qsizetype i)
{
    // The index must lie inside the text. A high surrogate at the very end, or one without a low
    // one after it, comes back alone.
    const bool par = texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
    return texto.sliced(i, par ? 2 : 1);
}

} // namespace

// What the user typed is quoted with this in the messages, so that its beginning and end show even
// when it holds blanks.
QString cita(QStringView texto)
{
    return u'«' + enUnaLinea(texto) + u'»';
}

LineaOrdenes::LineaOrdenes(const QString &programa, const QString &descripcion)
    : m_programa(programa), m_descripcion(descripcion)
{
    // These two must stay the first options declared, help and then version: lee() finds them by
    // their places 0 and 1 in m_opciones.
    opcion({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Muestra esta ayuda y termina."));
    opcion({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Muestra la versión y termina."));
}

// An option with an empty valor takes no value; motivoDelFallo() relies on that to choose between
// its messages. The option returned is the key for activa() and valor().
QCommandLineOption LineaOrdenes::opcion(const QStringList &nombres, const QString &descripcion, const QString &valor)
{
    QCommandLineOption opcion(nombres, descripcion, valor);
    m_opciones << opcion;
    m_parser.addOption(opcion);
    return opcion;
}

// The syntax serves the usage line alone and falls back to the name. Qt's parser does not check
// how many positional arguments are given, so a limit has to be tested in lee().
void LineaOrdenes::argumento(const QString &nombre, const QString &descripcion, const QString &sintaxis)
{
    m_argumentos.append({nombre, descripcion, sintaxis.isEmpty() ? nombre : sintaxis});
    m_parser.addPositionalArgument(nombre, descripcion, sintaxis);
}

void LineaOrdenes::carpeta(const QString &descripcion)
{
    argumento(QStringLiteral("CARPETA"), descripcion, QStringLiteral("[CARPETA]"));
    // Makes lee() refuse a second positional argument.
    m_carpeta = true;
}

LineaOrdenes::Lectura LineaOrdenes::lee(const QStringList &argumentos)
{
    const auto mal = [this](const QString &motivo) {
        return Lectura{Accion::Error, error(motivo), m_programa, motivo};
    };
    // parse() only reports a failure, where process() would print and end the program itself. It
    // comes first, so a wrong option gives an error even beside "--help".
    if (!m_parser.parse(argumentos))
        return mal(motivoDelFallo(argumentos));
    if (m_parser.isSet(m_opciones[0]))
        return {Accion::Ayuda, ayuda(), m_programa, {}};
    if (m_parser.isSet(m_opciones[1]))
        return {Accion::Version, version(), m_programa, {}};
    // Tested after help and version, so "--help a b" still shows the help. dados[1] is the first
    // argument too many: with "a b c" the message names "b".
    if (const QStringList dados = m_parser.positionalArguments(); m_carpeta && dados.size() > 1)
        return mal(QStringLiteral("sobra el argumento %1: se lee una sola carpeta").arg(cita(dados[1])));
    return {Accion::Seguir, {}, m_programa, {}};
}

// Takes the name without dashes and gives null when no option has it. The pointer goes into
// m_opciones, so it must not be kept across a call to opcion(), which may move the list.
const QCommandLineOption *LineaOrdenes::declarada(const QString &nombre) const
{
    const auto opcion = std::find_if(m_opciones.begin(), m_opciones.end(),
                                     [&](const QCommandLineOption &o) { return o.names().contains(nombre); });
    return opcion == m_opciones.end() ? nullptr : &*opcion;
}

// Meant for arguments that parse() has refused. It starts at 1 because the program's name is at 0,
// and its steps over values must match the parser's, or a value would be taken for an option.
QString LineaOrdenes::motivoDelFallo(const QStringList &argumentos) const
{
    // The arguments are read again as the parser reads them, to name the first
    // one it failed on as the user wrote it, each character whole.
    const QString vease = QStringLiteral(" (véase «%1 --help»)").arg(m_programa);
    const auto desconocida = [&](QStringView nombre) { return QStringLiteral("opción desconocida ") + cita(nombre); };
    const auto sinValor = [&](QStringView nombre) {
        return QStringLiteral("la opción %1 no lleva valor").arg(cita(nombre));
    };
    const auto faltaValor = [&](QStringView nombre) {
        return QStringLiteral("falta el valor de la opción %1").arg(cita(nombre));
    };
    for (qsizetype k = 1; k < argumentos.size(); ++k) {
        const QString &argumento = argumentos[k];
        const bool ultimo = k + 1 == argumentos.size();
        // After "--" everything is positional, so no option can have failed there.
        if (argumento == u"--")
            break;
        if (argumento.startsWith(u"--")) {
            // "--nombre" or "--nombre=valor".
            const qsizetype igual = argumento.indexOf(u'=');
            // Only the first '=' parts name and value: in "--salida=a=b" it is at 8, and 8 - 2 = 6
            // units give "salida".
            const QString nombre = argumento.sliced(2, (igual < 0 ? argumento.size() : igual) - 2);
            const QCommandLineOption *opcion = declarada(nombre);
            // With an empty name, as in "--=x", the whole argument is quoted, since "--" alone
            // would tell the user little.
            if (!opcion)
                return desconocida(nombre.isEmpty() ? argumento : argumento.first(2 + nombre.size())) + vease;
            if (opcion->valueName().isEmpty() && igual >= 0)
                return sinValor(conGuiones(nombre)) + vease;
            if (!opcion->valueName().isEmpty() && igual < 0) {
                if (ultimo)
                    return faltaValor(argumento) + vease;
                // The next argument is the value and is passed over, even if it starts with a
                // dash.
                ++k;
            }
            continue;
        }
        // A lone "-" counts as a positional argument, not as an option.
        if (!argumento.startsWith(u'-') || argumento.size() == 1)
            continue;
        // Short options written together ("-rv"), the last one perhaps with
        // its value ("-ohoja.md", "-o=hoja.md", or the next argument).
        const QStringView grupo =
            QStringView(argumento).first(argumento.indexOf(u'=') < 0 ? argumento.size() : argumento.indexOf(u'='));
        for (qsizetype i = 1; i < argumento.size();) {
            const QStringView letra = caracter(argumento, i);
            // A character of two units cannot be a short option here, as conGuiones() writes such
            // a name with two dashes.
            const QCommandLineOption *opcion = letra.size() == 1 ? declarada(letra.toString()) : nullptr;
            const QString nombre = u'-' + letra.toString();
            if (!opcion) {
                // A second '-' ("-h--lugar") or a first '=' ("-=x") is no
                // option's letter: what the user wrote is named whole.
                if (letra == u"-")
                    return desconocida(grupo) + vease;
                if (letra == u"=")
                    return desconocida(argumento) + vease;
                // A letter alone in its group, as in "-x" or "-x=3", needs no context; in "-hx"
                // the message names «-x» and then the group «-hx».
                if (grupo.size() == 1 + letra.size())
                    return desconocida(nombre) + vease;
                return desconocida(nombre) + QStringLiteral(" en ") + cita(grupo) + vease;
            }
            i += letra.size();
            const bool conIgual = i < argumento.size() && argumento[i] == u'=';
            if (!opcion->valueName().isEmpty()) {
                // Whatever follows the letter in the same argument is its value: "-ohoja.md"
                // leaves i at 2 of 9, and the break keeps "hoja.md" from being read as letters.
                // Only when nothing follows is the value in the next argument, which is then
                // skipped.
                if (i == argumento.size()) {
                    if (ultimo)
                        return faltaValor(nombre) + vease;
                    ++k;
                }
                break;
            }
            if (conIgual)
                return sinValor(nombre) + vease;
        }
    }
    // Reached when this reading finds no culprit, so that a refusal by the parser still gets a
    // reason.
    return QStringLiteral("las opciones no se entienden") + vease;
}

bool LineaOrdenes::activa(const QCommandLineOption &opcion) const
{
    return m_parser.isSet(opcion);
}

QString LineaOrdenes::valor(const QCommandLineOption &opcion) const
{
    return m_parser.value(opcion);
}

QStringList LineaOrdenes::argumentos() const
{
    return m_parser.positionalArguments();
}

// Empty when no folder was given, as value() allows an index past the end.
QString LineaOrdenes::carpetaDada() const
{
    return argumentos().value(0);
}

QString LineaOrdenes::motivoCarpeta() const
{
    // Asks for the arguments and not for carpetaDada(), so an argument that is itself empty is
    // still checked, while a missing one is no error.
    if (argumentos().isEmpty())
        return {};
    const QString carpeta = carpetaDada();
    const QFileInfo info(carpeta);
    if (!info.exists())
        return QStringLiteral("no existe la carpeta %1").arg(cita(carpeta));
    if (info.isFile())
        return QStringLiteral("%1 es un fichero, no una carpeta").arg(cita(carpeta));
    // What exists but is neither a file nor a folder, such as a device, ends here.
    if (!info.isDir())
        return QStringLiteral("%1 no es una carpeta").arg(cita(carpeta));
    return {};
}

QString LineaOrdenes::ayuda() const
{
    // The descriptions stand in one column, two blanks right of the longest name.
    qsizetype ancho = 0;
    for (const QCommandLineOption &opcion : m_opciones)
        ancho = std::max(ancho, nombresDe(opcion).size() + 1);
    for (const Argumento &argumento : m_argumentos)
        ancho = std::max(ancho, argumento.nombre.size() + 1);

    QString uso = QStringLiteral("Uso: %1 [opciones]").arg(m_programa);
    for (const Argumento &argumento : m_argumentos)
        uso += u' ' + argumento.sintaxis;
    QString texto = uso + u'\n';
    if (!m_descripcion.isEmpty())
        texto += ajusta(m_descripcion, anchoAyuda).join(u'\n') + u'\n';
    texto += QStringLiteral("\nOpciones:\n");
    for (const QCommandLineOption &opcion : m_opciones)
        texto += entrada(nombresDe(opcion), opcion.description(), ancho);
    if (!m_argumentos.isEmpty()) {
        texto += QStringLiteral("\nArgumentos:\n");
        for (const Argumento &argumento : m_argumentos)
            texto += entrada(argumento.nombre, argumento.descripcion, ancho);
    }
    return texto;
}

QString LineaOrdenes::version() const
{
    // The literals are joined at compile time, so FERIVO_VERSION must be defined as a string
    // literal.
    return m_programa + QStringLiteral(" " FERIVO_VERSION "\n");
}

QString LineaOrdenes::error(const QString &motivo) const
{
    return lineaDeError(m_programa, motivo);
}

void LineaOrdenes::dice(const QString &motivo) const
{
    escribeError(error(motivo));
}

void LineaOrdenes::dice(const QString &programa, const QString &motivo)
{
    escribeError(lineaDeError(programa, motivo));
}

// Gives estado back unchanged, so a caller can report and return in one statement.
int LineaOrdenes::falla(const QString &motivo, int estado) const
{
    dice(motivo);
    return estado;
}

// Each spelling is an entry of its own, in the order of declaration and without the values' names.
QStringList LineaOrdenes::nombresOpciones() const
{
    QStringList nombres;
    for (const QCommandLineOption &opcion : m_opciones) {
        for (const QString &nombre : opcion.names())
            nombres << conGuiones(nombre);
    }
    return nombres;
}

// Uses no member: the program's name for a failure message travels in lectura. An empty result
// means go on; a number is the exit status.
std::optional<int> LineaOrdenes::responde(const Lectura &lectura)
{
    switch (lectura.accion) {
    case Accion::Seguir:
        return std::nullopt;
    case Accion::Ayuda:
    case Accion::Version: {
        // A full disk or a closed stdout shows only when the buffer is written.
        const bool escrita = std::fputs(lectura.texto.toLocal8Bit().constData(), stdout) >= 0
                             && std::fflush(stdout) == 0 && !std::ferror(stdout);
        if (escrita)
            return 0;
        const QString que = lectura.accion == Accion::Ayuda ? QStringLiteral("la ayuda") : QStringLiteral("la versión");
        // Goes to stderr, since stdout is what has just failed.
        dice(lectura.programa, QStringLiteral("no se puede escribir %1 en la salida estándar").arg(que));
        return salidaOrdenErronea;
    }
    case Accion::Error:
        // lee() has already put the program's name and the escapes into this text; only the line
        // break is missing.
        escribeError(lectura.texto);
        return salidaOrdenErronea;
    }
    return salidaOrdenErronea;
}
