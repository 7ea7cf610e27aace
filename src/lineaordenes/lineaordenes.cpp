#include "lineaordenes.h"

#include <algorithm>
#include <cstdio>

namespace {

// An option's name as it is written: "-h", "--help".
QString conGuiones(const QString &nombre)
{
    return QString(nombre.size() == 1 ? 1 : 2, u'-') + nombre;
}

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

// One entry of the help: the names, then the description in a column of its
// own, line by line.
QString entrada(const QString &nombres, const QString &descripcion, qsizetype ancho)
{
    const QString sangria(2, u' ');
    QString texto = sangria + nombres.leftJustified(ancho) + u' ';
    texto += descripcion.split(u'\n').join(u'\n' + QString(sangria.size() + ancho + 1, u' '));
    return texto + u'\n';
}

} // namespace

LineaOrdenes::LineaOrdenes(const QString &programa, const QString &descripcion)
    : m_programa(programa), m_descripcion(descripcion)
{
    opcion({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Muestra esta ayuda y termina."));
    opcion({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Muestra la versión y termina."));
}

QCommandLineOption LineaOrdenes::opcion(const QStringList &nombres, const QString &descripcion, const QString &valor)
{
    QCommandLineOption opcion(nombres, descripcion, valor);
    m_opciones << opcion;
    m_parser.addOption(opcion);
    return opcion;
}

void LineaOrdenes::argumento(const QString &nombre, const QString &descripcion, const QString &sintaxis)
{
    m_argumentos.append({nombre, descripcion, sintaxis.isEmpty() ? nombre : sintaxis});
    m_parser.addPositionalArgument(nombre, descripcion, sintaxis);
}

LineaOrdenes::Lectura LineaOrdenes::lee(const QStringList &argumentos)
{
    if (!m_parser.parse(argumentos))
        return {Accion::Error, error(motivoDelFallo(argumentos))};
    if (m_parser.isSet(m_opciones[0]))
        return {Accion::Ayuda, ayuda()};
    if (m_parser.isSet(m_opciones[1]))
        return {Accion::Version, version()};
    return {};
}

QString LineaOrdenes::motivoDelFallo(const QStringList &argumentos) const
{
    const QString vease = QStringLiteral(" (véase «%1 --help»)").arg(m_programa);
    const QStringList desconocidas = m_parser.unknownOptionNames();
    if (!desconocidas.isEmpty()) {
        // Written as the user wrote it: "--x" stays "--x".
        const QString nombre = desconocidas.constFirst();
        const QString largo = QStringLiteral("--") + nombre;
        const bool conDos = std::any_of(argumentos.begin(), argumentos.end(),
                                        [&](const QString &a) { return a == largo || a.startsWith(largo + u'='); });
        return QStringLiteral("opción desconocida «%1»").arg(conDos ? largo : conGuiones(nombre)) + vease;
    }
    // The parser failed on a value: one given to an option that takes none,
    // or one missing at the end.
    for (const QString &argumento : argumentos.sliced(std::min<qsizetype>(1, argumentos.size()))) {
        if (argumento == u"--")
            break;
        if (!argumento.startsWith(u'-'))
            continue;
        const QString nombre = argumento.sliced(argumento.startsWith(u"--") ? 2 : 1).section(u'=', 0, 0);
        for (const QCommandLineOption &opcion : m_opciones) {
            if (!opcion.names().contains(nombre))
                continue;
            if (opcion.valueName().isEmpty())
                return QStringLiteral("la opción «%1» no lleva valor").arg(conGuiones(nombre)) + vease;
            if (!argumento.contains(u'=') && argumento == argumentos.constLast())
                return QStringLiteral("falta el valor de la opción «%1»").arg(conGuiones(nombre)) + vease;
        }
    }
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
        texto += m_descripcion + u'\n';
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
    return m_programa + QStringLiteral(" " FERIVO_VERSION "\n");
}

QString LineaOrdenes::error(const QString &motivo) const
{
    return m_programa + QStringLiteral(": ") + motivo;
}

QStringList LineaOrdenes::nombresOpciones() const
{
    QStringList nombres;
    for (const QCommandLineOption &opcion : m_opciones) {
        for (const QString &nombre : opcion.names())
            nombres << conGuiones(nombre);
    }
    return nombres;
}

std::optional<int> LineaOrdenes::responde(const Lectura &lectura)
{
    switch (lectura.accion) {
    case Accion::Seguir:
        return std::nullopt;
    case Accion::Ayuda:
    case Accion::Version:
        std::fputs(lectura.texto.toLocal8Bit().constData(), stdout);
        return 0;
    case Accion::Error:
        std::fputs((lectura.texto + u'\n').toLocal8Bit().constData(), stderr);
        return salidaOrdenErronea;
    }
    return salidaOrdenErronea;
}
