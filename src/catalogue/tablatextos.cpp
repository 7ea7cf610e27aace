/*
 * A hash table with linear probing whose places refer by number to texts kept in one shared
 * buffer. Texts are only ever added, so a number stays valid while the table grows.
 */
#include "tablatextos.h"

#include <QHash>

// The leading 0 is where text 0 starts. The number of places must stay a power of two, since it
// less one serves as the bit mask.
TablaTextos::TablaTextos() : m_fines{0}, m_huecos(64, 0) {}

size_t TablaTextos::hueco(QStringView texto) const
{
    const size_t mascara = m_huecos.size() - 1;
    size_t h = qHash(texto) & mascara;
    while (m_huecos[h] != 0 && this->texto(m_huecos[h] - 1) != texto)
        h = (h + 1) & mascara;
    return h;
}

qsizetype TablaTextos::busca(QStringView texto) const
{
    // The conversion comes before the subtraction, so an empty place's 0 becomes -1 instead of
    // wrapping round.
    return qsizetype(m_huecos[hueco(texto)]) - 1;
}

qsizetype TablaTextos::anade(QStringView texto)
{
    const size_t h = hueco(texto);
    if (m_huecos[h] != 0)
        return m_huecos[h] - 1;
    const qsizetype numero = size();
    m_texto.append(texto);
    m_fines.append(quint32(m_texto.size()));
    m_huecos[h] = quint32(numero + 1);
    // At most half full, so that a search soon meets an empty place.
    if (2 * size_t(size()) > m_huecos.size()) {
        // The 33rd text makes 66 > 64, so 64 places become 128.
        m_huecos.assign(2 * m_huecos.size(), 0);
        const size_t mascara = m_huecos.size() - 1;
        for (qsizetype n = 0; n < size(); ++n) {
            size_t libre = qHash(this->texto(n)) & mascara;
            // The stored texts all differ, so finding an empty place needs no comparison.
            while (m_huecos[libre] != 0)
                libre = (libre + 1) & mascara;
            m_huecos[libre] = quint32(n + 1);
        }
    }
    return numero;
}

void TablaTextos::squeeze()
{
    m_texto.squeeze();
    m_fines.squeeze();
}

qsizetype TablaTextos::memoria() const
{
    return m_texto.capacity() * qsizetype(sizeof(QChar)) + m_fines.capacity() * qsizetype(sizeof(quint32))
           + qsizetype(m_huecos.capacity() * sizeof(quint32));
}
