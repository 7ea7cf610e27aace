#include "catalogo.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// The bytes of a file that its loader has read give their memory back to the
// system as the loader goes on: it never reads them again, and a large
// catalogue's files then do not stand whole in memory beside the articles
// made of them. Whole pages only, and a megabyte at least at a time.
class Soltador
{
public:
    explicit Soltador(QByteArray &bytes) : m_bytes(bytes) {}

    void operator()(qsizetype leidos)
    {
#ifdef Q_OS_LINUX
        static const auto pagina = quintptr(sysconf(_SC_PAGESIZE));
        // Only bytes of this file's own: a shared buffer is left alone.
        if (!m_bytes.isDetached())
            return;
        const auto inicio = quintptr(m_bytes.constData());
        const quintptr desde = (inicio + m_soltados + pagina - 1) / pagina * pagina;
        const quintptr hasta = (inicio + quintptr(leidos)) / pagina * pagina;
        if (hasta < desde + (1u << 20))
            return;
        if (madvise(reinterpret_cast<void *>(desde), hasta - desde, MADV_DONTNEED) == 0)
            m_soltados = qsizetype(hasta - inicio);
#else
        Q_UNUSED(leidos);
#endif
    }

private:
    QByteArray &m_bytes;
    qsizetype m_soltados = 0;
};

FamiliaCatalogo cargaFamilia(Familia familia, LecturaFichero &lectura)
{
    FamiliaCatalogo cargada;
    Soltador soltador(lectura.bytes);
    ResultadoCarga resultado =
        cargaLectura(familia, lectura, cargada.articulos, &cargada.hallazgos, std::ref(soltador));
    ordenaHallazgos(cargada.hallazgos);
    cargada.lineas = std::move(resultado.lineas);
    cargada.error = resultado.error;
    cargada.leida = true;
    return cargada;
}

} // namespace

qsizetype Catalogo::articulos() const
{
    qsizetype n = 0;
    for (const FamiliaCatalogo &f : familias)
        n += f.articulos.size();
    return n;
}

qsizetype Catalogo::avisos() const
{
    qsizetype n = 0;
    for (const FamiliaCatalogo &f : familias)
        n += f.hallazgos.size();
    return n;
}

QString Catalogo::ruta(Familia familia) const
{
    return QDir(carpeta).filePath(nombreFichero(familia));
}

namespace {

using Lecturas = std::array<LecturaFichero, 5>;

// One thread per family for the whole run, which takes its family's bytes
// apart at every load. Always the same thread: the C library keeps a heap
// per thread, and the memory that a family's old articles free is then the
// memory its new ones take, instead of staying with another thread's heap.
class Obreros
{
public:
    static Obreros &todos()
    {
        static Obreros obreros;
        return obreros;
    }

    // Runs the tasks given at once, each on its family's thread, and returns
    // when all are done.
    void ejecuta(const QList<std::pair<Familia, std::function<void()>>> &tareas)
    {
        std::unique_lock cerrojo(m_cerrojo);
        for (const auto &[familia, tarea] : tareas) {
            Obrero &obrero = m_obreros[std::size_t(familia)];
            if (!obrero.hilo.joinable())
                obrero.hilo = std::thread(&Obreros::trabaja, this, std::ref(obrero));
            obrero.tarea = tarea;
            ++m_pendientes;
        }
        m_hay.notify_all();
        m_hecho.wait(cerrojo, [this] { return m_pendientes == 0; });
    }

    ~Obreros()
    {
        {
            const std::lock_guard cerrojo(m_cerrojo);
            m_fin = true;
        }
        m_hay.notify_all();
        for (Obrero &obrero : m_obreros) {
            if (obrero.hilo.joinable())
                obrero.hilo.join();
        }
    }

private:
    struct Obrero
    {
        std::thread hilo;
        std::function<void()> tarea;
    };

    void trabaja(Obrero &obrero)
    {
        std::unique_lock cerrojo(m_cerrojo);
        for (;;) {
            m_hay.wait(cerrojo, [&] { return m_fin || obrero.tarea; });
            if (m_fin)
                return;
            const std::function<void()> tarea = std::exchange(obrero.tarea, {});
            cerrojo.unlock();
            tarea();
            cerrojo.lock();
            if (--m_pendientes == 0)
                m_hecho.notify_all();
        }
    }

    std::array<Obrero, 5> m_obreros;
    std::mutex m_cerrojo;
    std::condition_variable m_hay;
    std::condition_variable m_hecho;
    int m_pendientes = 0;
    bool m_fin = false;
};

// Takes apart the bytes read of the families given, at once, into the
// catalogue: a family's old articles go first, so that little more than the
// bytes stands twice in memory. Each task touches its own family only.
void cargaFamilias(Catalogo &catalogo, Lecturas &lecturas, const QList<Familia> &familias)
{
    QList<std::pair<Familia, std::function<void()>>> tareas;
    for (Familia familia : familias) {
        tareas.append({familia, [&catalogo, &lecturas, familia] {
                           LecturaFichero &lectura = lecturas[std::size_t(familia)];
                           catalogo[familia] = {};
                           catalogo[familia] = cargaFamilia(familia, lectura);
                           lectura = {};
                       }});
    }
    // A small catalogue is read sooner than threads start.
    qsizetype bytes = 0;
    for (Familia familia : familias)
        bytes += lecturas[std::size_t(familia)].bytes.size();
    if (bytes < 4 * 1024 * 1024) {
        for (const auto &tarea : std::as_const(tareas))
            tarea.second();
        return;
    }
    Obreros::todos().ejecuta(tareas);
}

} // namespace

Catalogo cargaCatalogo(const QString &carpeta)
{
    Catalogo catalogo;
    catalogo.carpeta = carpeta;
    Lecturas lecturas;
    QList<Familia> leidas;
    for (Familia familia : ordenDeCarga) {
        lecturas[std::size_t(familia)] = leeFichero(catalogo.ruta(familia));
        leidas << familia;
        if (lecturas[std::size_t(familia)].error != 0)
            break;
    }
    cargaFamilias(catalogo, lecturas, leidas);
    for (Familia familia : ordenDeCarga) {
        if (catalogo[familia].leida && !catalogo[familia].error.isEmpty()) {
            catalogo.fallo = familia;
            break;
        }
    }
    return catalogo;
}

std::optional<QString> recargaCatalogo(Catalogo &catalogo, const QString &carpeta)
{
    // The bytes of all five first: only when every file was read whole does
    // the catalogue change. Taking bytes apart cannot fail but for memory.
    Lecturas lecturas;
    for (Familia familia : ordenDeCarga) {
        LecturaFichero &lectura = lecturas[std::size_t(familia)];
        lectura = leeFichero(QDir(carpeta).filePath(nombreFichero(familia)));
        if (lectura.error != 0)
            return motivoFalloCarpeta(carpeta, familia, textoError(lectura.error));
    }
    catalogo.carpeta = carpeta;
    cargaFamilias(catalogo, lecturas, QList<Familia>(ordenDeCarga.begin(), ordenDeCarga.end()));
    catalogo.fallo.reset();
    for (Familia familia : ordenDeCarga) {
        if (!catalogo[familia].error.isEmpty()) {
            catalogo.fallo = familia; // out of memory
            return motivoFallo(carpeta, familia, catalogo[familia].error);
        }
    }
    return std::nullopt;
}

QString motivoFallo(const QString &carpeta, Familia familia, const QString &error)
{
    const QString nombre = nombreFichero(familia);
    const QFileInfo fichero(QDir(carpeta).filePath(nombre));
    if (!QFileInfo(carpeta).isDir())
        return QStringLiteral("no existe la carpeta");
    if (!fichero.exists())
        return QStringLiteral("falta %1").arg(nombre);
    if (fichero.isDir())
        return QStringLiteral("%1 es una carpeta").arg(nombre);
    if (!fichero.isReadable())
        return QStringLiteral("no hay permiso para leer %1").arg(nombre);
    return QStringLiteral("no se puede leer %1 (%2)").arg(nombre, error);
}

QString motivoFalloCarpeta(const QString &carpeta, Familia familia, const QString &error)
{
    if (!QFileInfo(carpeta).isDir())
        return QStringLiteral("no existe la carpeta");
    QStringList faltan;
    QStringList motivos;
    for (Familia otra : ordenDeCarga) {
        const QFileInfo fichero(QDir(carpeta).filePath(nombreFichero(otra)));
        if (!fichero.exists())
            faltan << nombreFichero(otra);
        else if (otra == familia || fichero.isDir() || !fichero.isReadable())
            motivos << motivoFallo(carpeta, otra, error);
    }
    if (!faltan.isEmpty()) {
        const QString ultimo = faltan.takeLast();
        const QString lista =
            faltan.isEmpty() ? ultimo : faltan.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo;
        motivos.prepend((faltan.isEmpty() ? QStringLiteral("falta ") : QStringLiteral("faltan ")) + lista);
    }
    return motivos.join(QStringLiteral("; "));
}

void ordenaHallazgos(QList<Hallazgo> &hallazgos)
{
    std::stable_sort(hallazgos.begin(), hallazgos.end(), [](const Hallazgo &a, const Hallazgo &b) {
        return std::pair(a.linea, a.columna) < std::pair(b.linea, b.columna);
    });
}
