/*
 * Turns a shop finding into the Spanish text shown to the user. The kind of failure picks a
 * sentence, the text at fault is quoted inside it, and a suggestion, when the finding has one, is
 * added as a closing question. The outermost function puts the file, line and column in front, so
 * the sentence itself never has to say where it applies. Nothing is kept between calls.
 */
#include "mensajes.h"

namespace {

// Joined with + rather than arg(), so a '%' in text taken from the file stays as it is.
QString cita(const QString &texto)
{
    return u'«' + texto + u'»';
}

// The sentence alone; mensajeTienda adds the suggestion, so that no case here has to deal with it.
QString mensajeSinSugerencia(const HallazgoTienda &h)
{
    const QString t = cita(h.texto);
    switch (h.fallo) {
    case FalloTienda::sinDosPuntos:
        return QStringLiteral("la línea %1 no es «[Nombre]» ni «clave: valor»; no se lee").arg(t);
    case FalloTienda::claveDesconocida:
        return QStringLiteral("la clave %1 no es ninguna regla; la línea no se lee").arg(t);
    case FalloTienda::conObjetivo:
        return QStringLiteral("la regla no lleva objetivo, y tiene %1; la línea no se lee").arg(t);
    // No text is quoted here: the fault is that the target is missing, so there is nothing to
    // show.
    case FalloTienda::sinObjetivo:
        return QStringLiteral("falta el objetivo de la regla; no se lee");
    case FalloTienda::antesDeTienda:
        return QStringLiteral("la regla está antes de la primera tienda; no se lee");
    case FalloTienda::sinCorchete:
        return QStringLiteral("el nombre %1 no se cierra con «]»; la tienda y sus reglas no se leen").arg(t);
    case FalloTienda::nombreVacio:
        return QStringLiteral("la tienda no tiene nombre; ni ella ni sus reglas se leen");
    case FalloTienda::tiendaRepetida:
        return QStringLiteral("ya hay una tienda %1 en la línea %2; esta y sus reglas no se leen")
            .arg(t)
            .arg(h.otraLinea);
    case FalloTienda::lugar:
        return QStringLiteral("el lugar %1 no es granja, pueblo ni ciudad; la regla no se lee").arg(t);
    case FalloTienda::numero:
        return QStringLiteral("%1 no es un número; la regla no se lee").arg(t);
    case FalloTienda::recargoBajo:
        return QStringLiteral("el recargo %1 es menor que -100 %; la regla no se lee").arg(t);
    case FalloTienda::precioNegativo:
        return QStringLiteral("el precio %1 es negativo; la regla no se lee").arg(t);
    case FalloTienda::demasiadoGrande:
        return QStringLiteral("%1 da un precio demasiado grande; la regla no se aplica").arg(t);
    case FalloTienda::existencias:
        return QStringLiteral("las existencias %1 no son un número entero desde 1; la regla no se lee").arg(t);
    // This comes from looking the target up in the catalogue, after the rule was read without
    // trouble; hence "no se aplica" and not "no se lee".
    case FalloTienda::objetivo:
        return QStringLiteral("%1 no nombra nada del catálogo; la regla no se aplica").arg(t);
    case FalloTienda::precioSinArticulo:
        return QStringLiteral("%1 no es un artículo, y solo un artículo lleva precio fijo; la regla no se lee").arg(t);
    case FalloTienda::trasCtrlZ:
        return QStringLiteral("hay texto tras un Ctrl-Z, que no se lee");
    case FalloTienda::utf8:
        return QStringLiteral("el fichero está en UTF-8, no en la página de códigos 1252; cada acento se lee como "
                              "dos letras");
    }
    return {};
}

} // namespace

QString mensajeTienda(const HallazgoTienda &hallazgo)
{
    QString texto = mensajeSinSugerencia(hallazgo);
    // An empty suggestion means that no single name was clearly nearest, and the question is left
    // out.
    if (!hallazgo.sugerencia.isEmpty())
        texto += QStringLiteral(" (¿quería decir %1?)").arg(cita(hallazgo.sugerencia));
    return texto;
}

QString lineaHallazgoTienda(const HallazgoTienda &hallazgo, const QString &ruta)
{
    QString lugar = QStringLiteral("%1:%2:").arg(ruta).arg(hallazgo.linea);
    // Columns count from 1, so 0 means none is known and its field is dropped: "tiendas.eng:12:9:
    // aviso: ..." with a column, "tiendas.eng:12: aviso: ..." without.
    if (hallazgo.columna > 0)
        lugar += QStringLiteral("%1:").arg(hallazgo.columna);
    return lugar + QStringLiteral(" aviso: ") + mensajeTienda(hallazgo);
}
