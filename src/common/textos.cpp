/*
 * Converts between text and numbers without regard to the locale, folds text for comparison and
 * words C library error numbers in Spanish. Reading checks the whole syntax by hand before
 * from_chars converts; numero and numeroDePrecio rest on leeNumero, esEntero on leeEntero. Writing
 * takes the digits from to_chars and rounds them as text in textoFijo, which both price writers
 * use. The functions can be called in any order: the one thing kept between calls is the folding
 * table of pliegaTexto, built on first use.
 */
#include "textos.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>

namespace {

// ASCII digits alone: QChar::isDigit also accepts the digits of other scripts, which toLatin1
// could not carry to from_chars.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The index of the first character that is not a space, or text.size() when there is none, so
// callers test the bound before they read. A tab does not count as a blank.
qsizetype skipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return i;
}

} // namespace

std::optional<Real> leeNumero(QStringView text)
{
    qsizetype i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype numberStart = i;
    // Digits on both sides of the point count together, so "5." and ".5" pass, while "." and a
    // lone sign are refused below.
    qsizetype digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            ++digits;
        else if (text[i] == u'.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return std::nullopt;
    // An exponent needs a digit of its own: "1e5" and "1e+5" go on, "1e" and "1e+" give nullopt
    // instead of being read as 1.
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    // The syntax is checked: only ASCII remains, which from_chars converts
    // exactly (it takes no sign of '+', so the sign is applied here).
    const QByteArray ascii = text.sliced(numberStart).toLatin1();
    long double value = 0.0L;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    // value is still a magnitude here, so the two bounds serve negative numbers too. Zero is
    // exempt from them, so "0" and "-0.00" convert.
    if (value != 0.0L && (value > Real::max() || value < Real::min()))
        return std::nullopt;
    return Real(negative ? -value : value);
}

Real numero(QStringView text)
{
    return leeNumero(text).value_or(Real());
}

std::optional<int> leeEntero(QStringView text)
{
    qsizetype i = skipBlanks(text);
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i == digitsStart || i != text.size())
        return std::nullopt;
    // The minus stays with the digits, so "-2147483648" fits a 32-bit int although 2147483648 does
    // not; from_chars takes a "-" but no "+", hence the step over it. The check above leaves at
    // least one digit, so *first is within the text.
    QByteArray ascii = text.sliced(skipBlanks(text)).toLatin1();
    const char *first = ascii.data();
    if (*first == '+')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

bool esEntero(QStringView text)
{
    return leeEntero(text).has_value();
}

Real numeroDePrecio(QStringView priceText)
{
    if (priceText.isEmpty())
        return Real();
    // The search starts at the second character, so that one leading blank does not end the
    // number: in " 12 mo" the blank found is at 3, and " 12" gives 12.
    const qsizetype blank = priceText.indexOf(u' ', 1);
    return numero(blank < 0 ? priceText : priceText.first(blank));
}

// Cuts the decimal expansion of the magnitude after the wanted decimals and carries the rounding
// into the digits kept. decimals must lie between 0 and 199, because the digit after the last one
// kept is read from the 200 written. A value that is not finite gives "0".
QString textoFijo(long double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // The exact decimal expansion of the binary value: a long double between
    // 2^-16445 and 2^16384 needs at most this many digits after the point, but
    // every value the program writes comes from a Real, far inside that.
    constexpr int exactDigits = 200;
    std::array<char, 4096> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed, exactDigits);
    if (result.ec != std::errc())
        return QStringLiteral("0");
    QByteArray digits(buffer.data(), result.ptr - buffer.data());
    const qsizetype point = digits.indexOf('.');
    // The first dropped digit decides. For 12.5 and 0 decimals it is the "5"; the cut takes the
    // point as well and leaves "12", which becomes "13".
    const bool roundUp = digits.at(point + 1 + decimals) >= '5';
    digits.truncate(decimals > 0 ? point + 1 + decimals : point);

    if (roundUp) {
        // The carry runs leftwards over the point and turns each 9 it meets into 0. In 99.5 with 0
        // decimals "99" becomes "00", i ends at -1 and the "1" put in front gives "100".
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '.')
                continue;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0)
            digits.prepend('1');
    }
    // Judged on the rounded digits, not on value: -0.25 with 0 decimals leaves "0", which gets no
    // "-".
    const bool zero = digits.count('0') + digits.count('.') == digits.size();
    if (value < 0 && !zero)
        digits.prepend('-');
    return QString::fromLatin1(digits);
}

QString textoPrecio(Real value)
{
    return textoFijo(value, 4) + QStringLiteral(" mo");
}

QString textoPrecioEntero(Real value)
{
    return textoFijo(value, 0) + QStringLiteral(" mo");
}

QString cuenta(qsizetype n, Miles miles)
{
    QString texto = QString::number(n);
    if (miles == Miles::sinAgrupar)
        return texto;
    // No point goes at or before this position, so -123 does not become "-.123".
    const qsizetype primera = n < 0 ? 1 : 0;
    // From the right, so an insertion does not shift the places still to come: "1234567" gets a
    // point at 4, then at 1, and ends as "1.234.567".
    for (qsizetype i = texto.size() - 3; i > primera; i -= 3)
        texto.insert(i, u'.');
    return texto;
}

QString cuenta(qsizetype n, QStringView singular, QStringView plural, Miles miles)
{
    return cuenta(n, miles) + u' ' + (n == 1 ? singular : plural).toString();
}

QString cuentaAvisos(qsizetype n, Miles miles)
{
    return cuenta(n, u"aviso", u"avisos", miles);
}

QString pliegaTexto(QStringView texto)
{
    // Latin-1 holds no combining marks, so a text of it folds as its
    // characters do one by one, each through a table made once: the folded
    // character, or 0 where the fold is not one character. Any other text is
    // decomposed and folded whole.
    static const std::array<char16_t, 256> plegados = [] {
        std::array<char16_t, 256> tabla{};
        for (size_t i = 0; i < tabla.size(); ++i) {
            const QChar c{char16_t(i)};
            // For "É", NFD gives "E" and a combining acute; the mark is dropped and the fold
            // leaves "e".
            const QString plegado = QString(c).normalized(QString::NormalizationForm_D);
            QString sinMarca;
            for (QChar d : plegado) {
                if (d.category() != QChar::Mark_NonSpacing)
                    sinMarca.append(d);
            }
            sinMarca = sinMarca.toCaseFolded();
            // A NUL folds to 0 itself, so a text that holds one takes the slow path below.
            tabla[i] = sinMarca.size() == 1 ? sinMarca[0].unicode() : char16_t(0);
        }
        return tabla;
    }();
    QString rapido(texto.size(), Qt::Uninitialized);
    QChar *escrito = rapido.data();
    qsizetype i = 0;
    for (; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // The bound is tested first because c indexes the table. One character that fails here
        // discards the fast result, and the text is folded whole from its start.
        if (c > 255 || !plegados[c])
            break;
        escrito[i] = QChar(plegados[c]);
    }
    if (i == texto.size())
        return rapido;

    const QString descompuesto = texto.toString().normalized(QString::NormalizationForm_D);
    QString sinMarcas;
    sinMarcas.reserve(descompuesto.size());
    for (QChar c : descompuesto) {
        if (c.category() != QChar::Mark_NonSpacing)
            sinMarcas.append(c);
    }
    return sinMarcas.toCaseFolded();
}

// Each case needs a distinct number: on Linux EWOULDBLOCK is EAGAIN and ENOTSUP is EOPNOTSUPP, so
// adding either would repeat a label and not compile.
QString motivoSistema(int numero)
{
    // The numbers a file's reading or writing can meet; the platform's own
    // texts (strerror) are English.
    switch (numero) {
    case 0:
        return QStringLiteral("error desconocido");
    case ENOENT:
        return QStringLiteral("no existe el fichero o la carpeta");
    case EACCES:
        return QStringLiteral("no hay permiso");
    case EPERM:
        return QStringLiteral("la operación no está permitida");
    case ENOSPC:
        return QStringLiteral("no queda espacio en el disco");
    case EDQUOT:
        return QStringLiteral("se ha agotado la cuota de disco");
    case EFBIG:
        return QStringLiteral("el fichero pasa del tamaño máximo permitido");
    case EROFS:
        return QStringLiteral("el sistema de ficheros es de solo lectura");
    case EIO:
        return QStringLiteral("error de entrada/salida");
    case EISDIR:
        return QStringLiteral("es una carpeta");
    case ENOTDIR:
        return QStringLiteral("una parte de la ruta no es una carpeta");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre es demasiado largo");
    case ELOOP:
        return QStringLiteral("hay demasiados enlaces simbólicos en la ruta");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("hay demasiados ficheros abiertos");
    case ENOMEM:
        return QStringLiteral("no queda memoria");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("está en uso");
    case EEXIST:
        return QStringLiteral("ya existe");
    case EXDEV:
        return QStringLiteral("está en otro sistema de ficheros");
    case EINVAL:
        return QStringLiteral("la operación no es válida");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("no existe el dispositivo");
    case EAGAIN:
        return QStringLiteral("no está disponible por ahora");
    case EINTR:
        return QStringLiteral("la operación se interrumpió");
    case EPIPE:
        return QStringLiteral("la tubería está cerrada");
    case EBADF:
        return QStringLiteral("el descriptor de fichero no es válido");
    case ENOTEMPTY:
        return QStringLiteral("la carpeta no está vacía");
    case EOPNOTSUPP:
        return QStringLiteral("el sistema de ficheros no lo admite");
    default:
        return QStringLiteral("error del sistema n.º %1").arg(numero);
    }
}
