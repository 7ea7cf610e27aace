#include "catalogohoja.h"

#include "lineaordenes.h"

#include <QDir>

bool CatalogoHoja::carga(const QString &carpeta, const QList<Familia> &familias)
{
    const auto falla = [&](Familia familia, const MotivoLectura &motivo) {
        const QString ruta = QDir::cleanPath(QDir(carpeta).filePath(nombreFichero(familia)));
        m_error = QStringLiteral("%1: %2").arg(cita(ruta), textoMotivo(motivo));
        return false;
    };
    LecturaCarpeta lectura = leeCarpeta(carpeta, familias, true);
    if (lectura.fallo)
        return falla(*lectura.fallo, lectura[*lectura.fallo].motivo);
    // The findings are counted always: the sheet warns of them.
    cargaCarpeta(m_catalogo, lectura);
    if (m_catalogo.fallo) // out of memory
        return falla(*m_catalogo.fallo, m_catalogo[*m_catalogo.fallo].motivo);
    m_cargadas = familias;
    return true;
}

QList<FuenteHoja> CatalogoHoja::fuentes() const
{
    QList<FuenteHoja> f;
    for (Familia familia : m_cargadas)
        f.append({familia, m_catalogo[familia].articulos, m_catalogo[familia].lineas});
    return f;
}
