#include "sugerencia.h"

#include <algorithm>

Sugerencia::Sugerencia(QStringView plegado)
    : m_texto(plegado.toString()), m_margen(plegado.size() < 5 ? 1 : 2), m_mejor(m_margen + 1)
{
}

// The edit distance (insertions, deletions, replacements) from the text to
// otro, or tope + 1 when it is larger than tope. Only the band of cells within
// tope of the diagonal can hold a distance within tope; the cells outside it
// count as tope + 1.
int Sugerencia::distancia(QStringView otro, int tope)
{
    const QStringView a = m_texto;
    const auto n = int(a.size());
    const auto m = int(otro.size());
    const int fuera = tope + 1;
    if (std::abs(n - m) > tope)
        return fuera;
    m_fila.assign(size_t(m) + 1, fuera);
    for (int j = 0; j <= std::min(m, tope); ++j)
        m_fila[size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        const int desde = std::max(1, i - tope);
        const int hasta = std::min(m, i + tope);
        int diagonal = m_fila[size_t(desde - 1)];
        m_fila[size_t(desde - 1)] = desde == 1 && i <= tope ? i : fuera;
        int menor = m_fila[size_t(desde - 1)];
        for (int j = desde; j <= hasta; ++j) {
            const int arriba = m_fila[size_t(j)];
            const int cambio = diagonal + (a[i - 1] == otro[j - 1] ? 0 : 1);
            m_fila[size_t(j)] = std::min({arriba + 1, m_fila[size_t(j - 1)] + 1, cambio, fuera});
            diagonal = arriba;
            menor = std::min(menor, m_fila[size_t(j)]);
        }
        if (hasta < m)
            m_fila[size_t(hasta + 1)] = fuera;
        if (menor > tope)
            return fuera;
    }
    return m_fila[size_t(m)];
}

void Sugerencia::candidato(QStringView plegado, qsizetype id)
{
    if (plegado == m_texto)
        return;
    const int d = distancia(plegado, m_mejor);
    if (d < m_mejor) {
        m_mejor = d;
        m_id = id;
        m_empate = false;
    } else if (d == m_mejor && d <= m_margen && id != m_id) {
        m_empate = true;
    }
}

qsizetype Sugerencia::mejor() const
{
    return m_mejor <= m_margen && !m_empate ? m_id : -1;
}
