#include "precios.h"

#include "catalogohoja.h"
#include "hojatienda.h"
#include "impresa.h"
#include "lineaordenes.h"
#include "secciones.h"
#include "surtido.h"
#include "texto.h"
#include "textos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>

#include <unistd.h>

namespace {

enum class Formato { markdown, html, pdf };

const QString programa = QStringLiteral("ferivo-precios");

// A value of an option as its table spells it, case and accents aside
// ("Ciudad", "A4"); nullopt when it is none.
template <typename Tabla>
auto busca(const Tabla &tabla, const QString &valor) -> std::optional<std::decay_t<decltype(std::begin(tabla)->second)>>
{
    const QString buscado = pliegaTexto(valor);
    for (const auto &[nombre, dato] : tabla) {
        if (pliegaTexto(nombre) == buscado)
            return dato;
    }
    return std::nullopt;
}

template <typename Tabla>
QStringList nombres(const Tabla &tabla)
{
    QStringList lista;
    for (const auto &entrada : tabla)
        lista << QStringView(entrada.first).toString();
    return lista;
}

// "a, b o c"
QString enumera(const QStringList &valores, const QString &y = QStringLiteral(" o "))
{
    if (valores.size() < 2)
        return valores.join(QString());
    return valores.first(valores.size() - 1).join(QStringLiteral(", ")) + y + valores.last();
}

enum class Lugares { granja, pueblo, ciudad, todos };

const std::pair<QStringView, Lugares> lugares[] = {
    {u"granja", Lugares::granja},
    {u"pueblo", Lugares::pueblo},
    {u"ciudad", Lugares::ciudad},
    {u"todos", Lugares::todos},
};
// The families by their tabs' names, in the tabs' order: "accesorios" … "transportes".
const auto familias = [] {
    std::array<std::pair<QString, Familia>, numeroFamilias> tabla;
    for (std::size_t i = 0; i < tabla.size(); ++i)
        tabla[i] = {pestanaFamilia(familiasEnPestanas[i]).toLower(), familiasEnPestanas[i]};
    return tabla;
}();
const std::pair<QStringView, Papel> papeles[] = {{u"a4", Papel::a4}, {u"carta", Papel::carta}};
const std::pair<QStringView, Formato> formatos[] = {
    {u".pdf", Formato::pdf}, {u".html", Formato::html}, {u".md", Formato::markdown}};

QList<Lugar> lugaresDe(Lugares l)
{
    switch (l) {
    case Lugares::granja:
        return {Lugar::granja};
    case Lugares::pueblo:
        return {Lugar::pueblo};
    case Lugares::ciudad:
        break;
    case Lugares::todos:
        return todosLosLugares();
    }
    return {Lugar::ciudad};
}

std::optional<Formato> formatoDe(const QString &fichero)
{
    const QString sufijo = QFileInfo(fichero).suffix().toLower();
    return sufijo.isEmpty() ? std::nullopt : busca(formatos, QLatin1Char('.') + sufijo);
}

// Why a file cannot be written where it should stand; motivo, the system's
// reason, when nothing more telling is found.
QString porQueNoSeEscribe(const QString &fichero, const QString &motivo)
{
    const QFileInfo info(fichero);
    const QFileInfo carpeta(info.absolutePath());
    if (!carpeta.exists())
        return QStringLiteral("no existe la carpeta %1").arg(cita(QDir::toNativeSeparators(info.path())));
    if (!carpeta.isDir())
        return QStringLiteral("%1 no es una carpeta").arg(cita(QDir::toNativeSeparators(info.path())));
    if (!carpeta.isWritable() || (info.exists() && !info.isWritable()))
        return QStringLiteral("no hay permiso para escribir en la carpeta ni en el fichero");
    return motivo;
}

namespace fs = std::filesystem;

fs::path rutaSistema(const QString &ruta)
{
    return fs::path(QFile::encodeName(ruta).toStdString());
}

// What a name of the file system that is not a regular file is, as "es …"
// completes it.
QString queEs(fs::file_type tipo)
{
    switch (tipo) {
    case fs::file_type::directory:
        return QStringLiteral("una carpeta");
    case fs::file_type::character:
    case fs::file_type::block:
        return QStringLiteral("un dispositivo");
    case fs::file_type::fifo:
        return QStringLiteral("una tubería con nombre (FIFO)");
    case fs::file_type::socket:
        return QStringLiteral("un socket");
    default:
        return QStringLiteral("algo que no es un fichero");
    }
}

// Where the sheet named salida is written: salida itself when it is a regular
// file or a name not taken yet, the regular file it leads to when it is a
// symbolic link (the link stays). Anything else, a link that leads nowhere
// among them, is never written: motivo then says what it is. Only the names
// are looked at; nothing is opened.
std::optional<QString> destinoDe(const QString &salida, QString &motivo)
{
    std::error_code fallo;
    const fs::file_status propio = fs::symlink_status(rutaSistema(salida), fallo);
    switch (propio.type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular:
        return salida;
    case fs::file_type::none:
        motivo = motivoSistema(fallo.value());
        return std::nullopt;
    case fs::file_type::symlink:
        break;
    default:
        motivo = QStringLiteral("es ") + queEs(propio.type());
        return std::nullopt;
    }
    const QFileInfo enlace(salida);
    const fs::file_status final = fs::status(rutaSistema(salida), fallo);
    if (final.type() == fs::file_type::regular)
        return enlace.canonicalFilePath();
    const QString destino = QDir::toNativeSeparators(enlace.symLinkTarget());
    if (final.type() == fs::file_type::not_found)
        motivo = QStringLiteral("es un enlace a %1, que no existe").arg(cita(destino));
    else if (final.type() == fs::file_type::none)
        motivo = QStringLiteral("es un enlace a %1: %2").arg(cita(destino), motivoSistema(fallo.value()));
    else
        motivo = QStringLiteral("es un enlace a %1, que es %2").arg(cita(destino), queEs(final.type()));
    return std::nullopt;
}

// A file written through a device that checks every byte of it: the sheet's
// writers (the PDF's too, which looks at no write's result) write here, a
// block at a time goes on to the file, and the first write that fails, or
// falls short, is kept with the system's reason. Nothing is written after it.
class Vigilada : public QIODevice
{
public:
    // destino: open for writing, unbuffered, so that each write reaches the
    // system at once and its errno is the write's own.
    explicit Vigilada(QFileDevice &destino) : m_destino(destino) { open(QIODevice::WriteOnly); }

    bool isSequential() const override { return true; }

    // Writes what is still held; false when this or any write before failed.
    // alDisco: and makes sure it is on the disk, since a file system may only
    // find out then that a write failed.
    bool termina(bool alDisco)
    {
        vuelca(m_bloque.constData(), m_bloque.size());
        m_bloque.resize(0);
        if (alDisco && !m_fallo && ::fsync(m_destino.handle()) != 0 && errno != EINVAL)
            falla(errno);
        return !m_fallo;
    }
    QString motivo() const { return motivoSistema(m_errno); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *datos, qint64 largo) override
    {
        if (m_fallo)
            return -1;
        if (m_bloque.isEmpty() && largo >= bloque) {
            vuelca(datos, largo);
        } else {
            m_bloque.append(datos, largo);
            if (m_bloque.size() >= bloque) {
                vuelca(m_bloque.constData(), m_bloque.size());
                m_bloque.resize(0);
            }
        }
        return m_fallo ? -1 : largo;
    }

private:
    static constexpr qsizetype bloque = 1 << 20;

    void falla(int numero)
    {
        m_fallo = true;
        m_errno = numero;
    }

    // Writes the bytes whole: a short write is followed by one for the rest,
    // which tells why the first fell short.
    void vuelca(const char *datos, qint64 largo)
    {
        while (!m_fallo && largo > 0) {
            errno = 0;
            const qint64 escritos = m_destino.write(datos, largo);
            if (escritos <= 0) {
                falla(errno != 0 ? errno : EIO);
            } else {
                datos += escritos;
                largo -= escritos;
            }
        }
    }

    QFileDevice &m_destino;
    QByteArray m_bloque;
    bool m_fallo = false;
    int m_errno = 0;
};

void escribe(const Hoja &hoja, Formato formato, Papel papel, QIODevice &destino)
{
    switch (formato) {
    case Formato::pdf:
        escribePdf(hoja, papel, destino);
        break;
    case Formato::markdown:
        escribeMarkdown(hoja, destino);
        break;
    case Formato::html:
        destino.write(hojaHtml(hoja).toUtf8());
        break;
    }
}

// A text on one line, for the subtitle: each run of blanks and control
// characters (line breaks among them) one space, none at the ends.
QString unaLinea(const QString &texto)
{
    QString linea = texto;
    for (QChar &c : linea) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return linea.simplified();
}

// The exit status when --estricto stops the sheet for findings.
constexpr int salidaConAvisos = 1;

// The most a stock number may be: the "Tiendas" window's.
constexpr int mayorExistencias = 999999;

// The shops of the folder's tiendas.eng, or why they cannot be read.
struct TiendasCarpeta
{
    LecturaTiendas lectura;
    QString error; // "«tiendas.eng»: no se encuentra el fichero"
};

TiendasCarpeta leeTiendasDe(const QString &carpeta)
{
    TiendasCarpeta t;
    const QString ruta = QDir::cleanPath(QDir(carpeta).filePath(nombreFicheroTiendas()));
    const LecturaFichero fichero = leeFichero(ruta);
    if (fichero.motivo.falla())
        t.error = QStringLiteral("%1: %2").arg(cita(ruta), textoMotivo(fichero.motivo));
    else
        t.lectura = leeTiendas(fichero.bytes);
    return t;
}

// "«A», «B» y «C»".
QString nombresTiendas(const QList<Tienda> &tiendas)
{
    QStringList nombres;
    for (const Tienda &t : tiendas)
        nombres << cita(t.nombre);
    return enumera(nombres, QStringLiteral(" y "));
}

} // namespace

int ejecutaPrecios(const QStringList &argumentos)
{
    LineaOrdenes ordenes(
        programa, QStringLiteral("Hace la hoja de precios de un catálogo de Ferivo para los jugadores: los\n"
                                 "artículos de cada lista, en el orden de las pestañas, con su precio en el\n"
                                 "lugar elegido, o la de una tienda de tiendas.eng, con lo que vende a sus\n"
                                 "precios.\n"
                                 "\n"
                                 "Termina con 0 si escribe la hoja, con 1 si --estricto la detiene por avisos del\n"
                                 "catálogo y con 2 si una opción no vale, un fichero del catálogo no se puede leer\n"
                                 "o la hoja no se puede escribir."));
    // In the order the help lists them.
    const QCommandLineOption opcionLugar =
        ordenes.opcion({QStringLiteral("lugar")},
                       QStringLiteral("Dónde valen los precios: granja, pueblo, ciudad (si no se\n"
                                      "da) o todos, con una columna de precio por lugar para los\n"
                                      "accesorios y los transportes."),
                       QStringLiteral("LUGAR"));
    const QCommandLineOption opcionFamilias =
        ordenes.opcion({QStringLiteral("familias")},
                       QStringLiteral("Las familias de la hoja, separadas por comas: accesorios,\n"
                                      "armas, armaduras, hierbas, transportes (si no se da, todas)."),
                       QStringLiteral("LISTA"));
    const QCommandLineOption opcionPapel =
        ordenes.opcion({QStringLiteral("papel")}, QStringLiteral("El papel del PDF: a4 (si no se da) o carta."),
                       QStringLiteral("PAPEL"));
    const QCommandLineOption opcionTitulo =
        ordenes.opcion({QStringLiteral("titulo")},
                       QStringLiteral("El subtítulo, bajo el título de la hoja (si no se da, el\n"
                                      "nombre de la carpeta del catálogo; vacío, ninguno)."),
                       QStringLiteral("TEXTO"));
    const QCommandLineOption opcionEstricto = ordenes.opcion(
        {QStringLiteral("estricto")},
        QStringLiteral("No hace la hoja si el catálogo tiene algo que\nferivo-comprobar avisaría (termina con 1)."));
    const QCommandLineOption opcionSalida =
        ordenes.opcion({QStringLiteral("o")},
                       QStringLiteral("Escribe la hoja en FICHERO, en el formato de su extensión:\n"
                                      ".pdf, .html o .md. Sin esta opción, escribe Markdown por la\n"
                                      "salida estándar."),
                       QStringLiteral("FICHERO"));
    const QCommandLineOption opcionTienda =
        ordenes.opcion({QStringLiteral("tienda")},
                       QStringLiteral("La hoja de una tienda de tiendas.eng: lo que vende, a sus\n"
                                      "precios y en su lugar (no lleva --lugar)."),
                       QStringLiteral("NOMBRE"));
    const QCommandLineOption opcionExistencias =
        ordenes.opcion({QStringLiteral("existencias")},
                       QStringLiteral("Con --tienda, si la tienda tiene existencias: las del número N\n"
                                      "de la ventana «Tiendas», de 1 (si no se da) a 999999."),
                       QStringLiteral("N"));
    ordenes.carpeta(QStringLiteral("La carpeta del catálogo (si no se da, la actual)."));
    if (const std::optional<int> fin = LineaOrdenes::responde(ordenes.lee(argumentos)))
        return *fin;

    // A shop has its place, and only a shop has a stock.
    const bool conTienda = ordenes.activa(opcionTienda);
    if (conTienda && ordenes.activa(opcionLugar))
        return ordenes.falla(QStringLiteral("--tienda no lleva --lugar: la tienda tiene su lugar"));
    if (!conTienda && ordenes.activa(opcionExistencias))
        return ordenes.falla(QStringLiteral("--existencias solo vale con --tienda"));
    quint32 numeroExistencias = 1;
    if (ordenes.activa(opcionExistencias)) {
        bool vale = false;
        const int n = ordenes.valor(opcionExistencias).trimmed().toInt(&vale);
        if (!vale || n < 1 || n > mayorExistencias)
            return ordenes.falla(QStringLiteral("el número de existencias %1 no vale; va de 1 a %2")
                                     .arg(cita(ordenes.valor(opcionExistencias)))
                                     .arg(mayorExistencias));
        numeroExistencias = quint32(n);
    }
    const auto lugar =
        busca(lugares, ordenes.activa(opcionLugar) ? ordenes.valor(opcionLugar) : QStringLiteral("ciudad"));
    if (!lugar)
        return ordenes.falla(QStringLiteral("el lugar %1 no existe; vale %2")
                                 .arg(cita(ordenes.valor(opcionLugar)), enumera(nombres(lugares))));
    QList<Familia> elegidas;
    if (ordenes.activa(opcionFamilias)) {
        for (const QString &nombre : ordenes.valor(opcionFamilias).split(QLatin1Char(','))) {
            const auto familia = busca(familias, nombre.trimmed());
            if (!familia)
                return ordenes.falla(QStringLiteral("la familia %1 no existe; valen %2, separadas por comas")
                                         .arg(cita(nombre), enumera(nombres(familias), QStringLiteral(" y "))));
            if (!elegidas.contains(*familia))
                elegidas << *familia;
        }
    } else {
        for (const auto &[nombre, familia] : familias)
            elegidas << familia;
    }
    const auto papel = busca(papeles, ordenes.activa(opcionPapel) ? ordenes.valor(opcionPapel) : QStringLiteral("a4"));
    if (!papel)
        return ordenes.falla(QStringLiteral("el papel %1 no existe; vale %2")
                                 .arg(cita(ordenes.valor(opcionPapel)), enumera(nombres(papeles))));
    const QString salida = ordenes.valor(opcionSalida);
    const auto formato = ordenes.activa(opcionSalida) ? formatoDe(salida) : Formato::markdown;
    if (!formato)
        return ordenes.falla(QStringLiteral("no se sabe en qué formato escribir %1; el nombre termina en %2")
                                 .arg(cita(salida), enumera(nombres(formatos))));

    if (const QString motivo = ordenes.motivoCarpeta(); !motivo.isEmpty())
        return ordenes.falla(motivo);
    const QString carpeta = ordenes.carpetaDada();
    const bool aFichero = ordenes.activa(opcionSalida);
    QString destino;
    if (aFichero) {
        QString motivo;
        const std::optional<QString> donde = destinoDe(salida, motivo);
        if (!donde)
            return ordenes.falla(QStringLiteral("no se puede escribir %1: %2").arg(cita(salida), motivo));
        destino = *donde;
    }
    // The output is made ready before the catalogue is read, so that a sheet
    // that cannot be written says so at once. A file is written whole or not
    // at all: the old one stays as it was until the new one is all on the
    // disk, and a temporary file that is not put in its place is removed.
    const bool habia = aFichero && QFileInfo::exists(destino);
    const auto noSeEscribe = [&](const QString &motivo) {
        if (!aFichero)
            return ordenes.falla(QStringLiteral("no se puede escribir en la salida estándar: %1").arg(motivo));
        QString texto = QStringLiteral("no se puede escribir %1: %2").arg(cita(salida), motivo);
        if (habia)
            texto += QStringLiteral("; el fichero queda como estaba");
        return ordenes.falla(texto);
    };
    QSaveFile fichero(destino);
    QFile estandar;
    errno = 0;
    if (!aFichero && !estandar.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return noSeEscribe(motivoSistema(errno));
    if (aFichero && !fichero.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return noSeEscribe(porQueNoSeEscribe(destino, motivoSistema(errno)));

    // A shop's stock is drawn from every family it carries, so all are read.
    CatalogoHoja catalogo;
    if (!catalogo.carga(carpeta,
                        conTienda ? QList<Familia>(familiasEnPestanas.begin(), familiasEnPestanas.end()) : elegidas))
        return ordenes.falla(catalogo.error() + QStringLiteral("; no se escribe la hoja"));
    TiendasCarpeta tiendas;
    const Tienda *tienda = nullptr;
    qsizetype avisosTiendas = 0;
    if (conTienda) {
        tiendas = leeTiendasDe(carpeta);
        if (!tiendas.error.isEmpty())
            return ordenes.falla(tiendas.error + QStringLiteral("; sin él no hay tiendas y no se escribe la hoja"));
        const QString nombre = ordenes.valor(opcionTienda);
        tienda = buscaTienda(tiendas.lectura.tiendas, nombre);
        if (!tienda && tiendas.lectura.tiendas.isEmpty())
            return ordenes.falla(
                QStringLiteral("no hay ninguna tienda %1: tiendas.eng no tiene ninguna").arg(cita(nombre)));
        if (!tienda)
            return ordenes.falla(QStringLiteral("no hay ninguna tienda %1; hay %2")
                                     .arg(cita(nombre), nombresTiendas(tiendas.lectura.tiendas)));
        QList<FuenteTienda> fuentes;
        for (const FuenteHoja &f : catalogo.fuentes())
            fuentes.append({f.familia, f.lista, f.lineas});
        avisosTiendas = revisaTiendas(tiendas.lectura, CatalogoTiendas(fuentes)).size();
    }
    if (const qsizetype n = catalogo.hallazgos() + avisosTiendas; n > 0) {
        if (ordenes.activa(opcionEstricto))
            return ordenes.falla(QStringLiteral("el catálogo tiene %1 (ferivo-comprobar los explica); con --estricto "
                                                "no se escribe la hoja")
                                     .arg(cuentaAvisos(n)),
                                 salidaConAvisos);
        ordenes.dice(QStringLiteral("aviso: el catálogo tiene %1; ferivo-comprobar los explica").arg(cuentaAvisos(n)));
    }

    // Under the title: the subtitle given, else the shop's place or the folder's name.
    QString subtitulo;
    if (ordenes.activa(opcionTitulo))
        subtitulo = unaLinea(ordenes.valor(opcionTitulo));
    else if (tienda)
        subtitulo = lugarHojaTienda(tienda->lugar);
    else
        subtitulo = QDir(QDir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta).absolutePath()).dirName();
    const Hoja hoja = tienda ? hazHojaTienda(catalogo.fuentes(), elegidas, *tienda, numeroExistencias, subtitulo)
                             : hazHoja(catalogo.fuentes(), lugaresDe(*lugar), subtitulo);
    Vigilada vigilada(aFichero ? static_cast<QFileDevice &>(fichero) : estandar);
    escribe(hoja, *formato, *papel, vigilada);
    if (!vigilada.termina(aFichero))
        return noSeEscribe(vigilada.motivo());
    errno = 0;
    if (aFichero && !fichero.commit())
        return noSeEscribe(porQueNoSeEscribe(destino, motivoSistema(errno)));
    return 0;
}
