#include "catalogo.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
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

} // namespace

FamiliaCatalogo cargaFamilia(Familia familia, LecturaFichero &lectura, bool hallazgos)
{
    FamiliaCatalogo cargada;
    Soltador soltador(lectura.bytes);
    ResultadoCarga resultado =
        cargaLectura(familia, lectura, cargada.articulos, hallazgos ? &cargada.hallazgos : nullptr, std::ref(soltador));
    ordenaHallazgos(cargada.hallazgos);
    cargada.lineas = std::move(resultado.lineas);
    cargada.error = resultado.error;
    if (resultado.sinMemoria)
        cargada.motivo = {MotivoLectura::Causa::sistema, ENOMEM};
    else if (!resultado.error.isEmpty())
        cargada.motivo = lectura.motivo;
    cargada.leida = true;
    return cargada;
}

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

    std::array<Obrero, numeroFamilias> m_obreros;
    std::mutex m_cerrojo;
    std::condition_variable m_hay;
    std::condition_variable m_hecho;
    int m_pendientes = 0;
    bool m_fin = false;
};

// Takes apart the bytes read of the families given, at once, into the
// catalogue: a family's old articles go first, so that little more than the
// bytes stands twice in memory. Each task touches its own family only.
void cargaFamilias(Catalogo &catalogo, LecturaCarpeta &lecturas, const QList<Familia> &familias, bool hallazgos)
{
    QList<std::pair<Familia, std::function<void()>>> tareas;
    for (Familia familia : familias) {
        tareas.append({familia, [&catalogo, &lecturas, familia, hallazgos] {
                           LecturaFichero &lectura = lecturas[familia];
                           catalogo[familia] = {};
                           catalogo[familia] = cargaFamilia(familia, lectura, hallazgos);
                           lectura = {};
                       }});
    }
    // A small catalogue is read sooner than threads start.
    qsizetype bytes = 0;
    for (Familia familia : familias)
        bytes += lecturas[familia].bytes.size();
    if (bytes < 4 * 1024 * 1024) {
        for (const auto &tarea : std::as_const(tareas))
            tarea.second();
        return;
    }
    Obreros::todos().ejecuta(tareas);
}

} // namespace

LecturaCarpeta leeCarpeta(const QString &carpeta, const QList<Familia> &familias, bool hastaElFallo,
                          const QStringList &otros)
{
    LecturaCarpeta lectura;
    lectura.carpeta = carpeta;
    for (Familia familia : familias) {
        LecturaFichero &fichero = lectura[familia];
        fichero = leeFichero(QDir::cleanPath(QDir(carpeta).filePath(nombreFichero(familia))));
        lectura.leidas << familia;
        if (fichero.error != 0 && !lectura.fallo) {
            lectura.fallo = familia;
            if (hastaElFallo)
                break;
        }
    }
    for (const QString &nombre : otros)
        lectura.otros.append({nombre, leeFichero(QDir::cleanPath(QDir(carpeta).filePath(nombre)))});
    return lectura;
}

void cargaCarpeta(Catalogo &catalogo, LecturaCarpeta &lectura, bool hallazgos)
{
    catalogo.carpeta = lectura.carpeta;
    catalogo.otros = std::move(lectura.otros);
    cargaFamilias(catalogo, lectura, lectura.leidas, hallazgos);
    catalogo.fallo.reset();
    for (Familia familia : std::as_const(lectura.leidas)) {
        if (!catalogo[familia].error.isEmpty()) {
            catalogo.fallo = familia;
            break;
        }
    }
}

Catalogo cargaCatalogo(const QString &carpeta, const QStringList &otros)
{
    Catalogo catalogo;
    LecturaCarpeta lectura = leeCarpeta(carpeta, {ordenDeCarga.begin(), ordenDeCarga.end()}, true, otros);
    cargaCarpeta(catalogo, lectura);
    return catalogo;
}

std::optional<QString> recargaCatalogo(Catalogo &catalogo, const QString &carpeta, const QStringList &otros)
{
    // The bytes of all five first: only when every file was read whole does
    // the catalogue change. Taking bytes apart cannot fail but for memory.
    LecturaCarpeta lectura = leeCarpeta(carpeta, {ordenDeCarga.begin(), ordenDeCarga.end()}, false, otros);
    if (lectura.fallo)
        return motivoFalloCarpeta(lectura);
    cargaCarpeta(catalogo, lectura);
    if (catalogo.fallo) // out of memory
        return motivoFallo(*catalogo.fallo, catalogo[*catalogo.fallo].motivo);
    return std::nullopt;
}

QString motivoFallo(Familia familia, const MotivoLectura &motivo)
{
    return textoMotivo(motivo, nombreFichero(familia));
}

QString motivoFalloCarpeta(const LecturaCarpeta &lectura)
{
    QStringList faltan;
    QStringList motivos;
    for (Familia familia : lectura.leidas) {
        const MotivoLectura &motivo = lectura[familia].motivo;
        if (motivo.causa == MotivoLectura::Causa::sinCarpeta)
            return motivoFallo(familia, motivo);
        if (motivo.causa == MotivoLectura::Causa::falta)
            faltan << nombreFichero(familia);
        else if (motivo.falla())
            motivos << motivoFallo(familia, motivo);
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
