#include "sugerencia.h"

#include <algorithm>
#include <vector>

int distanciaHasta(QStringView a, QStringView b, int tope)
{
    const auto n = int(a.size());
    const auto m = int(b.size());
    if (std::abs(n - m) > tope)
        return tope + 1;
    // Only the band of cells within tope of the diagonal can hold a distance
    // within tope; the cells outside it count as tope + 1.
    const int fuera = tope + 1;
    std::vector<int> fila(size_t(m) + 1, fuera);
    for (int j = 0; j <= std::min(m, tope); ++j)
        fila[size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        const int desde = std::max(1, i - tope);
        const int hasta = std::min(m, i + tope);
        int diagonal = fila[size_t(desde - 1)];
        fila[size_t(desde - 1)] = desde == 1 && i <= tope ? i : fuera;
        int menor = fila[size_t(desde - 1)];
        for (int j = desde; j <= hasta; ++j) {
            const int arriba = fila[size_t(j)];
            const int cambio = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            fila[size_t(j)] = std::min({arriba + 1, fila[size_t(j - 1)] + 1, cambio, fuera});
            diagonal = arriba;
            menor = std::min(menor, fila[size_t(j)]);
        }
        if (hasta < m)
            fila[size_t(hasta + 1)] = fuera;
        if (menor > tope)
            return fuera;
    }
    return fila[size_t(m)];
}

Sugerencia::Sugerencia(QStringView plegado)
    : m_texto(plegado.toString()), m_margen(plegado.size() < 5 ? 1 : 2), m_mejor(m_margen + 1)
{
}

void Sugerencia::candidato(QStringView plegado, const QString &nombre)
{
    if (plegado == m_texto)
        return;
    const int d = distanciaHasta(m_texto, plegado, m_mejor);
    if (d < m_mejor) {
        m_mejor = d;
        m_nombre = nombre;
        m_empate = false;
    } else if (d == m_mejor && d <= m_margen && nombre != m_nombre) {
        m_empate = true;
    }
}

QString Sugerencia::mejor() const
{
    return m_mejor <= m_margen && !m_empate ? m_nombre : QString();
}
