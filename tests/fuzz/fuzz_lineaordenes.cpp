// libFuzzer target over the command-line library: random arguments go through
// a program's LineaOrdenes, and every promise of lineaordenes.h is checked:
// no crash, an error is one line that names what is wrong, the help keeps
// within 80 columns, and the exit status is 0 or salidaOrdenErronea.
//
// The first byte b chooses how the rest is read:
//   b % 2      where stdout goes: 0, /dev/null; 1, /dev/full (every write fails);
//   b / 2 % 2  the arguments' encoding: 0, UTF-8, each ended by a NUL byte;
//              1, UTF-16 little-endian (lone surrogates and all), each ended
//              by a U+0000.
#include "lineaordenes.h"

#include <QChar>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t largoMaximo = 4096;

[[noreturn]] void falla(const char *promesa, const QString &texto = {})
{
    std::fprintf(stderr, "fuzz_lineaordenes: broken promise: %s\n%s\n", promesa, qUtf8Printable(texto));
    std::abort();
}

void comprueba(bool cierto, const char *promesa, const QString &texto = {})
{
    if (!cierto)
        falla(promesa, texto);
}

// Whether texto is one line a terminal shows as it is: no control, line or
// paragraph separator, invisible format character or lone surrogate.
bool unaLinea(const QString &texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char32_t c = texto[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texto[i], texto[i + 1]);
            ++i;
        }
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Surrogate:
            return false;
        default:
            break;
        }
    }
    return true;
}

QStringList argumentosDe(const std::uint8_t *data, std::size_t size, bool utf16)
{
    QStringList argumentos{QStringLiteral("ferivo-ejemplo")};
    QString actual;
    bool abierto = false;
    const std::size_t paso = utf16 ? 2 : 1;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i + paso <= size; i += paso) {
        const char16_t c = utf16 ? char16_t(data[i] | data[i + 1] << 8) : char16_t(data[i]);
        if (c == 0) {
            argumentos << (utf16 ? actual
                                 : QString::fromUtf8(reinterpret_cast<const char *>(data + inicio),
                                                     qsizetype(i - inicio)));
            actual.clear();
            abierto = false;
            inicio = i + 1;
            continue;
        }
        actual += QChar(c);
        abierto = true;
    }
    if (abierto)
        argumentos << (utf16 ? actual
                             : QString::fromUtf8(reinterpret_cast<const char *>(data + inicio),
                                                 qsizetype(size - inicio)));
    return argumentos;
}

// responde() with stdout on destino and stderr on /dev/null, as a program
// would call it.
std::optional<int> responde(const LineaOrdenes::Lectura &lectura, bool lleno)
{
    static const int nulo = open("/dev/null", O_WRONLY);
    static const int completo = open("/dev/full", O_WRONLY);
    static const int salida = dup(STDOUT_FILENO);
    static const int errores = dup(STDERR_FILENO);
    comprueba(nulo >= 0 && completo >= 0 && salida >= 0 && errores >= 0, "/dev/null and /dev/full open");
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(lleno ? completo : nulo, STDOUT_FILENO);
    dup2(nulo, STDERR_FILENO);
    std::clearerr(stdout);
    const std::optional<int> estado = LineaOrdenes::responde(lectura);
    std::fflush(stdout);
    std::fflush(stderr);
    std::clearerr(stdout);
    dup2(salida, STDOUT_FILENO);
    dup2(errores, STDERR_FILENO);
    return estado;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || size > largoMaximo + 1)
        return -1;
    const bool lleno = data[0] % 2 == 1;
    const QStringList argumentos = argumentosDe(data + 1, size - 1, data[0] / 2 % 2 == 1);

    // Every kind of declaration: without a value, with one, long only, short
    // only, and an argument.
    LineaOrdenes linea(QStringLiteral("ferivo-ejemplo"), QStringLiteral("Hace lo que hace."));
    const QCommandLineOption rapido =
        linea.opcion({QStringLiteral("r"), QStringLiteral("rapido")}, QStringLiteral("Deprisa."));
    const QCommandLineOption salida = linea.opcion({QStringLiteral("o"), QStringLiteral("salida")},
                                                   QStringLiteral("Escribe en FICHERO."), QStringLiteral("FICHERO"));
    linea.opcion({QStringLiteral("lugar")}, QStringLiteral("Dónde."), QStringLiteral("LUGAR"));
    linea.opcion({QStringLiteral("n")}, QStringLiteral("Nada."));
    linea.carpeta(QStringLiteral("La carpeta."));

    const LineaOrdenes::Lectura lectura = linea.lee(argumentos);
    comprueba(lectura.programa == u"ferivo-ejemplo", "the reading names its program");
    switch (lectura.accion) {
    case LineaOrdenes::Accion::Seguir:
        linea.activa(rapido);
        linea.valor(salida);
        comprueba(linea.argumentos().size() < argumentos.size(), "the positional arguments are among the arguments");
        comprueba(linea.argumentos().size() <= 1, "one folder at most");
        comprueba(unaLinea(linea.motivoCarpeta()), "a folder's reason is one line", linea.motivoCarpeta());
        for (const QString &a : linea.argumentos())
            comprueba(argumentos.contains(a), "the positional arguments are among the arguments", a);
        break;
    case LineaOrdenes::Accion::Ayuda:
        for (const QString &l : lectura.texto.split(u'\n'))
            comprueba(l.toUcs4().size() <= 80, "the help keeps within 80 columns", l);
        break;
    case LineaOrdenes::Accion::Version:
        comprueba(lectura.texto == linea.version(), "the version line");
        break;
    case LineaOrdenes::Accion::Error:
        comprueba(unaLinea(lectura.texto), "an error is one line", lectura.texto);
        comprueba(lectura.texto == QStringLiteral("ferivo-ejemplo: ") + lectura.motivo, "an error names the program",
                  lectura.texto);
        comprueba(lectura.motivo.endsWith(u" (véase «ferivo-ejemplo --help»)")
                      || lectura.motivo.startsWith(u"sobra el argumento "),
                  "an error names the program's help, or the folder too many", lectura.texto);
        comprueba(!lectura.texto.contains(u"no se entienden"), "an error says what is wrong", lectura.texto);
        break;
    }
    for (const QString &a : argumentos)
        comprueba(unaLinea(cita(a)), "a quotation is one line", cita(a));

    const std::optional<int> estado = responde(lectura, lleno);
    switch (lectura.accion) {
    case LineaOrdenes::Accion::Seguir:
        comprueba(!estado, "no exit status to go on");
        break;
    case LineaOrdenes::Accion::Ayuda:
    case LineaOrdenes::Accion::Version:
        comprueba(estado == (lleno ? salidaOrdenErronea : 0), "a help is 0, or salidaOrdenErronea where it fails");
        break;
    case LineaOrdenes::Accion::Error:
        comprueba(estado == salidaOrdenErronea, "an error is salidaOrdenErronea");
        break;
    }
    return 0;
}
