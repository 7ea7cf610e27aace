/*
 * Checks the catalogue's files and the shops' file and words what it finds as Spanish report lines
 * of the form "path:line:column: aviso: text". Each file becomes one Comprobacion, filled from
 * bytes, from the disk or from a Catalogo already loaded. lineasHallazgos and resumen turn it into
 * text, informe joins the texts of several, and estadoSalida reduces them to an exit status. A
 * Comprobacion with a non-empty error counts as not read throughout: the error takes the place of
 * its findings and counts.
 */
#include "informe.h"

#include "catalogo.h"
#include "formato.h"
#include "lineaordenes.h" // cita()
#include "surtido.h"

#include <QDir>

namespace {

// "a", "a y b", "a, b y c".
QString enumera(const QStringList &partes)
{
    // value(0) gives an empty text for an empty list, where first() and last() would need an
    // element.
    if (partes.size() < 2)
        return partes.value(0);
    return partes.first(partes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + partes.last();
}

// The article is part of the name, so callers can open a sentence with it or put it after "falta"
// or "cierra". The switch has no default, which lets the compiler warn of a new Dato without a
// name.
QString nombreDato(Dato dato)
{
    switch (dato) {
    case Dato::nombre:
        return QStringLiteral("el nombre");
    case Dato::precio:
        return QStringLiteral("el precio");
    case Dato::precioGranja:
        return QStringLiteral("el precio de granja");
    case Dato::precioPueblo:
        return QStringLiteral("el precio de pueblo");
    case Dato::precioCiudad:
        return QStringLiteral("el precio de ciudad");
    case Dato::peso:
        return QStringLiteral("el peso");
    case Dato::peso1:
        return QStringLiteral("el primer número del peso");
    case Dato::peso2:
        return QStringLiteral("el segundo número del peso");
    case Dato::descripcion:
        return QStringLiteral("la descripción");
    case Dato::categoria:
        return QStringLiteral("la categoría");
    case Dato::codigos:
        return QStringLiteral("los códigos");
    case Dato::clima:
        return QStringLiteral("el código de clima");
    case Dato::terreno:
        return QStringLiteral("el código de terreno");
    case Dato::dificultad:
        return QStringLiteral("el código de dificultad");
    case Dato::columna:
        return QStringLiteral("una columna");
    case Dato::ninguno:
        break;
    }
    return QStringLiteral("un campo");
}

// What the program makes of a field that the line lacks; empty for a column
// that is only shown.
QString siFalta(Dato dato)
{
    // mensajePocosCampos leaves out the fields that get an empty text here, so a new Dato whose
    // absence matters needs a case; otherwise it falls to the default and goes unmentioned.
    switch (dato) {
    case Dato::precio:
    case Dato::precioGranja:
    case Dato::precioPueblo:
    case Dato::precioCiudad:
    case Dato::peso:
        return nombreDato(dato) + QStringLiteral(" se lee como 0");
    case Dato::nombre:
        return QStringLiteral("el nombre queda vacío");
    case Dato::descripcion:
        return QStringLiteral("la descripción queda vacía");
    case Dato::categoria:
        return QStringLiteral("el artículo no sale en ninguna lista");
    case Dato::codigos:
        return QStringLiteral("los códigos quedan en blanco");
    default:
        return {};
    }
}

// " (¿quería decir «X»?)", or nothing without a suggestion.
QString quizas(const QString &sugerencia)
{
    // The text brings its own leading blank, so callers append it directly, with or without a
    // suggestion.
    return sugerencia.isEmpty() ? QString() : QStringLiteral(" (¿quería decir %1?)").arg(cita(sugerencia));
}

QString mensajeNumero(const Hallazgo &h)
{
    // An empty field has nothing to quote, so it gets a sentence of its own.
    if (h.texto.isEmpty())
        return nombreDato(h.dato) + QStringLiteral(" está vacío; se lee como 0");
    QString motivo;
    // At most one hint is given and the comma goes first: "12,5 " is told of the comma, not of the
    // blank at its end. Leading blanks get no hint; leeNumero accepts them.
    if (h.texto.contains(u','))
        motivo = QStringLiteral(" (el decimal se escribe con punto)");
    else if (h.texto.endsWith(u' '))
        motivo = QStringLiteral(" (sobran los espacios del final)");
    return nombreDato(h.dato) + u' ' + cita(h.texto) + QStringLiteral(" no es un número") + motivo
           + QStringLiteral("; se lee como 0");
}

// Says how many fields are there and what becomes of the missing ones. With cantidad 2, total 4
// and faltan holding precio and descripcion, the count is followed by "; el precio se lee como 0 y
// la descripción queda vacía".
QString mensajePocosCampos(const Hallazgo &h)
{
    QStringList consecuencias;
    for (Dato dato : h.faltan) {
        const QString texto = siFalta(dato);
        // Two missing fields can lead to the same sentence, which is then said once.
        if (!texto.isEmpty() && !consecuencias.contains(texto))
            consecuencias << texto;
    }
    QString texto = QStringLiteral("la línea tiene %1 de los %2 campos que necesita, cada uno "
                                   "cerrado por «|»")
                        .arg(h.cantidad)
                        .arg(h.total);
    // A count "de los 1 campos" would not be Spanish, so a line that needs a single field gets
    // other words; the consequences are still added after them.
    if (h.total == 1)
        texto = QStringLiteral("la línea no tiene el campo que necesita, cerrado por «|»");
    if (!consecuencias.isEmpty())
        texto += QStringLiteral("; ") + enumera(consecuencias);
    return texto;
}

QString mensajeCampoVacio(const Hallazgo &h)
{
    // descripcion and categoria are feminine and cannot use the "vacío" of the default; nombre and
    // peso have cases of their own to say more than that the field is empty.
    switch (h.dato) {
    case Dato::nombre:
        return QStringLiteral("el nombre está vacío: la línea empieza por «|»");
    case Dato::peso:
        return QStringLiteral("el peso está vacío; sus dos números se leen como 0");
    case Dato::descripcion:
        return QStringLiteral("la descripción está vacía; no se muestra ninguna");
    case Dato::categoria:
        return QStringLiteral("la categoría está vacía; el artículo no sale en ninguna lista");
    default:
        return nombreDato(h.dato) + QStringLiteral(" está vacío");
    }
}

QString mensajeCodigo(const Hallazgo &h)
{
    const QString efecto = QStringLiteral("; la línea de códigos lo deja en blanco");
    // An empty texto means that the code is missing; otherwise it holds the code that has no text.
    // The effect on the line of codes is the same for both.
    if (h.texto.isEmpty())
        return QStringLiteral("falta ") + nombreDato(h.dato) + efecto;
    return nombreDato(h.dato) + u' ' + cita(h.texto) + QStringLiteral(" no tiene texto") + efecto;
}

QString mensajeCategoria(const Hallazgo &h, Familia familia)
{
    // Any family other than armas is called "la hierba" here, so a further family with categories
    // would need its own noun. Both texts go into a single arg call, so a "%2" inside the quoted
    // category is not taken for a placeholder.
    QString texto =
        QStringLiteral("la categoría %1 no es ninguna de las listas; %2 no sale en ninguna")
            .arg(cita(h.texto), familia == Familia::armas ? QStringLiteral("el arma") : QStringLiteral("la hierba"));
    return texto + quizas(h.sugerencia);
}

QString mensajeCtrlZ()
{
    // The int() makes sure that the number of the character is written and not the character
    // itself, which would not show.
    return QStringLiteral("el Ctrl-Z (carácter %1) acaba el fichero; el texto que lo sigue nunca se lee")
        .arg(int(formato::finFichero));
}

QString mensajeUtf8()
{
    // UTF-8 writes an accented Spanish letter in two bytes and Windows-1252 reads each byte as a
    // character: "é" is C3 A9 and shows as "Ã©".
    return QStringLiteral("el fichero está en UTF-8 y no en Windows-1252: cada letra acentuada se verá como dos "
                          "caracteres");
}

// A shop's rule by its key, as the file writes it.
QString nombreRegla(ReglaTienda regla)
{
    switch (regla) {
    case ReglaTienda::lugar:
        return QStringLiteral("«lugar»");
    case ReglaTienda::vende:
        return QStringLiteral("«vende»");
    case ReglaTienda::noVende:
        return QStringLiteral("«no vende»");
    case ReglaTienda::recargo:
        return QStringLiteral("«recargo»");
    case ReglaTienda::precio:
        return QStringLiteral("«precio»");
    case ReglaTienda::existencias:
        return QStringLiteral("«existencias»");
    case ReglaTienda::ninguna:
        break;
    }
    return QStringLiteral("la regla");
}

// Closes the messages about a rule that is dropped whole. It starts with "; " to follow a finished
// clause, and a suggestion from quizas goes after it.
const QString fuera = QStringLiteral("; la regla se deja fuera");

QString mensajeNumeroTienda(const HallazgoTienda &h)
{
    // Any rule but precio is worded as a recargo, so a new rule that takes a number needs its own
    // branch. The examples in both messages show a decimal comma, where mensajeNumero asks for a
    // point in the catalogue's files.
    if (h.regla == ReglaTienda::precio)
        return QStringLiteral("el precio %1 no es un número de monedas de oro como «12», «12,5» o «12,5 mo»")
                   .arg(cita(h.texto))
               + fuera;
    return QStringLiteral("el recargo %1 no es un porcentaje como «20», «+12,5 %» o «-15%»").arg(cita(h.texto)) + fuera;
}

// A price without its article is lost whole, while in the other rules a gap between two commas
// costs that gap alone; the two endings keep this difference.
QString mensajeSinObjetivo(const HallazgoTienda &h)
{
    if (h.regla == ReglaTienda::precio)
        return QStringLiteral("falta el artículo: se escribe «precio Nombre: valor»") + fuera;
    return QStringLiteral("falta un objetivo: %1 lleva familias, listas o artículos separados por comas; el hueco "
                          "se salta")
        .arg(nombreRegla(h.regla));
}

// What an unknown target costs depends on the rule: precio and recargo are dropped whole, while
// the others skip the one target and keep the rest. The message must go on saying the same as the
// reading of the shops does.
QString mensajeObjetivo(const HallazgoTienda &h)
{
    if (h.regla == ReglaTienda::precio)
        return QStringLiteral("ningún artículo del catálogo se llama %1").arg(cita(h.texto)) + fuera
               + quizas(h.sugerencia);
    return QStringLiteral("%1 no es ninguna familia, lista ni artículo del catálogo; %2")
               .arg(cita(h.texto), h.regla == ReglaTienda::recargo ? QStringLiteral("la regla se deja fuera")
                                                                   : QStringLiteral("se salta"))
           + quizas(h.sugerencia);
}

// Callers know the line of the earlier entry but pass no column, so a note points at column 1.
QString nota(const QString &ruta, int linea, const QString &texto)
{
    return QStringLiteral("%1:%2:1: nota: %3").arg(ruta).arg(linea).arg(texto);
}

} // namespace

// The sentence for a catalogue finding, without path or line, which lineaHallazgo adds. familia
// changes the words in two cases, nombreRepetido and categoria. A new Fallo without a case would
// come out as an empty message.
QString mensaje(const Hallazgo &h, Familia familia)
{
    switch (h.fallo) {
    case Fallo::numero:
        return mensajeNumero(h);
    case Fallo::sinCierre:
        return QStringLiteral("falta la «|» que cierra %1; se lee hasta el final de la línea").arg(nombreDato(h.dato));
    case Fallo::pocosCampos:
        return mensajePocosCampos(h);
    case Fallo::campoVacio:
        return mensajeCampoVacio(h);
    case Fallo::nombreSinFin:
        return QStringLiteral("tras el nombre no hay «|» ni dos espacios; toda la línea se toma por "
                              "nombre");
    case Fallo::nombreLargo:
        return QStringLiteral("el nombre ocupa %1 caracteres con los espacios de relleno; con más de "
                              "%2, esta línea nunca encuentra su precio")
            .arg(h.cantidad)
            .arg(formato::largoNombre);
    // The name may carry its padding blanks, so it is trimmed before it is quoted. For plantas the
    // repeated line also shows the description of the first one, not just its price.
    case Fallo::nombreRepetido:
        return QStringLiteral("%1 ya está en la línea %2; esta línea muestra %3 de aquella")
            .arg(cita(h.texto.trimmed()))
            .arg(h.otraLinea)
            .arg(familia == Familia::plantas ? QStringLiteral("el precio y la descripción")
                                             : QStringLiteral("el precio"));
    case Fallo::categoria:
        return mensajeCategoria(h, familia);
    case Fallo::pesoSinBarra:
        return QStringLiteral("el peso %1 no lleva «/» entre sus dos números; el segundo se lee como 0")
            .arg(cita(h.texto));
    case Fallo::codigo:
        return mensajeCodigo(h);
    case Fallo::lineaLarga:
        return QStringLiteral("la línea tiene %1 caracteres; se leen los %2 primeros y el resto se "
                              "pierde")
            .arg(h.cantidad)
            .arg(formato::largoLinea);
    case Fallo::descripcionLarga:
        return QStringLiteral("la descripción tiene %1 caracteres; se muestran los %2 primeros")
            .arg(h.cantidad)
            .arg(formato::largoDescripcion);
    case Fallo::lineaBlanca:
        return QStringLiteral("línea en blanco donde empieza una entrada; se salta");
    case Fallo::entradaCortada:
        // The price is the last line of every entry, so a cut entry lacks it.
        return QStringLiteral("el fichero acaba a mitad de esta entrada; lo que falta se lee vacío y "
                              "el precio, como 0");
    case Fallo::trasCtrlZ:
        return mensajeCtrlZ();
    case Fallo::utf8:
        return mensajeUtf8();
    }
    return {};
}

// The shops' counterpart of the function above. Each message for a rule, target or shop that is
// not used says how much is lost: the target, the rule or the shop with its rules.
QString mensaje(const HallazgoTienda &h)
{
    switch (h.fallo) {
    case FalloTienda::sinDosPuntos:
        return QStringLiteral("la línea no es un nombre entre corchetes ni una regla «clave: valor»; se deja fuera");
    case FalloTienda::claveDesconocida:
        return QStringLiteral("%1 no es ninguna regla (lugar, vende, no vende, recargo, precio, existencias)")
                   .arg(cita(h.texto))
               + fuera + quizas(h.sugerencia);
    case FalloTienda::conObjetivo:
        return QStringLiteral("%1 no lleva nada entre la clave y «:»: sobra %2")
                   .arg(nombreRegla(h.regla), cita(h.texto))
               + fuera;
    case FalloTienda::sinObjetivo:
        return mensajeSinObjetivo(h);
    case FalloTienda::antesDeTienda:
        return QStringLiteral("la regla está antes de la primera tienda, que empieza con su nombre entre "
                              "corchetes; se deja fuera");
    case FalloTienda::sinCorchete:
        return QStringLiteral("%1 empieza por «[» y no acaba en «]»; no empieza ninguna tienda y sus reglas se "
                              "dejan fuera")
            .arg(cita(h.texto));
    case FalloTienda::nombreVacio:
        return QStringLiteral("la tienda no tiene nombre entre los corchetes; se deja fuera con sus reglas");
    case FalloTienda::tiendaRepetida:
        return QStringLiteral("la tienda %1 ya está en la línea %2; esta se deja fuera con sus reglas")
            .arg(cita(h.texto))
            .arg(h.otraLinea);
    case FalloTienda::lugar:
        return QStringLiteral("el lugar %1 no es granja, pueblo ni ciudad").arg(cita(h.texto)) + fuera
               + quizas(h.sugerencia);
    case FalloTienda::numero:
        return mensajeNumeroTienda(h);
    case FalloTienda::recargoBajo:
        return QStringLiteral("el recargo %1 baja de -100 % y daría precios negativos").arg(cita(h.texto)) + fuera;
    case FalloTienda::precioNegativo:
        return QStringLiteral("el precio %1 es negativo").arg(cita(h.texto)) + fuera;
    case FalloTienda::demasiadoGrande:
        return QStringLiteral("%1 %2 es demasiado grande para un precio")
                   .arg(h.regla == ReglaTienda::precio ? QStringLiteral("el precio") : QStringLiteral("el recargo"),
                        cita(h.texto))
               + fuera;
    // An empty texto stands for the surcharge of the shop itself; otherwise it names the target
    // whose surcharge is too large. The rule stays in force for the articles where the price still
    // fits, so the message does not end in fuera.
    case FalloTienda::recargoDesborda:
        return QStringLiteral("%1 haría demasiado grande el precio de algún artículo; en esos se aplica el recargo "
                              "siguiente que les toca")
            .arg(h.texto.isEmpty() ? QStringLiteral("el recargo de la tienda")
                                   : QStringLiteral("el recargo de %1").arg(cita(h.texto)));
    case FalloTienda::existencias:
        return QStringLiteral("las existencias %1 no son un número entero desde 1; la regla se deja fuera y la "
                              "tienda tiene todo lo que vende")
            .arg(cita(h.texto));
    case FalloTienda::objetivo:
        return mensajeObjetivo(h);
    case FalloTienda::precioSinArticulo:
        return QStringLiteral("%1 es una familia o una lista, y un precio fijo es de un artículo").arg(cita(h.texto))
               + fuera;
    case FalloTienda::trasCtrlZ:
        return mensajeCtrlZ();
    case FalloTienda::utf8:
        return mensajeUtf8();
    }
    return {};
}

// Checks bytes already in memory, so error stays empty. The articles loaded into lista are thrown
// away; what counts is the findings and the number of entries. The findings are sorted here
// because lineasHallazgos prints them in the order of the list.
Comprobacion compruebaDatos(Familia familia, QByteArrayView bytes, const QString &ruta)
{
    Comprobacion c;
    c.familia = familia;
    c.ruta = ruta;
    ListaArticulos lista;
    const ResultadoCarga resultado = cargaDatos(familia, bytes, lista, 0, &c.hallazgos);
    c.entradas = int(resultado.lineas.size());
    ordenaHallazgos(c.hallazgos);
    return c;
}

namespace {

// What a family's loader gave, as the report names the file at ruta; for
// the program (avisoAlEmpezar) a missing file also says that Ferivo will
// tell.
Comprobacion comprobacion(Familia familia, const QString &ruta, const FamiliaCatalogo &cargada, bool avisoAlEmpezar)
{
    Comprobacion c;
    c.familia = familia;
    c.ruta = ruta;
    // Set before the failure is tested, and later functions look at error alone, so textoMotivo
    // has to give an empty text for a reading that did not fail.
    c.error = textoMotivo(cargada.motivo);
    if (cargada.motivo.falla()) {
        const auto causa = cargada.motivo.causa;
        if (avisoAlEmpezar && (causa == MotivoLectura::Causa::falta || causa == MotivoLectura::Causa::sinCarpeta))
            c.error += QStringLiteral("; Ferivo lo avisará al empezar");
        // A file that was not read keeps its entries and findings at their initial values; resumen
        // does not print them.
        return c;
    }
    c.entradas = int(cargada.lineas.size());
    c.hallazgos = cargada.hallazgos;
    return c;
}

} // namespace

// A failed reading is not tested here: comprobacion finds it in the motivo of the loaded family
// and turns it into the error.
Comprobacion compruebaFichero(Familia familia, const QString &ruta)
{
    LecturaFichero lectura = leeFichero(ruta);
    return comprobacion(familia, ruta, cargaFamilia(familia, lectura), true);
}

// Checks the shops' file from a reading already made. catalogo may be null: then the findings are
// those of the syntax alone and no target is looked up.
Comprobacion compruebaTiendas(const LecturaFichero &lectura, const QString &ruta, const CatalogoTiendas *catalogo)
{
    Comprobacion c;
    c.ruta = ruta;
    // Set before the early return, so a file that failed is marked as the shops' one too. It makes
    // resumen count "tiendas" instead of "entradas"; familia is not used for such a check.
    c.tiendas = true;
    c.error = textoMotivo(lectura.motivo);
    if (lectura.motivo.falla())
        return c;
    const LecturaTiendas tiendas = leeTiendas(lectura.bytes);
    c.entradas = int(tiendas.tiendas.size());
    // The findings of revisaTiendas replace those of the reading instead of joining them, so it
    // has to pass the syntax findings on or they would be lost.
    c.hallazgosTiendas = catalogo ? revisaTiendas(tiendas, *catalogo) : tiendas.hallazgos;
    return c;
}

// Checks a whole folder: one Comprobacion for each family, in the order of todasLasFamilias and
// also for files that could not be read, and then one for the shops' file if it is there.
QList<Comprobacion> compruebaCarpeta(const QString &carpeta)
{
    LecturaCarpeta lectura = leeCarpeta(carpeta, {todasLasFamilias.begin(), todasLasFamilias.end()}, false);
    Catalogo catalogo;
    cargaCarpeta(catalogo, lectura);
    QList<Comprobacion> comprobaciones;
    for (Familia familia : todasLasFamilias) {
        // cleanPath removes steps such as "./", so a folder given as "./datos" is reported as
        // "datos/" and the file name.
        const QString ruta = QDir::cleanPath(QDir(carpeta).filePath(nombreFichero(familia)));
        comprobaciones << comprobacion(familia, ruta, catalogo[familia], true);
    }
    // The shops' file is optional: without it there is nothing to say.
    const QString ruta = QDir::cleanPath(QDir(carpeta).filePath(nombreFicheroTiendas()));
    const LecturaFichero tiendas = leeFichero(ruta);
    // Just these two causes count as absence. A shops' file that exists but cannot be read goes on
    // to compruebaTiendas and is reported as an error.
    if (tiendas.motivo.causa == MotivoLectura::Causa::falta || tiendas.motivo.causa == MotivoLectura::Causa::sinCarpeta)
        return comprobaciones;
    // Its targets are looked up only in a catalogue read whole.
    std::optional<CatalogoTiendas> buscado;
    // With a family missing, each shop target that names one of its articles would be reported as
    // unknown, although the shops' file is right.
    if (catalogo.completo()) {
        QList<FuenteTienda> fuentes;
        for (Familia familia : familiasEnPestanas)
            fuentes.append({familia, catalogo[familia].articulos, catalogo[familia].lineas});
        buscado.emplace(fuentes);
    }
    // buscado is declared outside the block that fills it, so the pointer stays valid for this
    // call; without a whole catalogue it is null.
    comprobaciones << compruebaTiendas(tiendas, ruta, buscado ? &*buscado : nullptr);
    return comprobaciones;
}

// A failure concerns the file as a whole, so there is no line or column. Path and error go into
// one arg call, so a "%2" in the path stays as it is.
QString lineaError(const Comprobacion &c)
{
    return QStringLiteral("%1: error: %2").arg(c.ruta, c.error);
}

namespace {

QString aviso(const Comprobacion &c, int linea, int columna, const QString &texto)
{
    QString lugar = QStringLiteral("%1:%2:").arg(c.ruta).arg(linea);
    // A column of 0 or less means that the finding concerns the whole line, and the column is left
    // out: "path:12:5: aviso: ..." against "path:12: aviso: ...".
    if (columna > 0)
        lugar += QStringLiteral("%1:").arg(columna);
    return lugar + QStringLiteral(" aviso: ") + texto;
}

} // namespace

QString lineaHallazgo(const Comprobacion &c, const Hallazgo &h)
{
    return aviso(c, h.linea, h.columna, mensaje(h, c.familia));
}

QString lineaHallazgo(const Comprobacion &c, const HallazgoTienda &h)
{
    return aviso(c, h.linea, h.columna, mensaje(h));
}

// Asked before lineaNota, whose words and otraLinea make sense for this finding alone. A further
// finding with a note needs a change in both functions.
bool llevaNota(const HallazgoTienda &h)
{
    return h.fallo == FalloTienda::tiendaRepetida;
}

QString lineaNota(const Comprobacion &c, const HallazgoTienda &h)
{
    return nota(c.ruta, h.otraLinea, QStringLiteral("aquí empieza la primera tienda de ese nombre"));
}

bool llevaNota(const Hallazgo &h)
{
    return h.fallo == Fallo::nombreRepetido;
}

QString lineaNota(const Comprobacion &c, const Hallazgo &h)
{
    return nota(c.ruta, h.otraLinea, QStringLiteral("aquí está la primera %1").arg(cita(h.texto.trimmed())));
}

// The report lines of one file, without its summary. An error stands alone. The functions here
// that fill a Comprobacion use one of the two lists of findings and leave the other empty, so the
// two loops do not mix catalogue and shops.
QStringList lineasHallazgos(const Comprobacion &c)
{
    if (!c.error.isEmpty())
        return {lineaError(c)};
    QStringList lineas;
    for (const Hallazgo &h : c.hallazgos) {
        lineas << lineaHallazgo(c, h);
        // The note goes right after its finding, so that the reader sees both places together.
        if (llevaNota(h))
            lineas << lineaNota(c, h);
    }
    for (const HallazgoTienda &h : c.hallazgosTiendas) {
        lineas << lineaHallazgo(c, h);
        if (llevaNota(h))
            lineas << lineaNota(c, h);
    }
    return lineas;
}

QString resumen(const Comprobacion &c, Miles miles)
{
    // The counts of a file that was not read would be zeros and look like a file without findings.
    if (!c.error.isEmpty())
        return QStringLiteral("%1 — sin leer").arg(c.ruta);
    return QStringLiteral("%1 — %2, %3")
        .arg(c.ruta,
             c.tiendas ? cuenta(c.entradas, u"tienda", u"tiendas", miles)
                       : cuenta(c.entradas, u"entrada", u"entradas", miles),
             cuentaAvisos(c.avisos(), miles));
}

// Reports on a catalogue already loaded, without reading the disk again. Families that were not
// asked for (leida is false) are passed over, while one that was read and failed appears with its
// error. Files go by their bare names, not by a path.
QList<Comprobacion> comprobacionesDe(const Catalogo &catalogo)
{
    QList<Comprobacion> comprobaciones;
    for (Familia familia : todasLasFamilias) {
        const FamiliaCatalogo &cargada = catalogo[familia];
        if (cargada.leida)
            comprobaciones << comprobacion(familia, nombreFichero(familia), cargada, false);
    }
    return comprobaciones;
}

// Tries each file again after a failed load, next to the catalogue still shown. A file that cannot
// be read now gives its error; one that can be read gives the findings of the catalogue shown, if
// that holds it whole; one that can be read but is not held whole is left out, as there are no
// findings to give for it.
QList<Comprobacion> comprobacionesTrasFallo(const Catalogo &catalogo)
{
    QList<Comprobacion> comprobaciones;
    for (Familia familia : todasLasFamilias) {
        const FamiliaCatalogo &cargada = catalogo[familia];
        // Carries nothing but the motivo of the new attempt. That is enough, because comprobacion
        // returns on a failure before it looks at entries or findings, and without a failure
        // cargada is passed instead.
        FamiliaCatalogo ahora;
        ahora.motivo = pruebaLectura(catalogo.ruta(familia));
        // What the catalogue shown holds of a file that can be read, if it
        // read it whole.
        if (!ahora.motivo.falla() && (!cargada.leida || cargada.motivo.falla()))
            continue;
        comprobaciones << comprobacion(familia, nombreFichero(familia), ahora.motivo.falla() ? ahora : cargada, false);
    }
    return comprobaciones;
}

// Two passes over the same list, so the summaries stand together at the end, after the findings of
// all the files and in the same order.
QStringList informe(const QList<Comprobacion> &comprobaciones)
{
    QStringList lineas;
    for (const Comprobacion &c : comprobaciones)
        lineas << lineasHallazgos(c);
    for (const Comprobacion &c : comprobaciones)
        lineas << resumen(c);
    return lineas;
}

// 0 when there is nothing to report, also for an empty list, 1 with findings and 2 when a file
// could not be read. The error outranks the findings wherever it stands: a file with findings
// followed by an unread one sets 1 and then returns 2.
int estadoSalida(const QList<Comprobacion> &comprobaciones)
{
    int estado = 0;
    for (const Comprobacion &c : comprobaciones) {
        if (!c.error.isEmpty())
            return 2;
        if (c.avisos() > 0)
            estado = 1;
    }
    return estado;
}
