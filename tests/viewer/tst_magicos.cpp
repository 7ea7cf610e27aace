/*
 * Tests the pricing of magic items: it feeds option sets to calculaMagico() and checks the price
 * and description that come back, or that nothing comes back when an index is out of range. Tables
 * of fixed rows pin exact results, while two loops check general rules across levels and controls.
 * controlesMagicos() says which inputs a type shows, and the last test ties that answer to what
 * calculaMagico() really reads. Item types are passed as plain indexes, so the order of the local
 * enum has to match the list from tiposMagicos().
 */
#include "magicos.h"

#include "magia.h"
#include "textos.h"

#include <QTest>

#include <functional>
#include <utility>
#include <vector>

// Makes the struct known to Qt's meta-type system, through which QTest stores a table column and
// QFETCH reads it back.
Q_DECLARE_METATYPE(OpcionesMagicas)

namespace {

// Unscoped on purpose of use: the values convert to int by themselves in .tipo. Their order is the
// order of the names checked in tipos(), so a new type has to go in the same place in both.
enum { Runa, Pocion, ObjetoDiario, Varita, Vara, Baston, Anillo, Sumador, Multiplicador, UnSoloUso };
// Also serves as the first index past the list, so it has to grow with the enum: the loop over all
// types and the out-of-range rows depend on it.
constexpr int numeroTipos = 10;

// Turns the visibility flags into a list of names. The order is fixed by the table below, not by
// the caller, and list comparison is order-sensitive, so expected lists must follow it: with
// sumador and tam set the result is {"sumador", "tam"}.
QStringList nombres(const ControlesMagicos &c)
{
    QStringList shown;
    const std::pair<bool, const char *> controls[] = {
        {c.nivel, "nivel"},
        {c.sumador, "sumador"},
        {c.multiplicador, "multiplicador"},
        {c.tipoObjeto, "tipoObjeto"},
        {c.inteligente, "inteligente"},
        {c.veces, "veces"},
        {c.recargar, "recargar"},
        {c.tam, "tam"},
    };
    for (const auto &[visible, name] : controls) {
        if (visible)
            shown << QString::fromLatin1(name);
    }
    return shown;
}

// One option moved away from its start value, named as in ControlesMagicos.
struct Cambio
{
    // Has to be spelled as in nombres(), since it is looked up in that list; a name that differs
    // would count as a hidden control.
    const char *control;
    // Changes one field of the options it is given and leaves the rest as they were.
    std::function<void(OpcionesMagicas &)> aplica;
};

// Each value must differ from the start value yet stay inside its list, because leeSoloLoVisible()
// needs a result after every change. For instance sumador = 3 is valid, while 6 would give no
// result. The list is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const std::vector<Cambio> &cambios()
{
    static const std::vector<Cambio> all = {
        {"nivel", [](OpcionesMagicas &o) { o.nivel = 7; }},
        {"sumador", [](OpcionesMagicas &o) { o.sumador = 3; }},
        {"multiplicador", [](OpcionesMagicas &o) { o.multiplicador = 2; }},
        {"tipoObjeto", [](OpcionesMagicas &o) { o.tipoObjeto = 2; }},
        {"inteligente", [](OpcionesMagicas &o) { o.inteligente = true; }},
        {"veces", [](OpcionesMagicas &o) { o.veces = 4; }},
        {"recargar", [](OpcionesMagicas &o) { o.recargar = true; }},
        {"tam", [](OpcionesMagicas &o) { o.tam = 1; }},
    };
    return all;
}

} // namespace

class TestMagicos : public QObject
{
    Q_OBJECT

private slots:
    void tipos();
    void calcula_data();
    void calcula();
    void sinResultado_data();
    void sinResultado();
    void nivelesCrecen();
    void controles_data();
    void controles();
    void leeSoloLoVisible();
};

void TestMagicos::tipos()
{
    QCOMPARE(tiposMagicos(), QStringList({"Runa", "Poción", "Objeto diario", "Varita", "Vara", "Bastón", "Anillo",
                                          "Sumador", "Multiplicador", "De un solo uso"}));
}

// Fields not named in a row keep the start values of OpcionesMagicas, and designated initializers
// must follow the order in which the struct declares its fields. The numbers are list indexes, not
// the values shown: sumador = 2 reads "+3", veces = 1 reads "2 veces" and multiplicador = 4 reads
// "x6".
void TestMagicos::calcula_data()
{
    QTest::addColumn<OpcionesMagicas>("opciones");
    QTest::addColumn<double>("precio");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("descripcion");

    // Level indexes: 0 is "1", 19 is "20", 20 is "25", 21 is "30", 22 is "50".
    QTest::newRow("runa 1 esencia (start state)") << OpcionesMagicas{.tipo = Runa} << 4.0 << "4 mo"
                                                  << "Un solo uso.";
    QTest::newRow("runa 6 esencia") << OpcionesMagicas{.tipo = Runa, .nivel = 5} << 61.0 << "61 mo"
                                    << "Un solo uso.";
    // Same level as the row above with another reino, which doubles the price here: 61 becomes
    // 122.
    QTest::newRow("runa 6 mentalismo") << OpcionesMagicas{.tipo = Runa, .nivel = 5, .reino = 2} << 122.0 << "122 mo"
                                       << "Un solo uso.";
    QTest::newRow("runa 50") << OpcionesMagicas{.tipo = Runa, .nivel = 22} << 3176.0 << "3176 mo"
                             << "Un solo uso.";
    // Both flags are set, yet the price stays at the 61 of the plain level 6 row.
    QTest::newRow("runa ignores intelligence and recharge")
        << OpcionesMagicas{.tipo = Runa, .nivel = 5, .inteligente = true, .recargar = true} << 61.0 << "61 mo"
        << "Un solo uso.";
    QTest::newRow("pocion 1") << OpcionesMagicas{.tipo = Pocion} << 15.0 << "15 mo"
                              << "Un solo uso. Ingestión.";
    QTest::newRow("pocion 50 varios reinos")
        << OpcionesMagicas{.tipo = Pocion, .nivel = 22, .reino = 3} << 6898.0 << "6898 mo"
        << "Un solo uso. Ingestión.";

    QTest::newRow("diario 3 a 1 mano 2 veces")
        << OpcionesMagicas{.tipo = ObjetoDiario, .nivel = 2, .tipoObjeto = 1, .veces = 1} << 200.0 << "200 mo"
        << "Objeto diario, nivel 3, 2 veces al dia.";
    // The price keeps its fraction and only the text is rounded. 42.5 must read 43, which rounding
    // halves to the even number would turn into 42.
    QTest::newRow("diario 1 a 2 manos 2 veces (half)")
        << OpcionesMagicas{.tipo = ObjetoDiario, .veces = 1} << 42.5 << "43 mo"
        << "Objeto diario, nivel 1, 2 veces al dia.";
    QTest::newRow("diario 1 suspendidos 3 veces canalizacion")
        << OpcionesMagicas{.tipo = ObjetoDiario, .reino = 1, .tipoObjeto = 2, .veces = 2} << 460.0 << "460 mo"
        << "Objeto diario, nivel 1, 3 veces al dia.";
    // With veces at index 0 the text uses the singular "1 vez", and intelligence adds its own
    // ending to the sentence.
    QTest::newRow("diario 25 1 vez inteligente")
        << OpcionesMagicas{.tipo = ObjetoDiario, .nivel = 20, .inteligente = true} << 844000.0 << "844000 mo"
        << "Objeto diario, nivel 25, 1 vez al dia, es inteligente.";
    // Uses the last valid index of nivel, tipoObjeto and veces; one step further in any of them
    // belongs in sinResultado_data().
    QTest::newRow("diario 50 fijos 10 veces otro reino inteligente")
        << OpcionesMagicas{.tipo = ObjetoDiario,
                           .nivel = 22,
                           .reino = 1,
                           .tipoObjeto = 3,
                           .veces = 9,
                           .inteligente = true}
        << 11819424.0 << "11819424 mo"
        << "Objeto diario, nivel 50, 10 veces al dia, es inteligente.";

    QTest::newRow("varita 1 recargar") << OpcionesMagicas{.tipo = Varita, .recargar = true} << 10.0 << "10 mo"
                                       << "Varita con hechizo de nivel 1 (10 cargas).";
    // For the types that hold a spell, intelligence acts on the price alone: the text has no "es
    // inteligente", unlike that of daily and single-use items.
    QTest::newRow("varita 2 canalizacion inteligente")
        << OpcionesMagicas{.tipo = Varita, .nivel = 1, .reino = 1, .inteligente = true} << 210.0 << "210 mo"
        << "Varita con hechizo de nivel 2 (10 cargas).";
    QTest::newRow("varita 25") << OpcionesMagicas{.tipo = Varita, .nivel = 20} << 2082.0 << "2082 mo"
                               << "Varita con hechizo de nivel 25 (10 cargas).";
    QTest::newRow("varita 50") << OpcionesMagicas{.tipo = Varita, .nivel = 22} << 5230.0 << "5230 mo"
                               << "Varita con hechizo de nivel 50 (10 cargas).";
    QTest::newRow("vara 1") << OpcionesMagicas{.tipo = Vara} << 70.0 << "70 mo"
                            << "Vara con hechizo de nivel 1 (30 cargas).";
    QTest::newRow("vara 4") << OpcionesMagicas{.tipo = Vara, .nivel = 3} << 180.0 << "180 mo"
                            << "Vara con hechizo de nivel 4 (30 cargas).";
    QTest::newRow("vara 50") << OpcionesMagicas{.tipo = Vara, .nivel = 22} << 8497.0 << "8497 mo"
                             << "Vara con hechizo de nivel 50 (30 cargas).";
    // Recharging halves the 8497 of the row above to 4248.5, and the text rounds that half up to
    // 4249.
    QTest::newRow("vara 50 recargar (half)")
        << OpcionesMagicas{.tipo = Vara, .nivel = 22, .recargar = true} << 4248.5 << "4249 mo"
        << "Vara con hechizo de nivel 50 (30 cargas).";
    QTest::newRow("baston 1") << OpcionesMagicas{.tipo = Baston} << 200.0 << "200 mo"
                              << "Baston con hechizo de nivel 1 (100 cargas).";
    QTest::newRow("baston 3 recargar inteligente")
        << OpcionesMagicas{.tipo = Baston, .nivel = 2, .inteligente = true, .recargar = true} << 3000.0 << "3000 mo"
        << "Baston con hechizo de nivel 3 (100 cargas).";
    QTest::newRow("baston 50") << OpcionesMagicas{.tipo = Baston, .nivel = 22} << 13506.0 << "13506 mo"
                               << "Baston con hechizo de nivel 50 (100 cargas).";
    // Anillo shows no recargar control, so setting the flag must leave the price alone.
    QTest::newRow("anillo 1 ignores recargar") << OpcionesMagicas{.tipo = Anillo, .recargar = true} << 800.0 << "800 mo"
                                               << "Anillo con hechizo de nivel 1 (constante).";
    QTest::newRow("anillo 30") << OpcionesMagicas{.tipo = Anillo, .nivel = 21} << 22844.0 << "22844 mo"
                               << "Anillo con hechizo de nivel 30 (constante).";
    QTest::newRow("anillo 50 varios reinos inteligente")
        << OpcionesMagicas{.tipo = Anillo, .nivel = 22, .reino = 3, .inteligente = true} << 8225238.0 << "8225238 mo"
        << "Anillo con hechizo de nivel 50 (constante).";

    QTest::newRow("sumador +3 anillo esencia")
        << OpcionesMagicas{.tipo = Sumador, .sumador = 2, .tam = 3} << 1000.0 << "1000 mo"
        << "Sumador de +3.";
    // Differs from the row above only in reino, which raises 1000 to 1400, a factor of 1.4.
    QTest::newRow("sumador +3 anillo canalizacion")
        << OpcionesMagicas{.tipo = Sumador, .reino = 1, .sumador = 2, .tam = 3} << 1400.0 << "1400 mo"
        << "Sumador de +3.";
    QTest::newRow("sumador +6 entre 0,3 y 0,75")
        << OpcionesMagicas{.tipo = Sumador, .sumador = 5, .tam = 2} << 6000.0 << "6000 mo"
        << "Sumador de +6.";
    // A level of -1 is accepted because this type never reads it; the same value for a varita
    // gives no result.
    QTest::newRow("sumador +1 ignores level") << OpcionesMagicas{.tipo = Sumador, .nivel = -1} << 50.0 << "50 mo"
                                              << "Sumador de +1.";
    // Multipliers start at x2, so the text shows the index plus two: 4 gives x6.
    QTest::newRow("multiplicador x6 mas de 1,5")
        << OpcionesMagicas{.tipo = Multiplicador, .multiplicador = 4} << 5000.0 << "5000 mo"
        << "Multiplicador de x6.";
    QTest::newRow("multiplicador x2 entre 0,75 y 1,5 mentalismo")
        << OpcionesMagicas{.tipo = Multiplicador, .reino = 2, .tam = 1} << 800.0 << "800 mo"
        << "Multiplicador de x2.";

    QTest::newRow("un solo uso 1") << OpcionesMagicas{.tipo = UnSoloUso} << 30.0 << "30 mo"
                                   << "Objeto de un solo uso, nivel 1.";
    QTest::newRow("un solo uso 11 inteligente")
        << OpcionesMagicas{.tipo = UnSoloUso, .nivel = 10, .inteligente = true} << 183000.0 << "183000 mo"
        << "Objeto de un solo uso, nivel 11, es inteligente.";
    QTest::newRow("un solo uso 50 canalizacion")
        << OpcionesMagicas{.tipo = UnSoloUso, .nivel = 22, .reino = 1} << 21198.0 << "21198 mo"
        << "Objeto de un solo uso, nivel 50.";
}

void TestMagicos::calcula()
{
    QFETCH(OpcionesMagicas, opciones);
    QFETCH(double, precio);
    QFETCH(QString, texto);
    QFETCH(QString, descripcion);

    const auto objeto = calculaMagico(opciones);
    // QVERIFY leaves the function when it fails, so the lines below only run with a result to
    // dereference.
    QVERIFY(objeto);
    QCOMPARE(objeto->precio.value(), precio);
    // Formats the computed price, not the expected one, so a rounding slip in the text shows up
    // apart from a wrong price.
    QCOMPARE(textoPrecioEntero(objeto->precio), texto);
    QCOMPARE(objeto->descripcion, descripcion);
}

// Each row breaks a single field and leaves the others usable, so a missing range check can't hide
// behind another. Most take the first index past a list whose last entry calcula_data() accepts,
// such as level 23 after 22 or veces 10 after 9.
void TestMagicos::sinResultado_data()
{
    QTest::addColumn<OpcionesMagicas>("opciones");
    // The start value of tipo selects no item, while the other start values are usable as soon as
    // a type is given.
    QTest::newRow("no type") << OpcionesMagicas{};
    QTest::newRow("type past the list") << OpcionesMagicas{.tipo = numeroTipos};
    QTest::newRow("runa level past the list") << OpcionesMagicas{.tipo = Runa, .nivel = 23};
    QTest::newRow("varita no level") << OpcionesMagicas{.tipo = Varita, .nivel = -1};
    QTest::newRow("diario tipo past the list") << OpcionesMagicas{.tipo = ObjetoDiario, .tipoObjeto = 4};
    QTest::newRow("diario veces past the list") << OpcionesMagicas{.tipo = ObjetoDiario, .veces = 10};
    QTest::newRow("sumador past the list") << OpcionesMagicas{.tipo = Sumador, .sumador = 6};
    QTest::newRow("sumador size past the list") << OpcionesMagicas{.tipo = Sumador, .tam = 4};
    QTest::newRow("multiplicador past the list") << OpcionesMagicas{.tipo = Multiplicador, .multiplicador = 5};
}

void TestMagicos::sinResultado()
{
    QFETCH(OpcionesMagicas, opciones);
    QVERIFY(!calculaMagico(opciones));
}

// Every level column rises with the level: catches swapped rows and slips that
// break the order anywhere in the tables, not only at the rows checked above.
void TestMagicos::nivelesCrecen()
{
    // Sumador and Multiplicador are left out because they don't read the level: their price would
    // stay the same and fail the strict comparison below.
    for (int tipo : {Runa, Pocion, ObjetoDiario, Varita, Vara, Baston, Anillo, UnSoloUso}) {
        // Starts again for each type. Beginning at zero also makes the first level cost more than
        // nothing.
        long double anterior = 0;
        for (int nivel = 0; nivel < numeroNiveles; ++nivel) {
            const auto objeto = calculaMagico({.tipo = tipo, .nivel = nivel});
            QVERIFY(objeto);
            const long double precio = objeto->precio;
            // Two equal neighbours fail too, so a row entered twice is caught. The message names
            // the type index and the level text, since the loop has no row names to report.
            QVERIFY2(precio > anterior,
                     qPrintable(QStringLiteral("type %1, level %2").arg(tipo).arg(textoNivel(nivel))));
            anterior = precio;
        }
    }
}

// Names are listed in the order nombres() produces. QTest expects a streamed value to have exactly
// the type of its column, hence the casts from the unnamed enum to int.
void TestMagicos::controles_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("visibles");

    const QStringList levelOnly = {"nivel"};
    const QStringList spell = {"nivel", "inteligente", "recargar"};
    const QStringList intelligent = {"nivel", "inteligente"};
    QTest::newRow("runa") << int(Runa) << levelOnly;
    QTest::newRow("pocion") << int(Pocion) << levelOnly;
    QTest::newRow("objeto diario") << int(ObjetoDiario) << QStringList{"nivel", "tipoObjeto", "inteligente", "veces"};
    QTest::newRow("varita") << int(Varita) << spell;
    QTest::newRow("vara") << int(Vara) << spell;
    QTest::newRow("baston") << int(Baston) << spell;
    QTest::newRow("anillo") << int(Anillo) << intelligent;
    QTest::newRow("sumador") << int(Sumador) << QStringList{"sumador", "tam"};
    QTest::newRow("multiplicador") << int(Multiplicador) << QStringList{"multiplicador", "tam"};
    QTest::newRow("de un solo uso") << int(UnSoloUso) << intelligent;
}

void TestMagicos::controles()
{
    QFETCH(int, tipo);
    QFETCH(QStringList, visibles);
    const auto controles = controlesMagicos(tipo);
    QVERIFY(controles);
    // Compares the whole list, so a control shown by mistake fails just like one that is absent.
    QCOMPARE(nombres(*controles), visibles);
    // These two don't depend on the row: the indexes just before and just after the valid range
    // have no controls.
    QVERIFY(!controlesMagicos(-1));
    QVERIFY(!controlesMagicos(numeroTipos));
}

// A type reads the controls it shows and no other (besides "Reino"): moving a
// hidden control leaves its result alone, moving a shown one changes it.
void TestMagicos::leeSoloLoVisible()
{
    for (int tipo = 0; tipo < numeroTipos; ++tipo) {
        const QStringList visibles = nombres(*controlesMagicos(tipo));
        // The result with all other options at their start values, against which each change below
        // is measured.
        const auto inicial = calculaMagico({.tipo = tipo});
        QVERIFY(inicial);
        for (const Cambio &cambio : cambios()) {
            // Fresh options for every change, so that the result differs from the start by one
            // field at most.
            OpcionesMagicas opciones{.tipo = tipo};
            cambio.aplica(opciones);
            const auto objeto = calculaMagico(opciones);
            QVERIFY(objeto);
            // Both price and text count, because a control is in use if it alters either of them.
            const bool igual =
                objeto->precio.value() == inicial->precio.value() && objeto->descripcion == inicial->descripcion;
            const bool visible = visibles.contains(QString::fromLatin1(cambio.control));
            // Passes when exactly one of the two holds. Runa with inteligente set is unchanged and
            // hidden, so it passes; with level 7 it is changed and shown, so it passes too. A
            // hidden control that alters the result, or a shown one that doesn't, makes both sides
            // equal and fails.
            QVERIFY2(
                igual != visible,
                qPrintable(QStringLiteral("type %1, control %2").arg(tiposMagicos().value(tipo)).arg(cambio.control)));
        }
        // Reino has no entry in nombres() or cambios(), so it is checked apart: moving it must
        // change the price of every type.
        OpcionesMagicas otroReino{.tipo = tipo, .reino = 1};
        QVERIFY(calculaMagico(otroReino)->precio.value() != inicial->precio.value());
    }
}

// Supplies main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestMagicos)
#include "tst_magicos.moc"
