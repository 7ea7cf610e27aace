/*
 * Turns the results of checking the catalogue into a flat list of rows for a view. muestra() lays
 * out small records that say which file and which finding a row stands for, and linea() writes a
 * row's text from them on demand. The widest line is measured once per report, over several
 * threads when it is long, so that a view can know its width without asking for the rows.
 */
#include "modeloinforme.h"

#include <algorithm>
#include <thread>

ModeloInforme::ModeloInforme(QObject *parent, Miles miles) : QAbstractListModel(parent), m_miles(miles) {}

void ModeloInforme::muestra(QList<Comprobacion> comprobaciones)
{
    // The reset opens before the old data goes, because the rows a view holds refer to it.
    beginResetModel();
    m_comprobaciones = std::move(comprobaciones);
    m_filas.clear();
    // This first pass only sizes the vector: one summary per file, one row per error, and one or
    // two per finding. Two files, one with 3 findings of which one has a note, the other with an
    // error, give 2 + 4 + 1 = 7.
    qsizetype filas = m_comprobaciones.size();
    for (const Comprobacion &c : std::as_const(m_comprobaciones)) {
        if (!c.error.isEmpty())
            ++filas;
        for (const Hallazgo &h : c.hallazgos)
            filas += llevaNota(h) ? 2 : 1;
        for (const HallazgoTienda &h : c.hallazgosTiendas)
            filas += llevaNota(h) ? 2 : 1;
    }
    m_filas.reserve(std::size_t(filas));
    for (qsizetype i = 0; i < m_comprobaciones.size(); ++i) {
        const Comprobacion &c = m_comprobaciones[i];
        const auto comprobacion = quint8(i);
        if (!c.error.isEmpty()) {
            m_filas.push_back({0, comprobacion, Tipo::error});
            // A file in error shows its error line and its summary, and none of its findings.
            continue;
        }
        for (qsizetype h = 0; h < c.avisos(); ++h) {
            m_filas.push_back({qint32(h), comprobacion, Tipo::hallazgo});
            if (c.tiendas ? llevaNota(c.hallazgosTiendas[h]) : llevaNota(c.hallazgos[h]))
                m_filas.push_back({qint32(h), comprobacion, Tipo::nota});
        }
    }
    // The summaries come after the rows of every file, as in informe(), so they need a loop of
    // their own.
    for (qsizetype i = 0; i < m_comprobaciones.size(); ++i)
        m_filas.push_back({0, quint8(i), Tipo::resumen});
    // Measured once m_filas is complete and before the reset ends, so that views reacting to the
    // reset already find the new width.
    m_largoMaximo = largoMaximo(0, int(m_filas.size()));
    endResetModel();
}

qsizetype ModeloInforme::largoMaximo(int desde, int hasta) const
{
    // Every line is written once to be measured, and let go; a long report
    // in parts at once, one thread each.
    constexpr int porParte = 20000;
    // Under 40,000 lines the division gives 1 at most and the work stays in this thread; 50,000
    // lines give 2 parts if the machine has two cores. hardware_concurrency() may return 0 when it
    // cannot tell, hence the lower limit of 1.
    const int partes = qBound(1, (hasta - desde) / porParte, int(std::max(1u, std::thread::hardware_concurrency())));
    if (partes > 1) {
        std::vector<qsizetype> largos(std::size_t(partes), 0);
        std::vector<std::thread> hilos;
        // Rounded up so that no line is left over: 50,001 lines in 2 parts make steps of 25,001,
        // and qMin() ends the second part at 50,001.
        const int paso = (hasta - desde + partes - 1) / partes;
        for (int i = 0; i < partes; ++i) {
            hilos.emplace_back([this, &largos, i, desde, hasta, paso] {
                // Each thread writes only its own element of largos and merely reads the rows, so
                // no lock is needed.
                largos[std::size_t(i)] = largoMaximo(desde + i * paso, qMin(hasta, desde + (i + 1) * paso));
            });
        }
        // The threads hold a reference to largos, so all of them must end before it is read or
        // destroyed.
        for (std::thread &hilo : hilos)
            hilo.join();
        return *std::max_element(largos.begin(), largos.end());
    }
    qsizetype largo = 0;
    for (int fila = desde; fila < hasta; ++fila)
        largo = qMax(largo, linea(fila).size());
    return largo;
}

int ModeloInforme::rowCount(const QModelIndex &parent) const
{
    // A list has no children: a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_filas.size());
}

QVariant ModeloInforme::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return linea(index.row());
}

QString ModeloInforme::linea(int fila) const
{
    // The row is not checked here, so callers must pass one from 0 to rowCount() - 1; data()
    // checks it first. The finding's index belongs to the list that c.tiendas selects, the same
    // choice muestra() made.
    const Fila &f = m_filas[std::size_t(fila)];
    const Comprobacion &c = m_comprobaciones[f.comprobacion];
    switch (f.tipo) {
    case Tipo::error:
        return lineaError(c);
    case Tipo::hallazgo:
        return c.tiendas ? lineaHallazgo(c, c.hallazgosTiendas[f.hallazgo]) : lineaHallazgo(c, c.hallazgos[f.hallazgo]);
    case Tipo::nota:
        return c.tiendas ? lineaNota(c, c.hallazgosTiendas[f.hallazgo]) : lineaNota(c, c.hallazgos[f.hallazgo]);
    case Tipo::resumen:
        return resumen(c, m_miles);
    }
    return {};
}

QString ModeloInforme::texto(int desde, int hasta) const
{
    QString texto;
    for (int fila = desde; fila < hasta; ++fila) {
        if (fila > desde)
            texto += u'\n';
        texto += linea(fila);
    }
    return texto;
}

// A file that could not be read counts as one problem, whatever findings it may carry.
qsizetype problemas(const QList<Comprobacion> &comprobaciones)
{
    qsizetype n = 0;
    for (const Comprobacion &c : comprobaciones)
        n += c.error.isEmpty() ? c.avisos() : 1;
    return n;
}
